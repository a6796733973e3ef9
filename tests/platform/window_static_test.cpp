// The built-in "STATIC" label: the colours its parent gives for WM_CTLCOLORSTATIC,
// right- or left-aligned ink, its font, its clipping to the parent's client area, and
// taps on it reaching the parent as WM_COMMAND with its identifier.
#include <algorithm>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

// The two colours are chosen so that a pixel can be measured: blue is 0 in both, and red is 0 in
// the background and 255 in the ink, so red alone tells how much ink a pixel holds.
constexpr COLORREF kLabelBack = RGB(0, 128, 0);
constexpr COLORREF kLabelInk = RGB(255, 255, 0);
constexpr int kLabelId = 1001;
constexpr int kWidth = 27;
constexpr int kHeight = 16;

// Every test starts with one parent and a colour handler that notes which DC and which control it
// was asked about. Tests create labels, let them paint with device::Advance(0), and then read
// screen pixels, where client row r is screen row Bar() + r.
class Label : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The handler reads brush through this when the message arrives, not now, so it may be
        // installed before the brush exists. It has to be in place before a label first paints.
        Record().handlers[WM_CTLCOLORSTATIC] = [this](HWND, WPARAM wParam, LPARAM lParam) -> LRESULT {
            colourDc = reinterpret_cast<HDC>(wParam);
            colourFor = reinterpret_cast<HWND>(lParam);
            SetTextColor(colourDc, kLabelInk);
            return reinterpret_cast<LRESULT>(brush);
        };
        brush = CreateSolidBrush(kLabelBack);
        parent = CreateTestWindow(nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // parent.
        ASSERT_NE(parent, nullptr);
    }

    // The result is not checked here, so a test that needs the handle asserts it. For a child
    // window the menu argument carries the identifier; the cast through intptr_t widens the int to
    // pointer size first.
    HWND MakeLabel(DWORD style, int x, int y, const wchar_t* text = L"7", int id = kLabelId) {
        return CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, x, y, kWidth, kHeight, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }

    // Screen columns of the label at (x, y) in client pixels that hold ink.
    std::vector<int> InkColumns(int x, int y) const {
        // Columns are relative to x, ascending and without repeats. Anything that is not exactly
        // the background counts as ink, faint anti-aliased edges included, so the result has
        // meaning only where a label covers the area. For a negative y the scan starts at client
        // row 0, which keeps the bar out of it.
        std::vector<int> columns;
        for (int column = 0; column < kWidth; ++column) {
            for (int row = std::max(0, y); row < y + kHeight; ++row) {
                const COLORREF pixel = device::ScreenPixel(x + column, Bar() + row);
                if (pixel != kLabelBack) {
                    columns.push_back(column);
                    // One inked pixel settles the column; going on would add it again.
                    break;
                }
            }
        }
        return columns;
    }

    HWND parent = nullptr;
    HBRUSH brush = nullptr;
    HDC colourDc = nullptr;
    HWND colourFor = nullptr;
};

TEST_F(Label, ItPaintsInTheColoursItsParentGives) {
    HWND label = MakeLabel(SS_RIGHT, 0, 20);
    ASSERT_NE(label, nullptr);
    device::Advance(0);
    EXPECT_EQ(colourFor, label);
    EXPECT_NE(colourDc, nullptr);
    EXPECT_EQ(device::ScreenPixel(0, Bar() + 20), kLabelBack);
    // Anti-aliased ink blends the text colour into the brush's: every pixel lies on the
    // way from one to the other, and the strokes come near the text colour itself.
    double strongest = 0;
    for (int row = 20; row < 20 + kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const COLORREF pixel = device::ScreenPixel(column, Bar() + row);
            const double toward = GetRValue(pixel) / 255.0;  // red runs from 0 to 255
            // Green has to follow red along the line between the colours: red 0 gives 128, red 51
            // gives 128 + 0.2 * 127 = 153.4, red 255 gives 255. The tolerance of 1.5 leaves room
            // for rounding in the blend.
            EXPECT_NEAR(GetGValue(pixel), 128 + toward * 127, 1.5) << column << "," << row;
            EXPECT_EQ(GetBValue(pixel), 0) << column << "," << row;
            // A label with no ink at all would pass the checks above, so the strongest pixel is
            // kept to prove that text was drawn.
            strongest = std::max(strongest, toward);
        }
    }
    EXPECT_GT(strongest, 0.75) << "the text is drawn in the DC's text colour";
    EXPECT_EQ(device::ScreenPixel(kWidth, Bar() + 20), kWhite) << "the parent around it";
}

