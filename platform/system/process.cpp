// Starting programs. The device knows one: "iexplore.exe", whose command line names a
// page by its device path. On a real-time device the page opens in the host's browser
// (browser.cpp; in a new tab of the web page's browser, browser_web.cpp). Headless and
// test devices (a manual clock) and KEZA_NO_BROWSER record the call and start nothing.
#include <cstdlib>
#include <string>

#include "platform/base_internal.h"
#include "platform/system/system.h"
#include "platform/system/root.h"
#include "platform/system/system_state.h"

namespace {

const wchar_t kBrowser[] = L"iexplore.exe";

// Application names compare without regard to ASCII case, as on the handheld.
bool SameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i] >= L'A' && a[i] <= L'Z' ? a[i] - L'A' + L'a' : a[i];
        wchar_t y = b[i] >= L'A' && b[i] <= L'Z' ? b[i] - L'A' + L'a' : b[i];
        if (x != y) return false;
    }
    return true;
}

// The page's device path: the whole command line, without quotes around it.
std::wstring PagePath(const std::wstring& commandLine) {
    if (commandLine.size() >= 2 && commandLine.front() == L'"' && commandLine.back() == L'"') {
        return commandLine.substr(1, commandLine.size() - 2);
    }
    return commandLine;
}

bool MayLaunch() { return getenv("KEZA_NO_BROWSER") == nullptr && device::RealTimeClock(); }

}  // namespace

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPVOID /*processAttributes*/,
                    LPVOID /*threadAttributes*/, BOOL /*inheritHandles*/, DWORD /*creationFlags*/,
                    LPVOID /*environment*/, LPCWSTR /*currentDirectory*/, STARTUPINFOW* /*startupInfo*/,
                    PROCESS_INFORMATION* processInformation) {
    const std::wstring name = application != nullptr ? application : L"";
    const std::wstring line = commandLine != nullptr ? commandLine : L"";
    device::RecordProcess(name, line);

    std::string hostPath;
    if (!SameName(name, kBrowser) || !device::HostPath(PagePath(line), hostPath)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    static DWORD nextId = 0x100;
    DWORD processId = ++nextId;
    if (MayLaunch()) {
        const long child = device::OpenInBrowser(hostPath);
        if (child == 0) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        processId = static_cast<DWORD>(child);
    }
    if (processInformation != nullptr) {
        processInformation->hProcess = device::MakePseudoHandle();
        processInformation->hThread = device::MakePseudoHandle();
        processInformation->dwProcessId = processId;
        processInformation->dwThreadId = ++nextId;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
