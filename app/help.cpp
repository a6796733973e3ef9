// The help launcher: the executable's folder, cut after its last backslash, and the
// page's name make the browser's whole command line (not quoted). Lengths are checked
// before anything is copied, so no path is ever cut or written past the buffer.
#include "app/help.h"

#include <cwchar>

#include "board/board_state.h"
#include "platform/device.h"

namespace keza {

namespace {

constexpr DWORD kStartupInfoSize = 68;  // the handheld's STARTUPINFO size, a version mark
constexpr wchar_t kBrowser[] = L"iexplore.exe";
constexpr wchar_t kJapanesePage[] = L"Keza.htm";
constexpr wchar_t kEnglishPage[] = L"KezaEn.htm";

}  // namespace

void OpenHelp() {
    STARTUPINFOW startup{};
    startup.cb = kStartupInfoSize;
    PROCESS_INFORMATION process{};

    wchar_t path[kHelpPathLength];
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetModuleFileNameW(nullptr, path, kHelpPathLength);
    // A cut path comes back as the full buffer size.
    if (length == 0 || length >= static_cast<DWORD>(kHelpPathLength) ||
        GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        return;
    }
    wchar_t* lastBackslash = wcsrchr(path, L'\\');
    if (lastBackslash == nullptr) return;
    const size_t folderLength = static_cast<size_t>(lastBackslash - path) + 1;

    const wchar_t* page = board.languageOffset == 0 ? kJapanesePage : kEnglishPage;
    const size_t pageLength = wcslen(page);
    if (folderLength + pageLength >= static_cast<size_t>(kHelpPathLength)) return;
    wmemcpy(path + folderLength, page, pageLength + 1);

    if (CreateProcessW(kBrowser, path, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

}  // namespace keza
