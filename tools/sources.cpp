// The number options and both sources. Numbers run 0..4294967295, the range of the
// game's seed; a count may take in every one of them.
#include "tools/sources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/text/numbers.h"
#include "platform/device.h"

namespace keza_tool {

namespace {

constexpr long long kLastNumber = UINT_MAX;
// The clock's seed stays below this, as the game's own does.
constexpr DWORD kClockSeeds = 2000000000u;
constexpr size_t kReadChunk = 1 << 16;

std::string TakeLevel(const std::string& value, NumberChoice& choice) {
    if (host::ParseNumber(value, 0, 1, choice.level)) return "";
    return "--level must be 0 or 1";
}

std::string TakeCount(const std::string& value, NumberChoice& choice) {
    choice.counted = true;
    if (host::ParseNumber(value, 0, kLastNumber + 1, choice.count)) return "";
    return "--count must be a whole number from 0 to 4294967296";
}

std::string TakeFirst(const char* name, const std::string& value, long long& number) {
    if (host::ParseNumber(value, 0, kLastNumber, number)) return "";
    return std::string(name) + " must be a whole number from 0 to 4294967295";
}

}  // namespace

std::vector<OptionSpec> NumberOptionSpecs(NumberChoice& choice) {
    return {
        {"--level", true, [&choice](const std::string& v) { return TakeLevel(v, choice); }},
        {"--count", true, [&choice](const std::string& v) { return TakeCount(v, choice); }},
        {"--seed", true,
         [&choice](const std::string& v) {
             choice.seeded = true;
             return TakeFirst("--seed", v, choice.seed);
         }},
        {"--number", true,
         [&choice](const std::string& v) {
             choice.numbered = true;
             return TakeFirst("--number", v, choice.seed);
         }},
    };
}

std::string CheckNumbers(const NumberChoice& choice) {
    if (choice.numbered && (choice.seeded || choice.counted)) {
        return "--number names one puzzle and takes no --seed or --count";
    }
    if (choice.seeded && choice.count > 0 && choice.seed + choice.count - 1 > kLastNumber) {
        return "--seed S --count N must keep S+N-1 within 4294967295";
    }
    return "";
}

NumberRange ChosenNumbers(const NumberChoice& choice) {
    NumberRange range;
    range.level = static_cast<int>(choice.level);
    range.first = choice.seeded || choice.numbered ? choice.seed : GetTickCount() % kClockSeeds;
    range.count = choice.numbered ? 1 : choice.count;
    return range;
}

Source::Take NumberSource::Next(std::string& request, bool& work) {
    if (next_ >= end_) return Take::End;
    request = std::to_string(next_++);
    work = true;
    return Take::Item;
}

LineInfo LineSource::TakeInfo() {
    const LineInfo info = infos_.front();
    infos_.pop_front();
    return info;
}

void LineSource::Open() {
    const std::string& file = files_[nextFile_];
    fd_ = file == "-" ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    atEnd_ = failed_ = false;
    inbox_.clear();
    lineNumber_ = 0;
}

void LineSource::Close() {
    if (fd_ > STDIN_FILENO) close(fd_);
    fd_ = -1;
    ++nextFile_;
}

Source::Take LineSource::Unreadable(bool& work) {
    infos_.push_back({files_[nextFile_], 0, true});
    Close();
    work = false;
    return Take::Item;
}

Source::Take LineSource::Next(std::string& request, bool& work) {
    for (;;) {
        if (fd_ < 0) {
            if (nextFile_ >= files_.size()) return Take::End;
            Open();
            if (fd_ < 0) return Unreadable(work);
        }
        const size_t end = inbox_.find('\n');
        std::string line;
        if (end != std::string::npos) {
            line.assign(inbox_, 0, end);
            inbox_.erase(0, end + 1);
        } else if (failed_) {
            return Unreadable(work);
        } else if (!atEnd_) {
            return Take::Wait;
        } else if (!inbox_.empty()) {
            line.swap(inbox_);  // a last line without its line feed
        } else {
            Close();
            continue;
        }
        ++lineNumber_;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        infos_.push_back({files_[nextFile_], lineNumber_, false});
        request.swap(line);
        work = true;
        return Take::Item;
    }
}

void LineSource::Fill() {
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        if (n <= 0) {
            atEnd_ = true;
            return;
        }
        inbox_.append(chunk, static_cast<size_t>(n));
        return;
    }
}

}  // namespace keza_tool
