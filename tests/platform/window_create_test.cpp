// Creating, sizing, turning and destroying windows, the quit message and the message
// order of GetMessageW, on the program thread and directly on the test's thread.
#include <stdexcept>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

// One screen and the client height expected on it. The scale follows the width, so 240x320 gives
// 320 - 26 = 294, 480x640 gives 640 - 52 = 588, and 320x240 gives 240 - 26 = 214.
struct ScreenCase {
    int width;
    int height;
    int clientHeight;  // height - 26 * scale
};

class Creation : public WindowTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Creation, CreateThenSizeWithTheClientArea) {
    const ScreenCase screen = GetParam();
    MakeDevice(screen.width, screen.height);
    HWND window = CreateTestWindow(nullptr);
    ASSERT_NE(window, nullptr);

    // Fatal, because the two references below would otherwise reach past the end of the log. Both
    // messages must have arrived before CreateTestWindow returned, as nothing runs the message
    // loop here.
    ASSERT_GE(Record().log.size(), 2u);
    const Logged& create = Record().log[0];
    const Logged& size = Record().log[1];
    EXPECT_EQ(create.message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(size.message, static_cast<UINT>(WM_SIZE));
    // WM_SIZE packs the client width into the low word of lParam and the height into the high
    // word.
    EXPECT_EQ(LOWORD(size.lParam), screen.width);
    EXPECT_EQ(HIWORD(size.lParam), screen.clientHeight);
    EXPECT_EQ(Count(WM_SIZE), 1u);

    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, screen.width);
    EXPECT_EQ(client.bottom, screen.clientHeight);
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    // The client rectangle starts at 0,0 in the window's own coordinates, while this one is in
    // screen coordinates: the window begins 26 * scale below the top of the screen and reaches its
    // lower edge.
    EXPECT_EQ(frame.top, screen.height - screen.clientHeight);
    EXPECT_EQ(frame.bottom, screen.height);
    EXPECT_EQ(frame.right, screen.width);
    EXPECT_EQ(device::MainWindow(), window);
    EXPECT_EQ(GetActiveWindow(), window);
}

INSTANTIATE_TEST_SUITE_P(Screens, Creation,
                         ::testing::Values(ScreenCase{240, 320, 294}, ScreenCase{480, 640, 588},
                                           ScreenCase{320, 240, 214}),
    [](const auto& info) {
        // Names each case by its size, as in "240x320"; gtest accepts only letters, digits and
        // underscores here, and no duplicates.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class Windows : public WindowTest {};

TEST_F(Windows, CreationParametersReachWmCreate) {
    // Only its address matters: the pointer must come through creation unchanged.
    int token = 0;
    LPVOID seen = nullptr;
    int seenHeight = 0;
    // The values are copied out inside the handler, since the CREATESTRUCTW behind lParam is good
    // only while the message is being handled.
    Record().handlers[WM_CREATE] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        seen = create->lpCreateParams;
        seenHeight = create->cy;
        return 0;
    };
    ASSERT_NE(CreateTestWindow(nullptr, WS_VISIBLE, &token), nullptr);
    EXPECT_EQ(seen, &token);
    // The height is already the final one during WM_CREATE: 320 - 26 = 294.
    EXPECT_EQ(seenHeight, 294);
}

TEST_F(Windows, RotationSwapsTheScreenAndResizesTheWindow) {
    MakeDevice(480, 640);
    HWND window = CreateTestWindow(nullptr);
    device::Advance(0);  // the first paint
    // Drops the messages of creation and first paint, so the counts below belong to the turn
    // alone.
    Record().log.clear();
    device::Rotate();
    EXPECT_EQ(device::ScreenWidth(), 640);
    EXPECT_EQ(device::ScreenHeight(), 480);
    const std::vector<Logged> sizes = Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 480 - 52);
    // Nothing is advanced between Rotate and these checks, so both the size and the paint message
    // must have been delivered by the time it returns.
    EXPECT_EQ(Count(WM_PAINT), 1u) << "the whole window is painted again";
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 428);

    device::Rotate();
    const std::vector<Logged> back = Messages(WM_SIZE);
    // The log was not cleared after the first turn, so the second turn's message is the one at
    // index 1.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(LOWORD(back[1].lParam), 480);
    EXPECT_EQ(HIWORD(back[1].lParam), 588);
}

