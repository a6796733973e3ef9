// Lines read from a file descriptor or given as text, for every reader of lines from
// outside: the puzzle tool's input, its workers' sockets and the automation script.
// Each byte is looked at once, however long its line, and a line longer than the
// reader's limit is not held: it is reported as too long once, its bytes up to its
// line feed are skipped, and reading goes on with the next line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// The longest line (bytes before its line feed) a reader passes on by default.
constexpr size_t kMaxLineLength = 1 << 20;

class LineReader {
public:
    enum class Take {
        Line,     // line holds the next line, without its line feed
        TooLong,  // the next line is longer than the limit; it is skipped
        Wait,     // no whole line is in hand: Fill (or Feed) first
        End,      // no more lines; a last line without a line feed came before
        Failed,   // a read failed; the whole lines before it came first
    };

    // fd < 0: the text comes through Feed and FeedEnd only.
    explicit LineReader(int fd = -1, size_t limit = kMaxLineLength);

    Take Next(std::string& line);
    // Next, reading whenever a read is needed (so blocking as the descriptor does).
    Take NextReading(std::string& line);

    // One read from the descriptor into the reader (a non-blocking descriptor with
    // nothing to read gives nothing).
    void Fill();
    void Feed(std::string_view bytes);
    void FeedEnd();

    int Fd() const { return fd_; }

private:
    // Drops the bytes taken, so that what is held starts with the line being read.
    void Compact();

    int fd_;
    size_t limit_;
    std::string held_;
    size_t start_ = 0;    // where the line being read begins in held_
    size_t scanned_ = 0;  // held_ before this holds no line feed past start_
    bool skipping_ = false;  // inside a line already reported as too long
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace host
