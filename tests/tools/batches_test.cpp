// keza-puzzles at scale, run as a user would: game numbers (a puzzle from its level and
// number alone, the same as the game's first game for that seed), every --jobs and
// --chains giving what one job making one number at a time gives, shards joined in
// order giving the whole run, the csv and json formats of both commands, and the
// progress line, shown only on a terminal.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/solver/solver_support.h"
#include "tests/tools/tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using tool_test::Lines;
using tool_test::ReadFile;
using tool_test::ToolRun;
using tool_test::ToolTest;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// Adds one helper for runs that must succeed. Tests that expect status 1, or that look at standard
// error, call Tool or Shell themselves and keep the whole ToolRun.
class BatchTest : public ToolTest {
protected:
    // Checks with EXPECT rather than ASSERT because the function returns a value, and ASSERT
    // compiles only in functions returning void. After a failed run the test therefore goes on
    // with whatever was printed, so callers assert the line count before they index into it.
    std::string Out(const std::string& arguments, const std::string& input = "") {
        const ToolRun run = Tool(arguments, input);
        EXPECT_EQ(run.status, 0) << arguments << "\n" << run.err;
        return run.out;
    }
};

// The cells run row by row, so index 9 is the first cell of the second row. It holds 34 clues and
// 47 open cells; the clue counts expected further down follow from this.
constexpr const char* kEasy =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
constexpr const char* kEasySolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";

// Lines of every kind: puzzles, clashing clues, no solution, bad lines, empty lines.
std::string MixedInput(const std::string& generated) {
    // 81 cells with two 1s side by side in the first row: a well-formed line whose clues break the
    // rules. It must come out as unsolvable, not as a bad line.
    std::string clash = "11" + std::string(79, '.');
    std::string noSolution = kEasy;
    noSolution[0] = '9';  // the 9 does not clash, but leaves no solution
    // With nothing generated, the lines are: 1 the puzzle, 2 empty, 3 the clash, 4 too short, 5 no
    // solution, 6 blanks, 7 a letter in a cell, 8 a full grid. SolveFormatsGiveEachLineAStatus
    // relies on these numbers, so a line added or moved here changes its expected table too.
    return generated + std::string(kEasy) + "\n\n" + clash + "\n" + "12345\n" + noSolution +
           "\n" + "   \n" + std::string(kEasy).replace(3, 1, "x") + "\n" + kEasySolution + "\n";
}

