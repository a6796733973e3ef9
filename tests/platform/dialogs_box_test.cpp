// Message boxes: a box waits for an answer (queued before or while it waits, a tap on
// a button, Enter or Esc) while timers and paints still reach the program's windows;
// a queued answer with a delay keeps it open for that device time; it is drawn centred
// and grows with its lines; a box with nobody to answer it returns 0; Stop ends a
// program whose box waits.
#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

// Starts a small program whose command handler calls MessageBoxW and checks what gets through
// while that call is open. StartAsking installs the handlers and starts the program; Ask sends the
// command and comes back to the test even when the box is still waiting, so result keeps
// kNotReturned until an answer, a tap, a key or a quit message closes the box. The handlers and
// the tests share the fixture's members: what shapes a box (text, type, ownerless) has to be set
// before Ask, and the counters are read once the device call has returned.
constexpr UINT kAskCommand = 100;
constexpr UINT kTimer = 32613;
constexpr UINT kPeriod = 998;
// Zero would not do as the mark, since a box closed by a quit message or with nobody to answer it
// really returns 0.
constexpr int kNotReturned = -99;
constexpr COLORREF kButtonFace = RGB(224, 224, 224);  // the box's button colour

class Boxes : public WindowTest {
protected:
    // The test program; command kAskCommand shows a box of the current type with
    // owner and text, and its tick handler repaints and notes where the box stood.
    void StartAsking(bool withTimer = false) {
        // The handlers go in before device::Start, because WM_CREATE arrives while the program
        // starts and would otherwise set no timer.
        Record().handlers[WM_CREATE] = [withTimer](HWND window, WPARAM, LPARAM) -> LRESULT {
            if (withTimer) SetTimer(window, kTimer, kPeriod, nullptr);
            return 0;
        };
        // The handlers hold this, so they are usable only while the fixture lives; they read text,
        // type and ownerless when the command arrives, which lets a test change them between two
        // calls of Ask.
        Record().handlers[WM_COMMAND] = [this](HWND window, WPARAM wParam, LPARAM) -> LRESULT {
            if (LOWORD(wParam) != kAskCommand) return 0;
            // Timer and paint handlers run from within MessageBoxW while it waits, and this flag
            // is how they tell that a box is open.
            insideBox = true;
            result = MessageBoxW(ownerless ? nullptr : window, text.c_str(), L"Keza", type);
            insideBox = false;
            // Taken right at the return, so ticks that come later in the same advance of the clock
            // are not counted.
            ticksAtReturn = Count(WM_TIMER);
            return 0;
        };
        Record().handlers[WM_TIMER] = [this](HWND window, WPARAM, LPARAM) -> LRESULT {
            ticksInside += insideBox ? 1 : 0;
            activeWasOther = activeWasOther || (insideBox && GetActiveWindow() != window);
            // Each tick asks for a repaint, which gives the box's wait a WM_PAINT to pass on as
            // well.
            InvalidateRect(window, nullptr, FALSE);
            if (quitOnTick) PostQuitMessage(0);
            return 0;
        };
        Record().handlers[WM_PAINT] = [this](HWND window, WPARAM, LPARAM) -> LRESULT {
            paintsInside += insideBox ? 1 : 0;
            PAINTSTRUCT paint;
            // BeginPaint marks the window as painted; without it the same WM_PAINT would keep
            // coming back.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        };
        device::Start(TestProgram);
        ASSERT_FALSE(device::Exited());
    }

    void Ask() {
        // Clears the last answer, so an earlier box's result cannot pass for this one's.
        result = kNotReturned;
        device::Command(kAskCommand);
    }

    // The bounding box of the pixels below the navigation bar (whose title changes
    // too) that differ from before: the box itself.
    RECT Changed(const std::vector<COLORREF>& before) const {
        const std::vector<COLORREF> now = device::ScreenPixels();
        const int width = device::ScreenWidth();
        // Starts inside out, so the first differing pixel sets all four sides: at x = 10 it gives
        // left 10 and right 11, the right and bottom edges lying one past the last pixel. If
        // nothing differs, the inverted rectangle is returned.
        RECT box{width, device::ScreenHeight(), -1, -1};
        // The pixels are stored row by row, so Bar() * width is the first one below the bar; at
        // width 240, index 500 is x = 20, y = 2.
        for (size_t i = static_cast<size_t>(Bar()) * width; i < now.size(); ++i) {
            if (now[i] == before[i]) continue;
            const int x = static_cast<int>(i % width);
            const int y = static_cast<int>(i / width);
            box = {std::min(box.left, x), std::min(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
        }
        return box;
    }

    // The centres of the buttons on the screen, left to right: runs of columns with
    // many pixels of the button colour (the edges of text may have a few).
    static std::vector<POINT> ButtonCentres() {
        const int width = device::ScreenWidth();
        const int height = device::ScreenHeight();
        std::vector<POINT> centres;
        std::vector<RECT> spans;
        for (int x = 0; x < width; ++x) {
            int top = -1;
            int bottom = -1;
            int count = 0;
            for (int y = 0; y < height; ++y) {
                if (device::ScreenPixel(x, y) != kButtonFace) continue;
                if (top < 0) top = y;
                bottom = y;
                ++count;
            }
            if (count < 8 * device::Scale()) continue;
            // A column joins the last span only if it touches it. Columns 50 to 89 make one span
            // with right = 90 and centre 70; a column at 120 then opens the next. A column inside
            // a button that fell under the threshold would split it in two.
            if (spans.empty() || spans.back().right != x) {
                // Top and bottom come from the span's first column alone and are not widened by
                // later ones.
                spans.push_back({x, top, x + 1, bottom + 1});
            } else {
                spans.back().right = x + 1;
            }
        }
        for (const RECT& span : spans) centres.push_back({(span.left + span.right) / 2, (span.top + span.bottom) / 2});
        return centres;
    }

    std::wstring text = L"Start a new game?";
    UINT type = MB_YESNO;
    bool ownerless = false;
    bool quitOnTick = false;
    int result = kNotReturned;
    bool insideBox = false;
    size_t ticksAtReturn = 0;
    int ticksInside = 0;
    int paintsInside = 0;
    bool activeWasOther = false;
};

TEST_F(Boxes, ABoxWaitsUntilItIsAnswered) {
    StartAsking();
    HWND main = device::MainWindow();
    Ask();
    EXPECT_TRUE(device::BoxWaiting());
    EXPECT_EQ(result, kNotReturned);
    EXPECT_NE(GetActiveWindow(), main);
    EXPECT_EQ(device::WindowText(GetActiveWindow()), L"Keza") << "the box's caption heads the screen";
    // This is kept as it was while the box waited; the answer is looked up with a new call of
    // Boxes() further down.
    std::vector<device::BoxRecord> shown = device::Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].caption, L"Keza");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(shown[0].answer, 0);

    // The program runs on within this call until it waits again, so result is already set on the
    // next line.
    device::QueueAnswer(IDYES);
    EXPECT_EQ(result, IDYES);
    EXPECT_FALSE(device::BoxWaiting());
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(device::Boxes()[0].answer, IDYES);
}

TEST_F(Boxes, TimersAndPaintsGoOnWhileABoxStaysOpen) {
    StartAsking(true);
    // The delay counts from the opening of the box, and Ask itself moves the clock to 5000; the
    // next tick, at 5988, is never reached.
    device::QueueAnswer(IDNO, 5000);
    Ask();
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(ticksAtReturn, 5u) << "998, 1996, 2994, 3992 and 4990 came before the box closed at 5000";
    EXPECT_EQ(ticksInside, 5);
    EXPECT_GE(paintsInside, 1);
    EXPECT_TRUE(activeWasOther) << "while the box is open the main window is not the active one";
    EXPECT_EQ(GetTickCount(), 5000u);
    EXPECT_FALSE(device::BoxWaiting());
}

TEST_F(Boxes, AnAdvanceGoesOnAfterABoxThatClosedOnTheWay) {
    StartAsking(true);
    // The second tick opens a box that stays open for 1500 ms.
    int ticks = 0;
    // Replaces the tick handler that StartAsking installed, which is why it comes after that call.
    Record().handlers[WM_TIMER] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        ++ticks;
        if (ticks == 2) {
            device::QueueAnswer(IDOK, 1500);
            // Posted, not called directly, so the tick handler returns first and the box opens
            // from the program's message loop.
            PostMessageW(window, WM_COMMAND, kAskCommand, 0);
        }
        return 0;
    };
    type = MB_OK;
    device::Advance(5000);
    EXPECT_EQ(result, IDOK);
    // The box is open from 1996 to 3496. The rest of the 5000 ms still runs after it closes and
    // brings the ticks at 3992 and 4990.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(ticksAtReturn, 3u) << "the box closed at 3496, after the tick at 2994";
    EXPECT_EQ(GetTickCount(), 5000u);
}

