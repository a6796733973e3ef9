// The number options and both sources. Numbers run 0..4294967295, the range of the
// game's seed; a count may take in every one of them.
#include "tools/sources.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>

#include "host/text/numbers.h"

namespace keza_tool {

namespace {

// Held as long long, not as a 32-bit type, so that kLastNumber + 1 is 4294967296 and does not wrap
// to 0; TakeCount passes that sum as its upper bound.
constexpr long long kLastNumber = UINT_MAX;
// The clock's seed stays below this, as the game's own does.
constexpr uint32_t kClockSeeds = 2000000000u;

// Like the other Take functions here, returns "" once the value is stored in choice, else the text
// of the usage error.
std::string TakeLevel(const std::string& value, NumberChoice& choice) {
    if (host::ParseNumber(value, 0, 1, choice.level)) return "";
    return "--level must be 0 or 1";
}

std::string TakeCount(const std::string& value, NumberChoice& choice) {
    // The flag is what lets CheckNumbers tell an explicit --count 1 from the default count of 1.
    choice.counted = true;
    if (host::ParseNumber(value, 0, kLastNumber + 1, choice.count)) return "";
    return "--count must be a whole number from 0 to 4294967296";
}

// Shared by --seed and --number, so the caller passes the option's name for the error text.
std::string TakeFirst(const char* name, const std::string& value, long long& number) {
    if (host::ParseNumber(value, 0, kLastNumber, number)) return "";
    return std::string(name) + " must be a whole number from 0 to 4294967295";
}

// What the game's seed would be now: its device clock starts at the host's
// milliseconds, as a 32-bit tick count.
long long ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The cast keeps the low 32 bits of the milliseconds and the remainder then bounds them: low
    // bits of 3000000000 give the seed 1000000000.
    return static_cast<uint32_t>(ms) % kClockSeeds;
}

}  // namespace

// The handlers hold choice by reference, so it must outlive the returned specs.
std::vector<OptionSpec> NumberOptionSpecs(NumberChoice& choice) {
    return {
        {"--level", true, [&choice](const std::string& v) { return TakeLevel(v, choice); }},
        {"--count", true, [&choice](const std::string& v) { return TakeCount(v, choice); }},
        {"--seed", true,
         [&choice](const std::string& v) {
             // A flag is needed because 0 is a valid seed and cannot mean "not given".
             choice.seeded = true;
             return TakeFirst("--seed", v, choice.seed);
         }},
        {"--number", true,
         [&choice](const std::string& v) {
             // The number goes into the same field as --seed; CheckNumbers refuses the two
             // together, so neither silently overwrites the other.
             choice.numbered = true;
             return TakeFirst("--number", v, choice.seed);
         }},
    };
}

std::string CheckNumbers(const NumberChoice& choice) {
    if (choice.numbered && (choice.seeded || choice.counted)) {
        return "--number names one puzzle and takes no --seed or --count";
    }
    // A count of 0 has no last number and is let through. Seed 4294967295 with count 1 ends
    // exactly at the limit, while count 2 would end at 4294967296 and is refused.
    if (choice.seeded && choice.count > 0 && choice.seed + choice.count - 1 > kLastNumber) {
        return "--seed S --count N must keep S+N-1 within 4294967295";
    }
    return "";
}

NumberRange ChosenNumbers(const NumberChoice& choice) {
    NumberRange range;
    range.level = static_cast<int>(choice.level);
    range.first = choice.seeded || choice.numbered ? choice.seed : ClockSeed();
    range.count = choice.numbered ? 1 : choice.count;
    return range;
}

Source::Take NumberSource::Next(std::string& request, bool& work) {
    // An empty range has next_ equal to end_, so the first call already returns End.
    if (next_ >= end_) return Take::End;
    request = std::to_string(next_++);
    work = true;
    return Take::Item;
}

// Must be called only after Next has returned an item whose info is still queued, since front() on
// an empty deque is undefined.
LineInfo LineSource::TakeInfo() {
    const LineInfo info = infos_.front();
    infos_.pop_front();
    return info;
}

// Needs nextFile_ to be within files_. On failure reader_ stays empty, and Next then reports the
// file through Without.
bool LineSource::Open() {
    const std::string& file = files_[nextFile_];
    const int fd = file == "-" ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    lineNumber_ = 0;
    if (fd >= 0) reader_.emplace(fd);
    return fd >= 0;
}

void LineSource::Close() {
    if (!reader_) return;
    // Standard input is descriptor 0 and was not opened here, so it is left open. The descriptor
    // is read before reset() destroys the reader.
    if (reader_->Fd() > STDIN_FILENO) close(reader_->Fd());
    reader_.reset();
}

// An item without work: the file's next line (too long to read) or the file itself.
Source::Take LineSource::Without(LineInfo::Kind kind, bool& work) {
    const bool wholeFile = kind == LineInfo::Kind::Unreadable;
    infos_.push_back({files_[nextFile_], wholeFile ? 0 : ++lineNumber_, kind});
    // Moving on is what stops the next call from opening the same file again and reporting it
    // forever. After a long line the reader stays open and reading goes on in the same file.
    if (wholeFile) {
        Close();
        ++nextFile_;
    }
    work = false;
    return Take::Item;
}

// Each item returned, with or without work, has pushed one LineInfo, which keeps TakeInfo in step
// with the items. The loop runs on past blank lines and file ends, which yield no item.
Source::Take LineSource::Next(std::string& request, bool& work) {
    for (;;) {
        if (!reader_) {
            if (nextFile_ >= files_.size()) return Take::End;
            if (!Open()) return Without(LineInfo::Kind::Unreadable, work);
        }
        std::string line;
        switch (reader_->Next(line)) {
            case host::LineReader::Take::Line:
                break;
            case host::LineReader::Take::TooLong:
                return Without(LineInfo::Kind::TooLong, work);
            case host::LineReader::Take::Wait:
                return Take::Wait;
            case host::LineReader::Take::Failed:
                return Without(LineInfo::Kind::Unreadable, work);
            case host::LineReader::Take::End:
                Close();
                ++nextFile_;
                continue;
        }
        ++lineNumber_;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        infos_.push_back({files_[nextFile_], lineNumber_, LineInfo::Kind::Puzzle});
        request.swap(line);
        work = true;
        return Take::Item;
    }
}

}  // namespace keza_tool
