// Start-up: the screen front end, module path, settings path and diagnostic mode,
// then one copy only (a named mutex), the scale, the window class, the main window
// and the loop.
// A module path that does not fit modulePath is refused before anything is created,
// so neither path buffer is ever cut or overrun; the program then ends quietly with 0.
#include "app/startup.h"

#include <cwchar>

#include "app/front_end.h"
#include "app/main_window.h"
#include "board/board_state.h"

namespace keza {

wchar_t modulePath[kModulePathLength];

namespace {

constexpr int kDoubleScaleWidth = 480;
constexpr int kExtensionLength = 4;  // ".exe"; the settings file takes ".txt" instead
constexpr wchar_t kSettingsExtension[] = L".txt";
constexpr wchar_t kDiagnosticLetter = L'A';

bool IsDiagnosticLetter(int length, int position) {
    return position >= 0 && position < length && modulePath[position] == kDiagnosticLetter;
}

}  // namespace

int StartUp() {
    SetFrontEnd(screenFrontEnd);
    SetLastError(ERROR_SUCCESS);
    const DWORD copied = GetModuleFileNameW(nullptr, modulePath, kModulePathLength);
    // A cut path comes back as the full buffer size; an empty or extension-less one
    // has no last four characters to replace.
    if (copied >= static_cast<DWORD>(kModulePathLength) || GetLastError() == ERROR_INSUFFICIENT_BUFFER ||
        copied < static_cast<DWORD>(kExtensionLength)) {
        modulePath[0] = L'\0';
        return kModulePathRefused;
    }
    const int length = static_cast<int>(copied);
    // The two characters just before the extension, case-sensitively.
    if (IsDiagnosticLetter(length, length - kExtensionLength - 2) ||
        IsDiagnosticLetter(length, length - kExtensionLength - 1)) {
        board.diagnosticMode = 1;
    }
    // Same length as modulePath, so it fits the settings buffer of the same size.
    static_assert(kSettingsPathLength >= kModulePathLength);
    wmemcpy(board.settingsPath, modulePath, length - kExtensionLength);
    wmemcpy(board.settingsPath + length - kExtensionLength, kSettingsExtension, kExtensionLength + 1);
    return kStartedUp;
}

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR /*commandLine*/, int showCommand) {
    if (StartUp() != kStartedUp) return 0;

    // Never closed: the mutex marks this copy as running until the process ends.
    SetLastError(ERROR_SUCCESS);
    CreateMutexW(nullptr, TRUE, windowTitle);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        HWND running = FindWindowW(nullptr, windowTitle);
        if (running != nullptr) SetForegroundWindow(running);
        return 0;
    }

    board.scale = GetSystemMetrics(SM_CXSCREEN) < kDoubleScaleWidth ? 1 : 2;

    if (previous == nullptr) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = MainWindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = windowClassName;
        if (RegisterClassW(&windowClass) == 0) return 0;
    }

    board.instanceHandle = instance;
    HWND window = CreateWindowExW(0, windowClassName, windowTitle, WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    // Without a window no quit message would ever come to end the loop.
    if (window == nullptr) return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    for (;;) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) break;
        if (result == -1) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace keza
