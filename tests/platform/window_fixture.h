// Shared set-up for the window, message loop and box tests: a fresh device on a root
// folder of its own for every test, and a small test program in the shape of a
// WinMain (register a class, create a visible window, run a GetMessageW loop) whose
// window procedure logs every message with the device time it arrived at. A test
// changes what the procedure does for a message through handlers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/control.h"
#include "platform/device.h"
#include "platform/internal.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/temp_root_fixture.h"

namespace window_test {

constexpr wchar_t kClassName[] = L"TESTER";
constexpr wchar_t kTitle[] = L"Tester";
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Logged {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

struct Recorder {
    std::vector<Logged> log;
    std::map<UINT, Handler> handlers;
    HBRUSH classBrush = nullptr;  // nullptr: the stock white brush
};

inline Recorder& Record() {
    static Recorder recorder;
    return recorder;
}

// Logs, then runs the test's handler or the default: paint by BeginPaint/EndPaint,
// quit on destruction, everything else to DefWindowProcW.
inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Record().log.push_back({window, message, wParam, lParam, GetTickCount()});
    auto handler = Record().handlers.find(message);
    if (handler != Record().handlers.end()) return handler->second(window, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

inline HWND CreateTestWindow(HINSTANCE instance, DWORD style = WS_VISIBLE, LPVOID param = nullptr) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground =
        Record().classBrush != nullptr ? Record().classBrush : GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);  // fails harmlessly when a earlier window registered it
    return CreateWindowExW(0, kClassName, kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, instance, param);
}

// The program's result is the quit message's code plus this, so that a test can tell
// the program's own return value from the code it was given.
constexpr int kReturnOffset = 40;

inline int TestProgram(HINSTANCE instance) {
    if (CreateTestWindow(instance) == nullptr) return -1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam) + kReturnOffset;
}

inline std::vector<Logged> Messages(UINT message) {
    std::vector<Logged> found;
    for (const Logged& logged : Record().log) {
        if (logged.message == message) found.push_back(logged);
    }
    return found;
}

inline size_t Count(UINT message) { return Messages(message).size(); }

class WindowTest : public test_support::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        Record() = Recorder{};
        MakeDevice(240, 320);
    }

    void TearDown() override {
        device::Stop();
        // Handlers may hold references to the test's locals.
        Record() = Recorder{};
        TempRootTest::TearDown();
    }

    void MakeDevice(int width, int height) {
        device::Profile next = profile;
        next.width = width;
        next.height = height;
        ResetWith(next);
    }

    int Bar() const { return 26 * device::Scale(); }
};

}  // namespace window_test
