// How keza-puzzles ends, run as a user would: it needs no temporary folder (so no
// TMPDIR can stop it and no signal can leave one behind), its workers end with it, a
// reader that goes away or a full disk ends it at once with status 1, a line too long
// to read is one bad line, and every error line stays one line of printable ASCII.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using tool_test::Lines;
using tool_test::ToolRun;
using tool_test::ToolTest;

constexpr const char* kEasy =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
constexpr const char* kEasySolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
// A batch far too long to finish within any test: a run must end by itself early.
constexpr const char* kEndless = "generate --level 1 --count 100000000 --quiet";
// A run still going after this long has not ended "at once".
constexpr const char* kGuard = "timeout 60 ";

bool PrintableAscii(const std::string& line) {
    for (const char c : line) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

TEST_F(ToolTest, NoTemporaryFolderIsNeededWhateverTmpdirIs) {
    const ToolRun expected = Shell("$TOOL generate --seed 5 --count 3 --jobs 2 && echo " +
                                   std::string(kEasy) + " | $TOOL solve");
    ASSERT_EQ(expected.status, 0) << expected.err;
    std::ofstream(folder / "plain") << "x";
    const std::vector<std::string> tmpdirs = {"", "/no/such/folder", (folder / "plain").string(),
                                              "relative/tmp"};
    for (const std::string& tmpdir : tmpdirs) {
        const ToolRun run = Shell("export TMPDIR='" + tmpdir + "'; $TOOL generate --seed 5 --count 3 --jobs 2 && echo " +
                                  std::string(kEasy) + " | $TOOL solve");
        EXPECT_EQ(run.status, 0) << "TMPDIR=" << tmpdir << ": " << run.err;
        EXPECT_EQ(run.out, expected.out) << "TMPDIR=" << tmpdir;
        EXPECT_EQ(run.err, "") << "TMPDIR=" << tmpdir;
    }
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
    EXPECT_FALSE(fs::exists(folder / "relative"));
}

TEST_F(ToolTest, ASignalLeavesNothingBehindAndEndsTheWorkers) {
    for (const std::string signal : {"TERM", "HUP", "KILL"}) {
        // The workers share the tool's standard output: cat ends once every one of them
        // has ended too.
        const std::string pid = "pid-" + signal;
        const std::string out = "out-" + signal;
        const ToolRun run = Shell("( sh -c 'echo $$ > " + pid + "; exec $TOOL " + kEndless +
                                      " --jobs 3' | cat > " + out + " ) & reader=$!; while [ ! -s " +
                                      out + " ]; do sleep 0.05; done; kill -" + signal + " $(cat " +
                                      pid + "); " + kGuard +
                                      "sh -c \"while kill -0 $reader 2>/dev/null; do sleep 0.05; done\"",
                                  "signal-" + signal);
        EXPECT_EQ(run.status, 0) << signal << ": the tool's workers did not end: " << run.err;
        EXPECT_TRUE(fs::is_empty(folder / "tmp")) << signal;
    }
}

TEST_F(ToolTest, AReaderThatGoesAwayEndsTheRunAtOnceWithoutAMessage) {
    for (const char* jobs : {"1", "3"}) {
        // With SIGPIPE ignored the tool sees EPIPE on its writes instead of being ended.
        const ToolRun run = Shell(std::string("trap '' PIPE; { ") + kGuard + "$TOOL " + kEndless +
                                      " --jobs " + jobs + "; echo $? > status; } | head -1",
                                  std::string("pipe-") + jobs);
        EXPECT_EQ(Lines(run.out).size(), 1u) << jobs;
        EXPECT_EQ(tool_test::ReadFile(folder / "status"), "1\n") << jobs << " jobs";
        EXPECT_EQ(run.err, "") << jobs;
    }
}

TEST_F(ToolTest, AFullDiskEndsTheRunWithStatusOneAndOneLine) {
    const std::vector<std::string> commands = {std::string(kEndless) + " --jobs 1",
                                               std::string(kEndless) + " --jobs 3",
                                               "solve --jobs 2 --format json"};
    for (const std::string& command : commands) {
        const ToolRun run = Shell(std::string("yes ") + kEasy + " | " + kGuard + "$TOOL " + command +
                                  " > /dev/full");
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.err, "keza-puzzles: cannot write the output: No space left on device\n") << command;
    }
}

TEST_F(ToolTest, ALineTooLongToReadIsOneBadLineAndReadingGoesOn) {
    const std::string tooLong(3 << 20, '1');
    const std::string input = std::string(kEasy) + "\n" + tooLong + "\n" + std::string(1 << 20, '.') +
                              "\n" + kEasy;  // the last line without its line feed
    const std::string errors =
        "error: line 2: the line is longer than 1048576 bytes\n"
        "error: line 3: expected 81 cells, found 1048576\n";
    for (const char* jobs : {"1", "2"}) {
        const ToolRun run = Tool(std::string("solve --jobs ") + jobs, input, std::string("long-") + jobs);
        EXPECT_EQ(run.status, 1) << jobs;
        EXPECT_EQ(run.out, std::string(kEasySolution) + "\n" + kEasySolution + "\n") << jobs;
        EXPECT_EQ(run.err, errors) << jobs;
    }
    const ToolRun json = Tool("solve --format json", input, "long-json");
    const std::vector<std::string> records = Lines(json.out);
    ASSERT_EQ(records.size(), 4u);
    const nlohmann::json bad = nlohmann::json::parse(records[1]);
    EXPECT_EQ(bad.at("line"), 2);
    EXPECT_EQ(bad.at("status"), "bad line");
    EXPECT_EQ(bad.at("error"), "the line is longer than 1048576 bytes");
}

TEST_F(ToolTest, EveryErrorLineIsOneLineOfPrintableAscii) {
    std::string input;
    for (const std::string& bad : {std::string("\0", 1), std::string("\x1b"), std::string("\xe6"),
                                   std::string("\r")}) {
        input += std::string(kEasy).replace(40, 1, bad) + "\n";
    }
    const ToolRun run = Tool("solve", input + kEasy + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string(kEasySolution) + "\n");
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 4u) << run.err;
    EXPECT_EQ(errors[0], "error: line 1: cell 41 is '\\x00', not a digit or '.'");
    EXPECT_EQ(errors[1], "error: line 2: cell 41 is '\\x1B', not a digit or '.'");
    EXPECT_EQ(errors[2], "error: line 3: cell 41 is '\\xE6', not a digit or '.'");
    // A carriage return ends the puzzle's word, as white space does.
    EXPECT_EQ(errors[3], "error: line 4: expected 81 cells, found 40");

    // Words of the command line: a file name, an option, a command.
    const struct {
        const char* arguments;
        const char* error;
    } words[] = {
        {"solve \"$(printf 'no\\nsuch\\033')\"", "error: cannot read no\\x0Asuch\\x1B"},
        {"generate \"$(printf -- '--x\\001')\"",
         "keza-puzzles: unknown option '--x\\x01' for generate (see keza-puzzles --help)"},
        {"\"$(printf 'gen\\tx')\"", "keza-puzzles: unknown command 'gen\\x09x' (see keza-puzzles --help)"},
    };
    for (const auto& word : words) {
        const ToolRun refused = Tool(word.arguments);
        EXPECT_EQ(refused.err, std::string(word.error) + "\n") << word.arguments;
        for (const std::string& line : Lines(refused.err)) EXPECT_TRUE(PrintableAscii(line)) << line;
    }
}

}  // namespace