// Unlike Rotate, TurnTo takes the new size from the caller: 480x800 becomes 640x480, which is not
// a swap of the sides.
TEST_F(Windows, ATurnToANamedScreenKeepsTheScaleAndResizesTheWindow) {
    MakeDevice(480, 800);
    HWND window = CreateTestWindow(nullptr);
    device::Advance(0);
    Record().log.clear();
    device::TurnTo(640, 480);
    EXPECT_EQ(device::ScreenWidth(), 640);
    EXPECT_EQ(device::ScreenHeight(), 480);
    EXPECT_EQ(device::Scale(), 2);
    const std::vector<Logged> sizes = Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 480 - 52);
    EXPECT_EQ(Count(WM_PAINT), 1u);
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right, 640);
    EXPECT_EQ(frame.bottom, 480);
    // The composed screen covers the full height, including the 52 rows above the window.
    EXPECT_EQ(device::ScreenPixels().size(), 640u * 480u) << "the composed screen has the new size";
}

TEST_F(Windows, RefusedCreationLeavesNoWindow) {
    // An answer of -1 to WM_CREATE refuses the window, and CreateWindowExW must then return null.
    Record().handlers[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    Record().handlers[WM_DESTROY] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    EXPECT_EQ(CreateTestWindow(nullptr), nullptr);
    EXPECT_EQ(device::MainWindow(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // Creation stops before the size step, and no trace of the window may remain, whether as main
    // window, as active window or under its title.
    EXPECT_EQ(Count(WM_SIZE), 0u);
    EXPECT_EQ(FindWindowW(nullptr, kTitle), nullptr);
}

TEST_F(Windows, AHiddenWindowIsSizedWhenFirstShown) {
    // Style 0 lacks WS_VISIBLE, so creation ends after WM_CREATE and the size message is held
    // back.
    HWND window = CreateTestWindow(nullptr, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Count(WM_CREATE), 1u);
    EXPECT_EQ(Count(WM_SIZE), 0u);
    // ShowWindow returns whether the window was visible before, not whether the call succeeded:
    // false the first time, true the second. The second call sends no further WM_SIZE.
    EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "it was hidden";
    EXPECT_EQ(Count(WM_SIZE), 1u);
    EXPECT_TRUE(ShowWindow(window, SW_SHOW));
    EXPECT_EQ(Count(WM_SIZE), 1u);
}

TEST_F(Windows, UnknownClassesAndOrphanChildrenAreRefused) {
    EXPECT_EQ(CreateWindowExW(0, L"NO SUCH CLASS", L"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    // STATIC is a known class, so the refusal comes from WS_CHILD without a parent.
    EXPECT_EQ(CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    // A class needs a window procedure; without one registration returns 0, as it does for a null
    // pointer.
    WNDCLASSW noProcedure{};
    noProcedure.lpszClassName = L"X";
    EXPECT_EQ(RegisterClassW(&noProcedure), 0u);
    EXPECT_EQ(RegisterClassW(nullptr), 0u);
}

TEST_F(Windows, DestructionGoesToTheChildrenFirstAndKillsTheHandles) {
    HWND window = CreateTestWindow(nullptr);
    // A child of the same class, so that its messages are logged too.
    HWND child = CreateWindowExW(0, kClassName, L"child", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, window,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(device::Children(window), std::vector<HWND>{child});
    Record().log.clear();
    Record().handlers[WM_DESTROY] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    ASSERT_TRUE(DestroyWindow(window));
    const std::vector<Logged> destroyed = Messages(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 2u);
    // The child's WM_DESTROY comes before its parent's, so a parent can count on its children
    // being gone when it handles its own.
    EXPECT_EQ(destroyed[0].window, child);
    EXPECT_EQ(destroyed[1].window, window);

    RECT rect{};
    // Destroyed handles, the child's included, must be refused without harm: calls return false,
    // and SendMessageW gives 0 without reaching a procedure.
    EXPECT_FALSE(GetClientRect(window, &rect));
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(PostMessageW(child, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(device::MainWindow(), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, kTitle), nullptr);
}

TEST_F(Windows, CloseGoesThroughTheDefaultToDestruction) {
    HWND window = CreateTestWindow(nullptr);
    Record().log.clear();
    // Posting only queues the message; Advance(0) then has it handled without moving the clock.
    PostMessageW(window, WM_CLOSE, 0, 0);
    device::Advance(0);
    EXPECT_EQ(Count(WM_DESTROY), 1u);
    EXPECT_EQ(device::MainWindow(), nullptr);
}

TEST_F(Windows, FindWindowByTitleOrClassAndBringItForward) {
    HWND window = CreateTestWindow(nullptr);
    EXPECT_EQ(FindWindowW(nullptr, kTitle), window);
    EXPECT_EQ(FindWindowW(L"tester", nullptr), window) << "class names ignore case";
    EXPECT_EQ(FindWindowW(kClassName, kTitle), window);
    // With both arguments given both must match, so the right title under another class finds
    // nothing.
    EXPECT_EQ(FindWindowW(L"STATIC", kTitle), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, L"tester"), nullptr) << "titles are compared exactly";
    EXPECT_EQ(device::ForegroundRequests(), 0);
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(device::ForegroundRequests(), 1);
    EXPECT_FALSE(SetForegroundWindow(nullptr));

    ASSERT_TRUE(SetWindowTextW(window, L"Renamed"));
    EXPECT_EQ(FindWindowW(nullptr, L"Renamed"), window);
    // Room for three characters and the terminator: "Renamed" is cut to "Ren", and the result 3
    // leaves the terminator out.
    WCHAR text[4];
    EXPECT_EQ(GetWindowTextW(window, text, 4), 3) << "cut to the buffer, terminator included";
    EXPECT_EQ(std::wstring(text), L"Ren");
}

TEST_F(Windows, AnotherProcessOnTheRootFindsTheWindowAndBringsItForward) {
    ASSERT_NE(CreateTestWindow(nullptr), nullptr);
    // The child's number names the step that failed: 1 for no window found, 2 for a foreign window
    // that answered a call, 3 for a refused request. RunInChild adds -1 for a child that did not
    // end normally.
    const long reached = device_test::RunInChild([&]() -> long {
        device::Reset(profile);  // a second program on the same device
        HWND found = FindWindowW(nullptr, kTitle);
        if (found == nullptr) return 1;
        if (GetClientRect(found, nullptr) || SendMessageW(found, WM_USER, 0, 0) != 0) return 2;
        return SetForegroundWindow(found) ? 0 : 3;
    });
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(device::ForegroundRequests(), 1);
    // The count is a running total that reading does not clear, unlike TakeForegroundRequests, so
    // a second read must neither add the request again nor lose it.
    EXPECT_EQ(device::ForegroundRequests(), 1) << "requests are counted once";
}

TEST_F(Windows, QuitEndsTheLoopAndTheProgramsResultIsTheExitCode) {
    device::Start(TestProgram);
    ASSERT_TRUE(device::Started());
    ASSERT_FALSE(device::Exited());
    // Set after the start but before the message is posted, so it is in place when the program's
    // loop dispatches WM_USER.
    Record().handlers[WM_USER] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(7);
        return 0;
    };
    PostMessageW(device::MainWindow(), WM_USER, 0, 0);
    device::Advance(0);
    EXPECT_TRUE(device::Exited());
    // The offset shows that the exit code is what the program returned, not the 7 given to
    // PostQuitMessage.
    EXPECT_EQ(device::ExitCode(), 7 + kReturnOffset);
}

TEST_F(Windows, TheQuitWaitsForThePostedMessagesBeforeIt) {
    HWND window = CreateTestWindow(nullptr);
    device::Advance(0);  // the first paint
    // The quit is requested first and the message posted after it, yet the message must come out
    // first: the quit is held until no posted message is left.
    PostQuitMessage(3);
    PostMessageW(window, WM_USER, 1, 0);
    MSG message;
    EXPECT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    // GetMessageW returns false for WM_QUIT but still fills in the message, with the quit code 3
    // in wParam.
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(Windows, PostedBeforePaintBeforeTimerBeforeInput) {
    HWND window = CreateTestWindow(nullptr);
    SetTimer(window, 1, 10, nullptr);
    // Posted message, paint and timer are all pending before the first GetMessageW, so the order
    // they come out in is the queue's ranking and not their arrival.
    device::SetNow(10);  // the timer is due
    PostMessageW(window, WM_USER, 0, 0);
    MSG message;
    const UINT expected[] = {WM_USER, WM_PAINT, WM_TIMER};
    for (UINT wanted : expected) {
        ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
        EXPECT_EQ(message.message, wanted);
        // Dispatching matters for the order: a window stays in need of painting until its WM_PAINT
        // is handled, and would otherwise be given that message again ahead of the timer.
        DispatchMessageW(&message);
    }
    EXPECT_THROW(GetMessageW(&message, nullptr, 0, 0), std::logic_error)
        << "with nothing left and no program thread, waiting would never end";
    // Without a place for the message the call fails at once with -1, which is not 0, so a loop
    // that tests only for zero would keep running.
    EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
}

}  // namespace
}  // namespace window_test