// The batch covers numbers 40 to 45 and the line for number k stands at index k - 40, so number 42
// is batch[2]. Each line must equal the output of --number k and that of --seed k with a count of
// one, which shows that a puzzle does not depend on the ones made before it.
TEST_F(BatchTest, APuzzleComesBackFromItsLevelAndNumberAlone) {
    for (const char* level : {"0", "1"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const std::string common = std::string("generate --solution --level ") + level;
        const std::vector<std::string> batch = Lines(Out(common + " --seed 40 --count 6 --jobs 2"));
        ASSERT_EQ(batch.size(), 6u);
        for (int k = 40; k < 46; ++k) {
            const std::string number = std::to_string(k);
            const std::string one = Out(common + " --number " + number + " --jobs 1");
            EXPECT_EQ(one, batch[k - 40] + "\n") << number;
            EXPECT_EQ(Out(common + " --seed " + number + " --count 1"), one) << number;
        }
    }
    // The highest number is a puzzle like any other.
    EXPECT_EQ(Lines(Out("generate --number 4294967295")).size(), 1u);
}

// Both seeds are below 2000000000, so the remainder leaves them unchanged and the tick count is
// the puzzle number itself. The game plays its start from a script and dumps its board, and the
// dump is compared with what the tool prints.
TEST_F(BatchTest, NumberKIsTheGamesFirstGameAfterSeedK) {
    const std::string keza = std::string(KEZA_BINARY_DIR) + "/keza";
    for (const int seed : {5, 1234567}) {
        const fs::path script = folder / "first.script";
        const fs::path dump = folder / "first.json";
        // The game seeds with GetTickCount() % 2000000000 when its window is created.
        std::ofstream(script) << "device ticks=" << seed << " root=" << (folder / "root").string()
                              << "\nstart\ndump " << dump.string() << "\n";
        // The script was written through a temporary stream, which closes at the end of its
        // statement, so the file is complete before the game reads it.
        const ToolRun game = Shell("'" + keza + "' --headless --script '" + script.string() + "'");
        ASSERT_EQ(game.status, 0) << game.err;
        const Json state = Json::parse(ReadFile(dump));
        // The dump holds each grid as rows; joined in order they give the 81 characters of a
        // printed line, with the givens first, a space, then the answer.
        std::string givens;
        std::string answer;
        for (const Json& row : state["board"]["givens"]) givens += row.get<std::string>();
        for (const Json& row : state["board"]["answer"]) answer += row.get<std::string>();
        EXPECT_EQ(Out("generate --solution --number " + std::to_string(seed)),
                  givens + " " + answer + "\n");
    }
}

TEST_F(BatchTest, EveryJobCountPrintsWhatOneJobPrints) {
    for (const char* format : {"line", "csv", "json"}) {
        SCOPED_TRACE(format);
        const std::string arguments =
            std::string("generate --level 1 --seed 900 --count 40 --solution --format ") + format;
        // One job is the reference. Comparing the whole output catches lines in the wrong order as
        // well as wrong lines.
        const std::string one = Out(arguments + " --jobs 1");
        EXPECT_EQ(Out(arguments + " --jobs 3"), one);
    }

    // The 40 generated lines keep their answers, so the solver also meets lines with a second
    // word.
    std::string generated;
    for (const std::string& line : Lines(Out("generate --seed 3 --count 40 --solution"))) {
        generated += line + "\n";
    }
    const std::string input = MixedInput(generated);
    for (const char* format : {"line", "csv", "json"}) {
        SCOPED_TRACE(format);
        const std::string arguments = std::string("solve --format ") + format;
        const ToolRun one = Tool(arguments + " --jobs 1", input, "one");
        const ToolRun many = Tool(arguments + " --jobs 3", input, "many");
        EXPECT_EQ(one.status, 1);  // the bad lines
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.err, one.err);
        // Two bad lines give two messages. The empty line, the blank line and the unsolvable
        // puzzles give none.
        EXPECT_EQ(Lines(one.err).size(), 2u) << one.err;
    }
}

// The seed lies above 2147483647, so a number kept in a signed 32-bit integer would go wrong here.
// The longer run ends at 4294967100 + 149 = 4294967249, still below the highest number,
// 4294967295. Neither 150 nor 12 is a multiple of 8, so eight chains cannot share the count
// evenly.
TEST_F(BatchTest, EveryNumberOfChainsPrintsWhatOneAtATimePrints) {
    struct Run {
        const char* level;
        const char* count;
    };
    for (const Run run : {Run{"0", "150"}, Run{"1", "12"}}) {
        SCOPED_TRACE(run.level);
        const std::string arguments = std::string("generate --level ") + run.level +
                                      " --seed 4294967100 --count " + run.count + " --solution";
        const std::string one = Out(arguments + " --jobs 1 --chains 1");
        // Without this check, runs that all printed nothing would compare equal and pass.
        ASSERT_EQ(Lines(one).size(), static_cast<size_t>(std::stoi(run.count)));
        // Leaves out --chains, so the default number of chains is held to the same output.
        EXPECT_EQ(Out(arguments + " --jobs 1"), one);
        for (const char* chains : {"2", "3", "8"}) {
            EXPECT_EQ(Out(arguments + " --jobs 3 --chains " + chains), one) << chains;
        }
    }
}

// The shards take 17, 1 and 32 numbers from 1000, 1017 and 1018, which meet without gap or overlap
// and end at 1049, as the whole run does. Each shard prints its own csv header, so tail drops the
// first line of all but the first shard.
TEST_F(BatchTest, ShardsJoinedInOrderAreTheWholeRun) {
    const std::string whole = Out("generate --seed 1000 --count 50 --format csv");
    // Shards as a batch scheduler would run them, each a process of its own.
    const ToolRun shards = Shell(
        "$TOOL generate --seed 1000 --count 17 --format csv --jobs 2 > a; "
        "$TOOL generate --seed 1017 --count 1 --format csv --jobs 1 > b; "
        "$TOOL generate --seed 1018 --count 32 --format csv > c; "
        "cat a; tail -n +2 b; tail -n +2 c");
    ASSERT_EQ(shards.status, 0) << shards.err;
    EXPECT_EQ(shards.out, whole);
}

