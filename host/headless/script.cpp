// The script runner. A line is a command word and its arguments, separated by blanks;
// "#" at the start of a word begins a comment. Device lines set up the profile, start
// makes the device and runs the game, every later line drives it. Paths of screenshot
// and dump (host paths) are the rest of the line, so they may hold blanks. A line
// longer than host::kMaxLineLength bytes is malformed; a message quoting a line writes
// its bytes outside printable ASCII as \xNN.
// After every line that reaches the game: a box or file dialog waiting without an
// answer ends the run with status 3, and a game that has ended ends it with the game's
// status.
#include "host/headless/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/device_io.h"
#include "host/headless/dump.h"
#include "host/start.h"
#include "host/text/line_reader.h"
#include "host/text/printable.h"
#include "host/values.h"
#include "platform/control.h"
#include "platform/device.h"

namespace host {

namespace {

constexpr int kGoOn = -1;  // a handler's result when the run continues
constexpr long long kMaxDword = 0xFFFFFFFFLL;
// A box's deadline is compared with the clock by their wrapping difference, which
// orders times up to 2^31 - 1 ms (24.8 days) apart; a wait may be any 32-bit length.
constexpr long long kMaxBoxDelay = 0x7FFFFFFFLL;
constexpr const char* kHostTicks = "host";
constexpr long long kMaxCommandId = 0xFFFF;
constexpr long long kMaxVirtualKey = 0xFF;
constexpr long long kMinDpi = 1;
constexpr long long kMaxDpi = 4800;
constexpr size_t kMaxExeNameLength = 255;

struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> words;  // the arguments
    std::string rest;                // everything after the command word, trimmed
};

struct PendingAnswer {
    int answer;
    DWORD afterMs;
};

struct PendingChoice {
    bool cancel;
    std::wstring path;
};

struct Run {
    device::Profile profile;
    device::Program program;
    bool started = false;
    std::vector<PendingAnswer> answers;  // queued before start, given to the device at start
    std::vector<PendingChoice> choices;  // the same for the file dialogs
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The line without its comment and line end.
std::string Content(std::string text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && (i == 0 || IsBlank(text[i - 1]))) return text.substr(0, i);
    }
    return text;
}

Line Split(int number, const std::string& text) {
    Line line;
    line.number = number;
    const std::string content = Trim(Content(text));
    size_t at = 0;
    while (at < content.size()) {
        while (at < content.size() && IsBlank(content[at])) ++at;
        size_t end = at;
        while (end < content.size() && !IsBlank(content[end])) ++end;
        if (end > at) {
            if (line.command.empty()) {
                line.command = content.substr(at, end - at);
                line.rest = Trim(content.substr(end));
            } else {
                line.words.push_back(content.substr(at, end - at));
            }
        }
        at = end;
    }
    return line;
}

int Fail(const Line& line, int status, const std::string& message) {
    std::fprintf(stderr, "keza: line %d: %s\n", line.number, Printable(message).c_str());
    return status;
}

int Malformed(const Line& line, const std::string& message) {
    return Fail(line, kStatusMalformed, message);
}

bool WordCount(const Line& line, size_t least, size_t most) {
    return line.words.size() >= least && line.words.size() <= most;
}

void QueueChoice(const PendingChoice& choice) {
    if (choice.cancel) {
        device::QueueFileCancel();
    } else {
        device::QueueFileChoice(choice.path);
    }
}

// What the game left behind after a line: a box that waits for an answer nobody
// queued, or its end.
int Settle(const Line& line) {
    if (device::FileDialogWaiting()) {
        const device::FileDialogView dialog = device::CurrentFileDialog();
        std::string why;
        if (!dialog.notice.empty()) why = " (the name was refused: " + device::ToUtf8(dialog.notice) + ")";
        std::fprintf(stderr, "keza: line %d: a file dialog (%s) was waiting with no answer queued%s:\n%s\n%s\n",
                     line.number, dialog.save ? "save" : "open", why.c_str(),
                     device::ToUtf8(dialog.folder).c_str(), device::ToUtf8(dialog.name).c_str());
        device::Stop();
        return kStatusBoxWaiting;
    }
    if (device::BoxWaiting()) {
        std::fprintf(stderr, "keza: line %d: a message box opened with no answer queued:\n%s\n",
                     line.number, device::ToUtf8(OpenBoxText()).c_str());
        device::Stop();
        return kStatusBoxWaiting;
    }
    if (device::Exited()) return device::ExitCode();
    return kGoOn;
}

