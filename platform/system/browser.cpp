// The host's browser, for the pages the device opens: the first entry of $BROWSER (a
// colon-separated list; its words split at blanks, "%s" standing for the page and "%%"
// for "%", the page appended when no word holds "%s"), else xdg-open. The host path is
// always one argument, never seen by a shell, and nobody waits for the browser.
#include <algorithm>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/system/system_state.h"

extern char** environ;

namespace device {

namespace {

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

}  // namespace

long OpenInBrowser(const std::string& hostPath) {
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

}  // namespace device