TEST_F(Label, ANullBrushLeavesWhiteBehindTheText) {
    HWND label = MakeLabel(0, 0, 20, L"");
    device::Advance(0);
    // The label must have been green first, or the white found later would prove nothing about the
    // repaint.
    ASSERT_EQ(device::ScreenPixel(5, Bar() + 25), kLabelBack);
    Record().handlers[WM_CTLCOLORSTATIC] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    // Swapping the handler alone does not make the label dirty; the invalidation is what has it
    // ask for its colours again.
    InvalidateRect(label, nullptr, TRUE);
    device::Advance(0);
    for (int column = 0; column < kWidth; ++column) EXPECT_EQ(device::ScreenPixel(column, Bar() + 25), kWhite);
}

TEST_F(Label, RightAlignedInkSitsAtTheRightEdge) {
    MakeLabel(SS_RIGHT, 0, 20);
    MakeLabel(0, 100, 20);
    device::Advance(0);
    const std::vector<int> right = InkColumns(0, 20);
    const std::vector<int> left = InkColumns(100, 20);
    // front() and back() on an empty vector are undefined, so these have to be fatal.
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(left.empty());
    // With a width of 27 the half is 13: right-aligned ink starts at column 14 or later and
    // reaches at least column 24, left-aligned ink starts by column 2 and ends by column 12.
    EXPECT_GT(right.front(), kWidth / 2);
    EXPECT_GE(right.back(), kWidth - 3);
    EXPECT_LT(left.back(), kWidth / 2);
    EXPECT_LE(left.front(), 2);
}

TEST_F(Label, AboveTheClientAreaItLosesItsTopRows) {
    // The same label twice: at y = -2 and, for comparison, wholly inside at y = 0.
    MakeLabel(SS_RIGHT, 0, -2);
    MakeLabel(SS_RIGHT, 100, 0);
    device::Advance(0);
    // The raised label covers client rows -2 to 13, so 14 rows remain. Row 0 must match row 2 of
    // the comparison label, and row 13 its last row, 15.
    for (int row = 0; row < kHeight - 2; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            ASSERT_EQ(device::ScreenPixel(column, Bar() + row), device::ScreenPixel(100 + column, Bar() + row + 2))
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(device::ScreenPixel(3, Bar() + kHeight - 2), kWhite) << "it ends two rows early";
    EXPECT_EQ(device::ScreenPixel(3, Bar() - 1), device::kBarColour) << "nothing of it shows over the bar";
}

TEST_F(Label, ALabelShowsOnlyInsideItsParentsClientArea) {
    // A label reaching two pixels out of a child window in the middle of the screen,
    // where nothing else covers what would stick out.
    HWND box = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, parent, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    // On screen this label would span columns 48 to 74 and, counted from the bar, rows 48 to 63.
    // The box starts at 50 in both directions, so columns 50 to 74 and rows 50 to 63 stay visible.
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, -2, -2, kWidth, kHeight, box, nullptr, nullptr,
                    nullptr);
    device::Advance(0);
    const int top = Bar() + 50;
    EXPECT_EQ(device::ScreenPixel(50, top), kLabelBack);
    EXPECT_EQ(device::ScreenPixel(50 + kWidth - 3, top + kHeight - 3), kLabelBack);
    EXPECT_EQ(device::ScreenPixel(50 + kWidth - 2, top), kWhite) << "the label ends where it should";
    EXPECT_EQ(device::ScreenPixel(49, top), kWhite) << "cut at its parent's left edge";
    EXPECT_EQ(device::ScreenPixel(50, top - 1), kWhite) << "cut at its parent's top edge";
    // This is where the label's own top left corner would land without clipping.
    EXPECT_EQ(device::ScreenPixel(48, top - 2), kWhite);
}

