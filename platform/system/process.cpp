// Starting programs. The device knows one: "iexplore.exe", whose command line names a
// page by its device path. On a real-time device the page opens in the host's browser:
// the first entry of $BROWSER (a colon-separated list; its words split at blanks, "%s"
// standing for the page and "%%" for "%", the page appended when no word holds "%s"),
// else xdg-open. The host path is always one argument, never seen by a shell, and
// nobody waits for the browser. Headless and test devices (a manual clock) and
// KEZA_NO_BROWSER record the call and start nothing.
#include <algorithm>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

extern char** environ;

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

// One word of $BROWSER with "%s" and "%%" replaced; found tells whether it held "%s".
std::string ExpandWord(const std::string& word, const std::string& hostPath, bool& found) {
    std::string result;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
            result += hostPath;
            found = true;
            ++i;
        } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
            result += '%';
            ++i;
        } else {
            result += word[i];
        }
    }
    return result;
}

// The browser's program and arguments: the first non-empty entry of $BROWSER, or
// xdg-open with the page.
std::vector<std::string> BrowserCommand(const std::string& hostPath) {
    std::string entry;
    if (const char* browsers = getenv("BROWSER")) {
        const std::string list = browsers;
        for (size_t start = 0; start <= list.size() && entry.empty();) {
            const size_t colon = std::min(list.find(':', start), list.size());
            entry = list.substr(start, colon - start);
            if (entry.find_first_not_of(" \t") == std::string::npos) entry.clear();
            start = colon + 1;
        }
    }
    if (entry.empty()) return {"xdg-open", hostPath};
    std::vector<std::string> words;
    bool found = false;
    for (size_t start = entry.find_first_not_of(" \t"); start != std::string::npos;
         start = entry.find_first_not_of(" \t", start)) {
        const size_t end = std::min(entry.find_first_of(" \t", start), entry.size());
        words.push_back(ExpandWord(entry.substr(start, end - start), hostPath, found));
        start = end;
    }
    if (!found) words.push_back(hostPath);
    return words;
}

// Returns the browser's pid, or 0 when none was started (no such program).
pid_t OpenInBrowser(const std::string& hostPath) {
    std::vector<std::string> words = BrowserCommand(hostPath);
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return 0;
    // Nobody waits for the browser; this thread collects its exit so it leaves no zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return child;
}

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
        const pid_t child = OpenInBrowser(hostPath);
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
