// Painting: BeginPaint erases with the class brush only where the window was
// invalidated with erasing, clips its DC to the update rectangle and validates;
// GetDC draws anywhere on the client area; the DC counts; null windows get no DC.
#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

constexpr COLORREF kClassColour = RGB(20, 160, 60);
constexpr COLORREF kInk = RGB(200, 30, 40);

class Painting : public WindowTest {
protected:
    // The order matters: the base set-up empties the recorder, so the brush and handler go in
    // after it, and CreateTestWindow reads the brush when it registers the class, so the brush
    // must be there first.
    void SetUp() override {
        WindowTest::SetUp();
        Record().classBrush = CreateSolidBrush(kClassColour);
        Record().handlers[WM_PAINT] = [this](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            HDC dc = BeginPaint(hwnd, &lastPaint);
            if (fillOnPaint) FillClient(dc);
            EndPaint(hwnd, &lastPaint);
            return 0;
        };
        window = CreateTestWindow(nullptr);
        ASSERT_NE(window, nullptr);
        device::Advance(0);  // the first paint erases the whole client area
    }

    // Fills the whole client area with the ink, as far as the DC lets it.
    void FillClient(HDC dc) {
        HBRUSH brush = CreateSolidBrush(kInk);
        HGDIOBJ old = SelectObject(dc, brush);
        // The null pen keeps the DC's default black pen from outlining the rectangle. The old
        // brush goes back before the deletion because a brush must not be deleted while selected
        // into a DC.
        SelectObject(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, 0, 0, 240, 294);
        SelectObject(dc, old);
        DeleteObject(brush);
    }

    void InkEverywhere() {
        HDC dc = GetDC(window);
        FillClient(dc);
        ReleaseDC(window, dc);
    }

    COLORREF Client(int x, int y) const { return device::ScreenPixel(x, y + Bar()); }

    HWND window = nullptr;
    PAINTSTRUCT lastPaint{};
    bool fillOnPaint = false;
};

// The client area is 320 - 26 = 294 rows high and runs on beneath the bottom bar, so the last row
// that shows on the screen is 293 - 26 = 267.
TEST_F(Painting, TheFirstPaintErasesWithTheClassBrush) {
    EXPECT_EQ(Count(WM_PAINT), 1u);
    EXPECT_EQ(Client(0, 0), kClassColour);
    EXPECT_EQ(Client(239, 293 - Bar()), kClassColour) << "the bottom bar covers the last rows";
    EXPECT_EQ(lastPaint.rcPaint.right, 240);
    EXPECT_EQ(lastPaint.rcPaint.bottom, 294);
}

// With fillOnPaint false the handler draws nothing, so a change of colour can only come from the
// erase in BeginPaint. Right and bottom are exclusive: the rectangle covers columns 10 to 29 and
// rows 20 to 39.
TEST_F(Painting, EraseOnlyWhenInvalidatedWithErasing) {
    InkEverywhere();
    const RECT part{10, 20, 30, 40};
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Client(15, 25), kInk) << "invalidated without erasing";
    EXPECT_EQ(lastPaint.rcPaint.left, 10);
    EXPECT_EQ(lastPaint.rcPaint.bottom, 40);

    InvalidateRect(window, &part, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(Client(10, 20), kClassColour);
    EXPECT_EQ(Client(29, 39), kClassColour);
    EXPECT_EQ(Client(30, 39), kInk) << "only the update rectangle is erased";
    EXPECT_EQ(Client(29, 40), kInk);
}

TEST_F(Painting, UpdatesGatherIntoOneBoundingRectangleAndOnePaint) {
    InkEverywhere();
    const RECT first{10, 10, 20, 20};
    const RECT second{50, 60, 70, 80};
    InvalidateRect(window, &first, TRUE);
    InvalidateRect(window, &second, FALSE);
    const size_t before = Count(WM_PAINT);
    device::Advance(0);
    EXPECT_EQ(Count(WM_PAINT), before + 1);
    EXPECT_EQ(lastPaint.rcPaint.left, 10);
    EXPECT_EQ(lastPaint.rcPaint.top, 10);
    EXPECT_EQ(lastPaint.rcPaint.right, 70);
    EXPECT_EQ(lastPaint.rcPaint.bottom, 80);
    // This point lies in neither rectangle but inside their bounds {10, 10, 70, 80}. The second
    // call's FALSE does not take back the erase requested by the first.
    EXPECT_EQ(Client(40, 40), kClassColour) << "one erase flag for the whole bounding rectangle";
    device::Advance(0);
    EXPECT_EQ(Count(WM_PAINT), before + 1) << "painted windows are valid";
}