TEST_F(Label, TheFontDecidesTheHeightOfTheInk) {
    // Counts the rows of a 60 by 40 label at (x, 50) that hold at least one pixel of ink. Once a
    // row is inked, the || skips the remaining pixel reads.
    auto inkRows = [&](int x) {
        int rows = 0;
        for (int row = 0; row < 40; ++row) {
            bool inked = false;
            for (int column = 0; column < 60; ++column) {
                inked = inked || device::ScreenPixel(x + column, Bar() + 50 + row) != kLabelBack;
            }
            rows += inked ? 1 : 0;
        }
        return rows;
    };
    CreateWindowExW(0, L"STATIC", L"8", WS_CHILD | WS_VISIBLE, 0, 50, 60, 40, parent, nullptr, nullptr, nullptr);
    HWND large = CreateWindowExW(0, L"STATIC", L"8", WS_CHILD | WS_VISIBLE, 100, 50, 60, 40, parent, nullptr,
                                 nullptr, nullptr);
    LOGFONTW description{};
    description.lfHeight = 30;
    HFONT font = CreateFontIndirectW(&description);
    // Only the second label gets the font; the first keeps the default and serves as the measure.
    SendMessageW(large, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    device::Advance(0);
    EXPECT_GT(inkRows(100), inkRows(0) + 8);
}

TEST_F(Label, NewTextIsPaintedAtTheNextPaint) {
    HWND label = MakeLabel(SS_RIGHT, 0, 20, L"*");
    device::Advance(0);
    const std::vector<COLORREF> before = device::ScreenPixels();
    ASSERT_TRUE(SetWindowTextW(label, L"1234"));
    // The text changes at once, while the pixels wait for the next paint. No InvalidateRect
    // follows, so setting the text must itself cause that paint.
    EXPECT_EQ(device::WindowText(label), L"1234");
    device::Advance(0);
    EXPECT_NE(device::ScreenPixels(), before);
    EXPECT_GT(InkColumns(0, 20).size(), 10u) << "four digits take more columns than the star";
}

TEST_F(Label, ATapOnANotifyingLabelIsACommandForTheParent) {
    HWND label = MakeLabel(SS_RIGHT | SS_NOTIFY, 0, -2);
    device::Advance(0);
    // Creating and painting the windows may have logged messages; the counts below are about the
    // taps alone.
    Record().log.clear();
    device::Tap(10, Bar() + 5);
    const std::vector<Logged> commands = Messages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, parent);
    EXPECT_EQ(LOWORD(commands[0].wParam), kLabelId);
    EXPECT_EQ(HIWORD(commands[0].wParam), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), label);
    // The parent hears of the tap as a command only, not also as button messages.
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(Count(WM_LBUTTONUP), 0u);

    // Client row 14 is the first one below the raised label. The log is not cleared in between, so
    // the command count stays at 1 while the parent gets its first button press.
    device::Tap(10, Bar() + kHeight - 2);  // just below it
    EXPECT_EQ(Count(WM_COMMAND), 1u);
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 1u);
}

TEST_F(Label, ALabelWithoutNotifyLetsTheTapThrough) {
    MakeLabel(SS_RIGHT, 0, 20);
    device::Advance(0);
    device::Tap(10, Bar() + 25);
    EXPECT_EQ(Count(WM_COMMAND), 0u);
    const std::vector<Logged> downs = Messages(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, parent);
    // The position is in the parent's client pixels, (10, 25), not relative to the label, where it
    // would be (10, 5).
    EXPECT_EQ(LOWORD(downs[0].lParam), 10);
    EXPECT_EQ(HIWORD(downs[0].lParam), 25);
}

}  // namespace
}  // namespace window_test