TEST_F(Boxes, AnAnswerWithADelayGivenWhileTheBoxWaits) {
    StartAsking(true);
    Ask();
    ASSERT_TRUE(device::BoxWaiting());
    // For a box that already waits the delay counts from this call, here from 0 to 2000, with
    // ticks at 998 and 1996.
    device::QueueAnswer(IDYES, 2000);
    EXPECT_EQ(result, IDYES);
    EXPECT_EQ(GetTickCount(), 2000u);
    EXPECT_EQ(ticksInside, 2);
}

TEST_F(Boxes, ADelayEndsOnTimeAcrossTheClocksWrap) {
    struct Case {
        DWORD start;
        DWORD delay;
        DWORD closedAfter;
    };
    const Case cases[] = {
        {0xFFFFF63C, 5000, 5000},              // 2^32 - 2500: closes 2500 ms past the wrap
        {7, 0xFFFFFFFF, 0x7FFFFFFF},           // a delay the clock cannot order waits the longest it can
    };
    for (const Case& c : cases) {
        profile.ticks = c.start;
        ResetWith(profile);
        // No timer here: over the 0x7FFFFFFF ms of the second row it would tick more than two
        // million times.
        StartAsking();
        device::QueueAnswer(IDNO, c.delay);
        Ask();
        EXPECT_EQ(result, IDNO) << c.delay;
        // The sum wraps like the clock: 2^32 - 2500 + 5000 becomes 2500, and 7 + 0x7FFFFFFF gives
        // 0x80000006.
        EXPECT_EQ(GetTickCount(), static_cast<DWORD>(c.start + c.closedAfter)) << c.delay;
        device::Stop();
    }
}

