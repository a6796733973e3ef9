// Where keza-puzzles' puzzles come from, as batch sources (tools/batch.h): the numbers
// of a level (--level, --seed S --count N or --number K), or the lines of input files.
// A puzzle number k of a level is the game's first new game of that level after its
// random generator is seeded with k.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/text/line_reader.h"
#include "tools/batch.h"
#include "tools/options.h"

namespace keza_tool {

// ---- numbers of a level ----

// The number options as given.
struct NumberChoice {
    long long level = 0;
    long long seed = 0;
    long long count = 1;
    bool seeded = false;
    bool counted = false;
    bool numbered = false;
};
std::vector<OptionSpec> NumberOptionSpecs(NumberChoice& choice);
// After every option is read: "" when they go together, else the usage error.
std::string CheckNumbers(const NumberChoice& choice);

// The numbers first to first+count-1 of a level.
struct NumberRange {
    int level = 0;
    long long first = 0;
    long long count = 0;
};
// Without --seed or --number the first number comes from the clock, as the game's
// own seed does.
NumberRange ChosenNumbers(const NumberChoice& choice);

// Each number of the range as a request, in order.
class NumberSource : public Source {
public:
    explicit NumberSource(const NumberRange& range)
        : next_(range.first), end_(range.first + range.count) {}
    Take Next(std::string& request, bool& work) override;

private:
    long long next_;
    long long end_;  // one past the last
};

// ---- lines of input ----

// Where a line request came from, and what it is.
struct LineInfo {
    enum class Kind {
        Puzzle,      // a line to solve
        TooLong,     // a line longer than host::kMaxLineLength bytes, skipped unread
        Unreadable,  // the file could not be opened or read: no line
    };
    std::string file;  // "-" for standard input
    long line = 0;
    Kind kind = Kind::Puzzle;
};

// The lines of the files in turn ("-" is standard input), read as they arrive so that
// the batch can wait for input without holding back results; lines of nothing but
// white space are counted and skipped. Only puzzle lines are work; a line too long to
// read and a file that cannot be read are items without work, in their place.
class LineSource : public Source {
public:
    explicit LineSource(std::vector<std::string> files) : files_(std::move(files)) {}
    ~LineSource() override { Close(); }
    Take Next(std::string& request, bool& work) override;
    int WaitFd() const override { return reader_ ? reader_->Fd() : -1; }
    void Fill() override { reader_->Fill(); }

    // Where the oldest item not yet taken came from; items are taken in order.
    LineInfo TakeInfo();

private:
    bool Open();
    void Close();
    Take Without(LineInfo::Kind kind, bool& work);

    std::vector<std::string> files_;
    size_t nextFile_ = 0;
    std::optional<host::LineReader> reader_;  // of the file being read
    long lineNumber_ = 0;
    std::deque<LineInfo> infos_;
};
}  // namespace keza_tool