// ---- device set-up ----

bool SetProfileKey(Run& run, const std::string& key, const std::string& value) {
    device::Profile& p = run.profile;
    long long number = 0;
    if (key == "screen") return ParseScreen(value, p.width, p.height);
    if (key == "locale") return ParseLocale(value, p.locale);
    if (key == "dpi") {
        if (!ParseNumber(value, kMinDpi, kMaxDpi, number)) return false;
        p.dpi = static_cast<int>(number);
        return true;
    }
    if (key == "ticks") {
        // "host": the host machine's time since boot when the device starts.
        p.hostTicks = value == kHostTicks;
        if (p.hostTicks) return true;
        if (!ParseNumber(value, 0, kMaxDword, number)) return false;
        p.ticks = static_cast<DWORD>(number);
        return true;
    }
    if (key == "time") {
        if (!ParseTime(value, p.time)) return false;
        p.hasTime = true;
        return true;
    }
    if (key == "root") {
        if (value.empty()) return false;
        p.root = value;
        return true;
    }
    if (key == "exe") {
        if (value.empty() || value.size() > kMaxExeNameLength) return false;
        for (unsigned char c : value) {
            if (c < 0x20 || c == '\\' || c == '/' || c == 0x7F) return false;
        }
        p.exeName = value;
        return true;
    }
    return false;
}

int DeviceLine(Run& run, const Line& line) {
    if (run.started) return Malformed(line, "device lines come before start");
    for (const std::string& word : line.words) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return Malformed(line, "expected key=value, got \"" + word + "\"");
        const std::string key = word.substr(0, equals);
        if (!SetProfileKey(run, key, word.substr(equals + 1))) {
            return Malformed(line, "bad device setting \"" + word + "\"");
        }
    }
    return kGoOn;
}

int StartLine(Run& run, const Line& line) {
    if (!line.words.empty()) return Malformed(line, "start takes no arguments");
    if (run.started) return Malformed(line, "the game is started once");
    // A root that cannot be made would let the game run with nowhere to keep its files.
    if (std::string reason; !MakeRootFolder(run.profile, reason)) return Malformed(line, reason);
    // One program, one root: without the root's lock the game does not run at all; on a
    // root in use it runs only to bring the other program's window forward, which it
    // does at its start, and the run ends there.
    device::RootStatus root = device::RootStatus::Held;
    const bool started = StartGame(run.profile, run.program, [&run, &root] {
        root = device::CurrentRootStatus();
        if (root == device::RootStatus::Unusable) return false;
        // The answers queued before start are the new device's.
        for (const PendingAnswer& pending : run.answers) device::QueueAnswer(pending.answer, pending.afterMs);
        run.answers.clear();
        for (const PendingChoice& pending : run.choices) QueueChoice(pending);
        run.choices.clear();
        run.started = true;
        return true;
    });
    if (!started) return Fail(line, kStatusRootNotHeld, RootNotHeldReason());
    if (root == device::RootStatus::InUse) {
        device::Stop();
        return Fail(line, kStatusRootNotHeld, RootNotHeldReason());
    }
    return Settle(line);
}

// ---- input ----

int TapLine(Run&, const Line& line) {
    long long x = 0;
    long long y = 0;
    if (!WordCount(line, 2, 2) || !ParseNumber(line.words[0], 0, device::ScreenWidth() - 1, x) ||
        !ParseNumber(line.words[1], 0, device::ScreenHeight() - 1, y)) {
        return Malformed(line, "expected tap X Y on the " + std::to_string(device::ScreenWidth()) + "x" +
                                   std::to_string(device::ScreenHeight()) + " screen");
    }
    device::Tap(static_cast<int>(x), static_cast<int>(y));
    return Settle(line);
}