TEST_F(Boxes, TheClockMovesWhileTheBoxWaitsAndTheWindowGetsNoInput) {
    StartAsking(true);
    Ask();
    // Ends exactly on the third tick, at 2994, which still counts as due.
    device::Advance(3 * kPeriod);
    EXPECT_EQ(ticksInside, 3);
    device::Tap(5, Bar() + 5);  // outside the box
    device::Key('5', device::KeyData('5'));
    EXPECT_TRUE(device::BoxWaiting());
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 0u);
    EXPECT_EQ(Count(WM_KEYDOWN), 0u);
    device::QueueAnswer(IDNO);
    EXPECT_EQ(result, IDNO);
    device::Tap(5, Bar() + 5);
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 1u) << "input reaches the window again";
}

struct KeyAnswer {
    UINT type;
    UINT vk;
    int answer;
};

// Adds a key and its expected answer to the Boxes fixture, so the one test body runs once for each
// row.
class BoxKeys : public Boxes, public ::testing::WithParamInterface<KeyAnswer> {};

TEST_P(BoxKeys, EnterAndEscapeAnswer) {
    type = GetParam().type;
    StartAsking();
    Ask();
    ASSERT_TRUE(device::BoxWaiting());
    device::Key(GetParam().vk, device::KeyData(GetParam().vk));
    EXPECT_EQ(result, GetParam().answer);
    EXPECT_FALSE(device::BoxWaiting());
}

// A box with only OK has nothing to cancel, so Esc gives IDOK there, while it means No in a Yes/No
// box.
INSTANTIATE_TEST_SUITE_P(Keys, BoxKeys,
                         ::testing::Values(KeyAnswer{MB_OK, VK_RETURN, IDOK}, KeyAnswer{MB_OK, VK_ESCAPE, IDOK},
                                           KeyAnswer{MB_YESNO, VK_RETURN, IDYES},
                                           KeyAnswer{MB_YESNO, VK_ESCAPE, IDNO}),
    [](const auto& info) {
        // Test names must be unique and free of blanks and signs; these rows give OkEnter,
        // OkEscape, YesNoEnter and YesNoEscape.
        return std::string(info.param.type == MB_OK ? "Ok" : "YesNo") + (info.param.vk == VK_RETURN ? "Enter" : "Escape");
    });

TEST_F(Boxes, ATapOnAButtonAnswers) {
    StartAsking();
    Ask();
    // The buttons are found by their colour on the screen, so the test does not depend on fixed
    // positions. The centres stay good for the second Ask, because text and type are the same.
    const std::vector<POINT> buttons = ButtonCentres();
    ASSERT_EQ(buttons.size(), 2u) << "Yes and No";
    device::Tap(buttons[1].x, buttons[1].y);
    EXPECT_EQ(result, IDNO);
    Ask();
    device::Tap(buttons[0].x, buttons[0].y);
    EXPECT_EQ(result, IDYES);

    type = MB_OK;
    Ask();
    const std::vector<POINT> ok = ButtonCentres();
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].x, device::ScreenWidth() / 2) << "a lone button sits in the middle";
    device::Tap(ok[0].x, ok[0].y);
    EXPECT_EQ(result, IDOK);
}

