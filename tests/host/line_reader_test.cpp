// The one line reader: the same lines whatever the reads are cut into, long lines
// reported once and skipped without ending the reading, a last line without its line
// feed, reads from a real pipe and a read that fails.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/text/line_reader.h"

namespace {

using host::LineReader;
using Take = LineReader::Take;

constexpr size_t kLimit = 8;

// What a reader gives for the text fed in pieces of the given size: each line as
// itself, a too-long line as "<long>", a failure as "<failed>".
std::vector<std::string> Read(const std::string& text, size_t piece, size_t limit = kLimit) {
    LineReader reader(-1, limit);
    std::vector<std::string> got;
    size_t fed = 0;
    for (;;) {
        std::string line;
        const Take take = reader.Next(line);
        if (take == Take::Line) got.push_back(line);
        if (take == Take::TooLong) got.push_back("<long>");
        if (take == Take::End) return got;
        if (take == Take::Failed) return {"<failed>"};
        if (take != Take::Wait) continue;
        if (fed >= text.size()) {
            reader.FeedEnd();
        } else {
            reader.Feed(std::string_view(text).substr(fed, piece));
            fed += piece;
        }
    }
}

struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(LineReader, GivesTheSameLinesForEveryCutOfTheReads) {
    const Case cases[] = {
        {"empty", "", {}},
        {"one line", "abc\n", {"abc"}},
        {"no last line feed", "abc\ndef", {"abc", "def"}},
        {"empty lines kept", "\n\na\n\n", {"", "", "a", ""}},
        {"carriage returns kept", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"NUL kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"exactly the limit", "12345678\n", {"12345678"}},
        {"one past the limit", "123456789\nok\n", {"<long>", "ok"}},
        {"long last line", "ok\n1234567890123", {"ok", "<long>"}},
        {"long between", "a\n" + std::string(50, 'x') + "\nb\n" + std::string(9, 'y') + "\nc",
         {"a", "<long>", "b", "<long>", "c"}},
        {"long lines in a row", std::string(20, 'x') + "\n" + std::string(20, 'y') + "\n",
         {"<long>", "<long>"}},
    };
    for (const Case& c : cases) {
        for (const size_t piece : {1, 2, 3, 7, 8, 9, 64, 4096}) {
            EXPECT_EQ(Read(c.text, piece), c.lines) << c.name << ", pieces of " << piece;
        }
    }
}

// Reads every line from the descriptor until the end or a failure.
std::vector<std::string> ReadAll(int fd) {
    LineReader reader(fd);
    std::vector<std::string> got;
    std::string line;
    for (Take take; (take = reader.NextReading(line)) != Take::End;) {
        if (take == Take::Failed) {
            got.push_back("<failed>");
            break;
        }
        got.push_back(take == Take::TooLong ? "<long>" : line);
    }
    return got;
}

TEST(LineReader, ReadsAPipeAsItsWriterWritesIt) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string longLine(host::kMaxLineLength + 1, 'x');
    std::thread writer([&] {
        for (const std::string& part : {std::string("first\nsec"), std::string("ond\n"), longLine,
                                        std::string("\nlast")}) {
            ASSERT_EQ(write(ends[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
        }
        close(ends[1]);
    });
    const std::vector<std::string> lines = ReadAll(ends[0]);
    writer.join();
    close(ends[0]);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "<long>", "last"}));
}

TEST(LineReader, AReadThatFailsIsReported) {
    // A folder opens for reading, but every read of it fails.
    const int folder = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    EXPECT_EQ(ReadAll(folder), std::vector<std::string>{"<failed>"});
    close(folder);
}

}  // namespace