TEST_F(Painting, ThePaintDcDrawsOnlyInsideTheUpdateRectangle) {
    fillOnPaint = true;
    const RECT part{100, 100, 110, 105};
    // Nothing is erased here, so the ink can only come from FillClient, which asks for the full
    // client area and is cut down to 10 by 5 pixels.
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Client(100, 100), kInk);
    EXPECT_EQ(Client(109, 104), kInk);
    EXPECT_EQ(Client(110, 104), kClassColour);
    EXPECT_EQ(Client(99, 100), kClassColour);
    EXPECT_EQ(Client(100, 105), kClassColour);
}

TEST_F(Painting, PaintingOutsideWmPaintFindsWhatWasInvalidated) {
    // A full paint made by the program itself after invalidating everything.
    InkEverywhere();
    InvalidateRect(window, nullptr, TRUE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.rcPaint.right, 240);
    EXPECT_EQ(paint.rcPaint.bottom, 294);
    EndPaint(window, &paint);
    EXPECT_EQ(Client(120, 150), kClassColour);
    const size_t before = Count(WM_PAINT);
    device::Advance(0);
    EXPECT_EQ(Count(WM_PAINT), before) << "BeginPaint validated the window";

    // Without an invalidation the paint DC draws nothing.
    InkEverywhere();
    // An empty rectangle adds nothing to the update area, even with erasing requested: neither the
    // class brush nor the blue rectangle replaces the ink.
    const RECT none{0, 0, 0, 0};
    InvalidateRect(window, &none, TRUE);
    dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 240, 294);
    EndPaint(window, &paint);
    DeleteObject(brush);
    EXPECT_EQ(Client(120, 150), kInk);
}

TEST_F(Painting, TheCountsShowWhichWayTheProgramPainted) {
    const device::DcCounts start = device::DcUse();
    // This one is the first paint in SetUp. Each InkEverywhere then adds one to getDC, and the
    // single invalidation adds one BeginPaint, 1 + 1 = 2.
    EXPECT_EQ(start.beginPaint, 1);
    EXPECT_EQ(start.getDC, 0);
    InkEverywhere();
    InkEverywhere();
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    UpdateWindow(window);  // valid now: no paint
    const device::DcCounts end = device::DcUse();
    EXPECT_EQ(end.beginPaint, 2);
    EXPECT_EQ(end.getDC, 2);
}

// Windows itself takes a null window as the whole screen in GetDC and as all windows in
// InvalidateRect; this device refuses both, and refused calls must not be counted.
TEST_F(Painting, NullWindowsGetNoDcAndChangeNothing) {
    const device::DcCounts start = device::DcUse();
    PAINTSTRUCT paint{};
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(BeginPaint(nullptr, &paint), nullptr);
    EXPECT_EQ(BeginPaint(window, nullptr), nullptr);
    EXPECT_FALSE(InvalidateRect(nullptr, nullptr, TRUE));
    EXPECT_FALSE(EndPaint(nullptr, &paint));
    EXPECT_EQ(ReleaseDC(nullptr, nullptr), 0);
    EXPECT_FALSE(UpdateWindow(nullptr));
    EXPECT_FALSE(Rectangle(GetDC(nullptr), 0, 0, 10, 10)) << "drawing on no DC does nothing";
    EXPECT_EQ(device::DcUse().beginPaint, start.beginPaint);
    EXPECT_EQ(device::DcUse().getDC, start.getDC);
}

TEST_F(Painting, AWindowThatIgnoresWmPaintIsNotAskedAgainAndAgain) {
    // Replaces the handler from SetUp with one that never calls BeginPaint, so nothing validates
    // the window. Advance must still return after a single WM_PAINT instead of delivering it
    // endlessly.
    Record().handlers[WM_PAINT] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    InvalidateRect(window, nullptr, TRUE);
    const size_t before = Count(WM_PAINT);
    device::Advance(0);
    EXPECT_EQ(Count(WM_PAINT), before + 1);
}

}  // namespace
}  // namespace window_test