TEST_F(BatchTest, GenerateFormatsCarryLevelNumberCluesPuzzleAndSolution) {
    const std::vector<std::string> lines =
        Lines(Out("generate --level 1 --seed 70 --count 5 --solution"));
    // The csv and json runs do not pass --solution, yet their records must carry the solution.
    const std::vector<std::string> csv = Lines(Out("generate --level 1 --seed 70 --count 5 --format csv"));
    const std::vector<std::string> json =
        Lines(Out("generate --level 1 --seed 70 --count 5 --format json"));
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(csv.size(), 6u);
    ASSERT_EQ(json.size(), 5u);
    EXPECT_EQ(csv[0], "level,number,clues,puzzle,solution");
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string puzzle = lines[i].substr(0, 81);
        const std::string solution = lines[i].substr(82);
        const long clues = 81 - std::count(puzzle.begin(), puzzle.end(), '0');
        // The csv output starts with its header, so puzzle i is at i + 1. Its number is the seed
        // plus i: 70 for the first and 74 for the last.
        EXPECT_EQ(csv[i + 1], "1," + std::to_string(70 + i) + "," + std::to_string(clues) + "," +
                                  puzzle + "," + solution);
        const Json record = Json::parse(json[i]);
        // Parsed objects compare equal whatever the order of their keys, so the order is checked
        // on the raw text below.
        EXPECT_EQ(record, Json::parse(R"({"level":1,"number":)" + std::to_string(70 + i) +
                                      R"(,"clues":)" + std::to_string(clues) + R"(,"puzzle":")" +
                                      puzzle + R"(","solution":")" + solution + R"("})"));
        // Keys in the order of the csv columns.
        EXPECT_EQ(json[i].rfind(R"({"level":1,"number":)", 0), 0u) << json[i];
    }
    // An empty batch still has its csv header, while json has no header and prints nothing.
    EXPECT_EQ(Out("generate --count 0 --format csv"), "level,number,clues,puzzle,solution\n");
    EXPECT_EQ(Out("generate --count 0 --format json"), "");
}

TEST_F(BatchTest, SolveFormatsGiveEachLineAStatus) {
    const std::string input = MixedInput("");
    const ToolRun csv = Tool("solve --format csv", input, "csv");
    const ToolRun json = Tool("solve --format json", input, "json");
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(json.status, 1);
    // Open cells go in as dots but are expected back as zeros, so the expected puzzles are built
    // with zeros.
    std::string clash = "11" + std::string(79, '0');
    std::string easy = kEasy;
    std::replace(easy.begin(), easy.end(), '.', '0');
    std::string noSolution = easy;
    noSolution[0] = '9';
    // 34 clues here, and 35 for the puzzle with the added 9.
    const std::string easyClues = std::to_string(81 - std::count(easy.begin(), easy.end(), '0'));
    const std::string noSolutionClues =
        std::to_string(81 - std::count(noSolution.begin(), noSolution.end(), '0'));
    const std::vector<std::string> expected = {
        "file,line,status,clues,puzzle,solution",
        "-,1,solved," + easyClues + "," + easy + "," + kEasySolution,
        "-,3,unsolvable,2," + clash + ",",
        "-,4,bad line,,,",
        "-,5,unsolvable," + noSolutionClues + "," + noSolution + ",",
        "-,7,bad line,,,",
        std::string("-,8,solved,81,") + kEasySolution + "," + kEasySolution,
    };
    EXPECT_EQ(Lines(csv.out), expected);

    const std::vector<std::string> records = Lines(json.out);
    ASSERT_EQ(records.size(), expected.size() - 1);
    for (size_t i = 0; i < records.size(); ++i) {
        const Json record = Json::parse(records[i]);
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> parts;
            std::string part;
            for (const char c : expected[i + 1] + ",") {
                if (c == ',') {
                    parts.push_back(part);
                    part.clear();
                } else {
                    part += c;
                }
            }
            return parts;
        }();
        EXPECT_EQ(record["file"], "-");
        EXPECT_EQ(record["line"], std::stol(fields[1]));
        EXPECT_EQ(record["status"], fields[2]);
        // A bad line has no clue count, and std::stoi would throw on the empty field, so the loop
        // moves on before reaching it.
        if (fields[2] == "bad line") {
            EXPECT_TRUE(record["error"].is_string()) << records[i];
            continue;
        }
        EXPECT_EQ(record["clues"], std::stoi(fields[3]));
        EXPECT_EQ(record["puzzle"], fields[4]);
        if (fields[2] == "solved") {
            EXPECT_EQ(record["solution"], fields[5]);
        } else {
            // What csv shows as an empty field is null in json.
            EXPECT_TRUE(record["solution"].is_null()) << records[i];
        }
    }
    // A file name is a csv field like any other; an unreadable one is reported alone.
    const fs::path named = folder / "a,b.txt";
    std::ofstream(named) << kEasy << "\n";
    const ToolRun files = Tool("solve --format csv '" + named.string() + "' '" +
                               (folder / "missing").string() + "'");
    EXPECT_EQ(files.status, 1);
    // Index 1 is the first record after the header. The name has a comma in it, so it must stand
    // in double quotes or the row would gain a column.
    EXPECT_EQ(Lines(files.out)[1].rfind("\"" + named.string() + "\",1,solved,", 0), 0u) << files.out;
    EXPECT_NE(files.err.find("cannot read"), std::string::npos) << files.err;
}

