// A line is cut from what is held as soon as its line feed arrives; the search for a
// line feed resumes where the last one stopped, and the bytes taken are dropped only
// when the reader runs out of whole lines, so every byte is scanned once and moved at
// most once. What is held is at most one line (up to the limit) and one read.
#include "host/text/line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace host {

namespace {

constexpr size_t kReadSize = 1 << 16;

}  // namespace

LineReader::LineReader(int fd, size_t limit) : fd_(fd), limit_(limit) {}

LineReader::Take LineReader::Next(std::string& line) {
    for (;;) {
        const size_t feed = held_.find('\n', scanned_);
        if (feed != std::string::npos) {
            const size_t begin = start_;
            const bool wasSkipping = skipping_;
            start_ = scanned_ = feed + 1;
            skipping_ = false;
            if (wasSkipping) continue;
            if (feed - begin > limit_) return Take::TooLong;
            line.assign(held_, begin, feed - begin);
            return Take::Line;
        }
        scanned_ = held_.size();
        if (!skipping_ && held_.size() - start_ > limit_) {
            skipping_ = true;
            Compact();
            return Take::TooLong;
        }
        if (skipping_) Compact();
        if (failed_) return Take::Failed;
        if (!ended_) {
            Compact();
            return Take::Wait;
        }
        if (skipping_ || start_ == held_.size()) return Take::End;
        line.assign(held_, start_, std::string::npos);
        start_ = scanned_ = held_.size();
        return Take::Line;
    }
}

LineReader::Take LineReader::NextReading(std::string& line) {
    for (;;) {
        const Take take = Next(line);
        if (take != Take::Wait) return take;
        if (fd_ < 0) return Take::Wait;
        Fill();
    }
}

void LineReader::Fill() {
    char chunk[kReadSize];
    for (;;) {
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0) failed_ = true;
        if (n <= 0) {
            ended_ = true;
            return;
        }
        Feed(std::string_view(chunk, static_cast<size_t>(n)));
        return;
    }
}

void LineReader::Feed(std::string_view bytes) { held_.append(bytes); }

void LineReader::FeedEnd() { ended_ = true; }

void LineReader::Compact() {
    if (skipping_) {
        held_.clear();
        start_ = scanned_ = 0;
        return;
    }
    held_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
}

}  // namespace host
