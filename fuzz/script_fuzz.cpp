// Fuzz target: the automation script, run by the headless host's own runner on a
// fresh device root each time, the game started and driven by its lines.
// The harness keeps the run to its own folder and to a bounded time, and changes
// nothing else: a screenshot or dump line writes "out" in the working folder (the
// device root's), a device line's root= names the fuzzer's root, and a wait (wait MS,
// answer after=MS) longer than kLongestWait is cut to it, since the device takes
// every timer tick of the time asked for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "fuzz/fuzz_device.h"
#include "host/headless/script.h"
#include "host/values.h"

namespace {

constexpr long long kLongestWait = 60000;  // ms of device time in one line
constexpr long long kMaxDword = 0xFFFFFFFFLL;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string CutWait(const std::string& value) {
    long long ms = 0;
    if (host::ParseNumber(value, 0, kMaxDword, ms) && ms > kLongestWait) return std::to_string(kLongestWait);
    return value;
}

// The line as the runner gets it: unchanged unless it names a host path or a long wait.
std::string Confined(const std::string& line) {
    std::vector<std::string> words = Words(line);
    if (words.empty()) return line;
    const std::string& command = words[0];
    if (command == "screenshot" || command == "dump") return words.size() > 1 ? command + " out" : line;
    bool changed = false;
    for (size_t i = 1; i < words.size(); ++i) {
        std::string& word = words[i];
        std::string next = word;
        if (command == "device" && word.rfind("root=", 0) == 0) next = "root=" + fuzz::Root();
        if (command == "wait" && i == 1) next = CutWait(word);
        if (command == "answer" && word.rfind("after=", 0) == 0) next = "after=" + CutWait(word.substr(6));
        changed = changed || next != word;
        word = next;
    }
    if (!changed) return line;
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

void EmptyRoot() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Root(), error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = chdir(fuzz::Root().c_str()) == 0;
    fuzz::Check(ready, "the working folder is the fuzzer's");
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string script;
    for (std::string line; std::getline(input, line);) script += Confined(line) + "\n";
    EmptyRoot();
    keza::ResetBoardState();
    device::Profile profile;
    profile.root = fuzz::Root();
    const int status = host::RunScriptText(script, profile);
    fuzz::Check(status >= 0 && status <= 3, "the run ends with 0, 1, 2 or 3");
    return 0;
}