TEST_F(Boxes, TheBoxIsDrawnInTheMiddleAndGrowsWithItsLines) {
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        MakeDevice(width, height);
        Record() = Recorder{};
        StartAsking();
        // Taken before the box opens, as the picture that Changed compares with and that must come
        // back once the box closes.
        const std::vector<COLORREF> plain = device::ScreenPixels();
        text = L"One two three";
        Ask();
        const RECT oneLine = Changed(plain);
        // The margins on both sides may differ by one pixel, since an odd remainder cannot be
        // halved.
        EXPECT_NEAR(oneLine.left, width - oneLine.right, 1);
        EXPECT_NEAR(oneLine.top, height - oneLine.bottom, 1);
        EXPECT_LT(oneLine.right - oneLine.left, width);
        // The box must be answered before the next Ask, because the command handler is still
        // inside MessageBoxW until then.
        device::QueueAnswer(IDNO);
        EXPECT_EQ(device::ScreenPixels(), plain) << "the box leaves nothing behind";

        text = L"One\ntwo\nthree";
        Ask();
        const RECT threeLines = Changed(plain);
        EXPECT_EQ(threeLines.right - threeLines.left, oneLine.right - oneLine.left);
        const int lines = (threeLines.bottom - threeLines.top) - (oneLine.bottom - oneLine.top);
        // Two more lines must add at least 24 pixels at scale 1, that is 12 for each line.
        EXPECT_GE(lines, 2 * 12 * device::Scale()) << "two more lines of text";
        device::QueueAnswer(IDNO);

        text = L"A sentence long enough that it cannot fit on one line of a box on this screen, even a wide one.";
        Ask();
        const RECT wrapped = Changed(plain);
        EXPECT_EQ(wrapped.right - wrapped.left, oneLine.right - oneLine.left) << "wrapped, not wider";
        EXPECT_GT(wrapped.bottom - wrapped.top, oneLine.bottom - oneLine.top);
        device::QueueAnswer(IDNO);
        device::Stop();
    }
}

TEST_F(Boxes, QueuedAnswersGoToTheNextBoxesInOrder) {
    StartAsking();
    device::QueueAnswer(IDNO);
    device::QueueAnswer(IDYES);
    Ask();
    EXPECT_EQ(result, IDNO);
    EXPECT_FALSE(device::BoxWaiting());
    Ask();
    EXPECT_EQ(result, IDYES);
    Ask();
    EXPECT_TRUE(device::BoxWaiting()) << "no answer left";
}

TEST_F(Boxes, AnswersFitTheKindOfBox) {
    const struct {
        UINT type;
        int queued;
        int returned;
    } cases[] = {{MB_OK, IDYES, IDOK}, {MB_OK, IDNO, IDOK}, {MB_YESNO, IDOK, IDYES},
                 {MB_YESNO, IDCANCEL, IDNO}, {MB_YESNO, 12345, IDNO}};
    // No program is started here: a queued answer is enough for a box to return at once. An OK box
    // turns whatever is queued into IDOK; a Yes/No box takes IDOK as Yes, and a cancel or an
    // unknown number as No.
    for (const auto& c : cases) {
        device::QueueAnswer(c.queued);
        EXPECT_EQ(MessageBoxW(nullptr, L"?", L"Keza", c.type), c.returned) << c.type << " " << c.queued;
    }
}

TEST_F(Boxes, WithNobodyToAnswerABoxReturnsZero) {
    // On the test's own thread, with no program started.
    EXPECT_EQ(MessageBoxW(nullptr, L"There is no hint", L"Keza", MB_OK), 0);
    // The box is recorded even though it did not wait, with 0 for its missing answer.
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].answer, 0);
    EXPECT_FALSE(device::BoxWaiting());
}

TEST_F(Boxes, ABoxWithoutOwnerWorksLikeAnyOther) {
    ownerless = true;
    type = MB_OK;
    StartAsking();
    Ask();
    EXPECT_TRUE(device::BoxWaiting());
    device::QueueAnswer(IDOK);
    EXPECT_EQ(result, IDOK);
}

TEST_F(Boxes, AQuitMessageClosesTheBoxAndEndsTheProgram) {
    quitOnTick = true;
    StartAsking(true);
    Ask();
    // The tick at 998 posts the quit message while the box waits. The box must return 0 and the
    // quit must still reach the program, or Exited would stay false.
    device::Advance(kPeriod);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(device::Exited());
    EXPECT_EQ(device::ExitCode(), kReturnOffset);
}

TEST_F(Boxes, StopEndsAProgramWhoseBoxWaits) {
    StartAsking();
    Ask();
    ASSERT_TRUE(device::BoxWaiting());
    device::Stop();
    EXPECT_FALSE(device::Started());
    // The handler did not get past MessageBoxW, so the mark set by Ask is still in place.
    EXPECT_EQ(result, kNotReturned) << "nothing after the box ran";
    EXPECT_FALSE(device::BoxWaiting());
    EXPECT_EQ(device::Boxes()[0].answer, 0);
    EXPECT_EQ(GetActiveWindow(), device::MainWindow());
}

}  // namespace
}  // namespace window_test