int KeyLine(Run&, const Line& line) {
    long long vk = 0;
    long long data = 0;
    if (!WordCount(line, 1, 2) || !ParseNumber(line.words[0], 1, kMaxVirtualKey, vk) ||
        (line.words.size() == 2 && !ParseNumber(line.words[1], 0, kMaxDword, data))) {
        return Malformed(line, "expected key VK [LPARAM], VK 1..255");
    }
    const UINT code = static_cast<UINT>(vk);
    const LPARAM lParam = line.words.size() == 2 ? static_cast<LPARAM>(static_cast<DWORD>(data))
                                                 : device::KeyData(code);
    device::Key(code, lParam);
    return Settle(line);
}

int SoftKeyLine(Run&, const Line& line) {
    if (!WordCount(line, 1, 1) || (line.words[0] != "left" && line.words[0] != "right")) {
        return Malformed(line, "expected softkey left|right");
    }
    if (device::SoftKeyLabels().empty()) return Malformed(line, "softkey: there is no menu bar");
    device::SoftKey(line.words[0] == "right");
    return Settle(line);
}

// Why the menu item cannot be chosen, as far as the menu shows it.
std::string Unchoosable(UINT id) {
    const std::string item = "menu " + std::to_string(id) + " cannot be chosen: ";
    if (device::SoftKeyLabels().empty()) return item + "there is no menu bar";
    for (const device::MenuItemRecord& record : device::MenuItems()) {
        if (record.id != id || id == 0) continue;  // 0 marks submenus' own items, which have no command
        if (record.grayed) return item + "the item is greyed";
        return item + "the item or the way to it is disabled";
    }
    return item + "the menu has no such item";
}

int MenuLine(Run&, const Line& line) {
    long long id = 0;
    if (!WordCount(line, 1, 1) || !ParseNumber(line.words[0], 0, kMaxCommandId, id)) {
        return Malformed(line, "expected menu ID");
    }
    const UINT command = static_cast<UINT>(id);
    if (!device::ChooseMenuItem(command)) return Malformed(line, Unchoosable(command));
    return Settle(line);
}

int CommandLine(Run&, const Line& line) {
    long long id = 0;
    if (!WordCount(line, 1, 1) || !ParseNumber(line.words[0], 0, kMaxCommandId, id)) {
        return Malformed(line, "expected command ID, ID 0..65535");
    }
    device::Command(static_cast<UINT>(id));
    return Settle(line);
}

int AnswerLine(Run& run, const Line& line) {
    static const struct {
        const char* word;
        int answer;
    } kAnswers[] = {{"ok", IDOK}, {"yes", IDYES}, {"no", IDNO}};
    const std::string usage = "expected answer ok|yes|no [after=MS], MS 0.." + std::to_string(kMaxBoxDelay);
    if (!WordCount(line, 1, 2)) return Malformed(line, usage);
    int answer = 0;
    for (const auto& known : kAnswers) {
        if (line.words[0] == known.word) answer = known.answer;
    }
    long long after = 0;
    if (line.words.size() == 2) {
        const std::string& word = line.words[1];
        if (word.rfind("after=", 0) != 0 || !ParseNumber(word.substr(6), 0, kMaxBoxDelay, after)) {
            return Malformed(line, usage);
        }
    }
    if (answer == 0) return Malformed(line, usage);
    if (!run.started) {
        run.answers.push_back({answer, static_cast<DWORD>(after)});
        return kGoOn;
    }
    device::QueueAnswer(answer, static_cast<DWORD>(after));
    return Settle(line);
}

// The path is the rest of the line (it may hold blanks), taken as if typed into the
// dialog's name field: a full device path, or a name in the folder the dialog shows.
int ChooseLine(Run& run, const Line& line) {
    if (line.rest.empty()) return Malformed(line, "expected choose PATH|cancel");
    const PendingChoice choice{line.rest == "cancel", line.rest == "cancel" ? L"" : device::FromUtf8(line.rest)};
    if (!run.started) {
        run.choices.push_back(choice);
        return kGoOn;
    }
    QueueChoice(choice);
    return Settle(line);
}