TEST_F(BatchTest, TheProgressLineShowsOnATerminalOnly) {
    // A long batch on a terminal: done of total, rate and time left.
    const tool_test::TerminalRun shown =
        OnTerminal({"generate", "--level", "1", "--count", "1000000", "--jobs", "1"}, "left", 10s);
    EXPECT_TRUE(shown.found) << shown.shown;
    EXPECT_NE(shown.shown.find(" of 1000000 puzzles, "), std::string::npos) << shown.shown;
    EXPECT_NE(shown.shown.find("/s, "), std::string::npos) << shown.shown;

    // Not with --quiet, on a terminal or not.
    const tool_test::TerminalRun quiet = OnTerminal(
        {"generate", "--level", "1", "--count", "1000000", "--jobs", "1", "--quiet"}, "puzzles", 1500ms);
    EXPECT_FALSE(quiet.found) << quiet.shown;
    // Stricter than the search for one word: nothing at all may be shown.
    EXPECT_EQ(quiet.shown, "");

    // Not when standard error is a file: a batch that runs past the first moment.
    const ToolRun slow = Shell("(echo '" + std::string(kEasy) + "'; sleep 1; echo '" + kEasy +
                               "') | $TOOL solve --jobs 2; (echo '" + kEasy + "'; sleep 1; echo '" +
                               kEasy + "') | $TOOL solve --jobs 1");
    EXPECT_EQ(slow.status, 0);
    // Two lines from each of the two runs. The sleep between the inputs keeps each run going for
    // at least a second.
    EXPECT_EQ(Lines(slow.out).size(), 4u);
    EXPECT_EQ(slow.err, "");
}

// The reader stamps the time at which the first answer arrives, then drains the rest so that the
// tool can still write its second answer. The last date runs once the whole pipeline has ended,
// about two seconds later. Answers held back until the input closed would bring the two times
// close together.
TEST_F(BatchTest, ResultsStreamWhileTheInputIsStillOpen) {
    // The first answer is out before the second line has been written.
    for (const char* jobs : {"1", "2"}) {
        const ToolRun run = Shell("( echo '" + std::string(kEasy) + "'; sleep 2; echo '" + kEasy +
                                  "' ) | $TOOL solve --jobs " + jobs +
                                  " | ( read first; echo \"$first $(date +%s%N)\"; cat > /dev/null ); "
                                  "date +%s%N");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        EXPECT_EQ(lines[0].substr(0, 81), kEasySolution);
        // The answer takes 81 characters and a space, so the time in nanoseconds starts at index
        // 82.
        const long long firstAt = std::stoll(lines[0].substr(82));
        const long long endAt = std::stoll(lines[1]);
        EXPECT_GT(endAt - firstAt, 1'000'000'000LL) << jobs << " jobs";  // a second before the end
    }
}

}  // namespace