int WaitLine(Run&, const Line& line) {
    long long ms = 0;
    if (!WordCount(line, 1, 1) || !ParseNumber(line.words[0], 0, kMaxDword, ms)) {
        return Malformed(line, "expected wait MS, MS 0.." + std::to_string(kMaxDword));
    }
    device::Advance(static_cast<DWORD>(ms));
    return Settle(line);
}

int RotateLine(Run&, const Line& line) {
    if (!line.words.empty()) return Malformed(line, "rotate takes no arguments");
    device::Rotate();
    return Settle(line);
}

// ---- output ----

int ScreenshotLine(Run&, const Line& line) {
    if (line.rest.empty()) return Malformed(line, "expected screenshot FILE");
    if (!device::SaveScreenPng(line.rest)) return Fail(line, kStatusFailed, "cannot write " + line.rest);
    return kGoOn;
}

int DumpLine(Run&, const Line& line) {
    if (line.rest.empty()) return Malformed(line, "expected dump FILE");
    if (!WriteDump(line.rest)) return Fail(line, kStatusFailed, "cannot write " + line.rest);
    return kGoOn;
}

struct Command {
    const char* name;
    int (*run)(Run&, const Line&);
    bool needsGame;  // only after start
};

constexpr Command kCommands[] = {
    {"device", DeviceLine, false},   {"start", StartLine, false},
    {"tap", TapLine, true},          {"key", KeyLine, true},
    {"softkey", SoftKeyLine, true},  {"menu", MenuLine, true},
    {"command", CommandLine, true},  {"answer", AnswerLine, false},
    {"choose", ChooseLine, false},   {"wait", WaitLine, true},
    {"rotate", RotateLine, true},    {"screenshot", ScreenshotLine, true},
    {"dump", DumpLine, true},
};

int RunLine(Run& run, const Line& line) {
    for (const Command& command : kCommands) {
        if (line.command != command.name) continue;
        if (command.needsGame && !run.started) return Malformed(line, line.command + " comes after start");
        return command.run(run, line);
    }
    return Malformed(line, "unknown command \"" + line.command + "\"");
}

// The next line of the script, or the status to end with when there is none to run.
int NextLine(LineReader& script, int number, Line& line) {
    std::string text;
    switch (script.NextReading(text)) {
        case LineReader::Take::Line:
            line = Split(number, text);
            return kGoOn;
        case LineReader::Take::TooLong:
            line.number = number;
            return Malformed(line, "the line is longer than " + std::to_string(kMaxLineLength) + " bytes");
        case LineReader::Take::Failed:
            line.number = number;
            return Malformed(line, "the script cannot be read from here on");
        case LineReader::Take::Wait:
        case LineReader::Take::End:
            break;
    }
    return 0;
}

int RunLines(LineReader& script, const device::Profile& profile, device::Program program) {
    Run run;
    run.profile = profile;
    run.program = std::move(program);
    int status = kGoOn;
    for (int number = 1; status == kGoOn; ++number) {
        Line line;
        status = NextLine(script, number, line);
        if (status != kGoOn || line.command.empty()) continue;
        try {
            status = RunLine(run, line);
        } catch (const std::exception& failure) {
            // What the program thread threw reaches the controller here.
            status = Fail(line, kStatusFailed, std::string("the game failed: ") + failure.what());
        }
    }
    // A game still running is ended where it waits; nothing of it runs afterwards.
    if (run.started) device::Stop();
    return status == kGoOn ? 0 : status;
}

}  // namespace

int RunScript(const std::string& scriptPath, const device::Profile& profile) {
    return RunScript(scriptPath, profile, RunGame);
}

int RunScript(const std::string& scriptPath, const device::Profile& profile, device::Program program) {
    std::error_code error;
    const int fd = open(scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    // A folder opens too, but gives no lines: it is no script.
    if (fd < 0 || std::filesystem::is_directory(scriptPath, error)) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, "keza: cannot read the script %s\n", Printable(scriptPath).c_str());
        return kStatusMalformed;
    }
    LineReader script(fd);
    const int status = RunLines(script, profile, std::move(program));
    close(fd);
    return status;
}

int RunScriptText(const std::string& text, const device::Profile& profile) {
    LineReader script;
    script.Feed(text);
    script.FeedEnd();
    return RunLines(script, profile, RunGame);
}

}  // namespace host
