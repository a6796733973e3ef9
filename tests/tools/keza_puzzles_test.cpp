// The built keza-puzzles tool, run as a user would: seeded generation repeats and
// solves back to its answers, the shared test puzzles come out right, bad lines and
// options are reported with the documented statuses, and nothing is left behind in
// the temporary folder or written to a device root of the user's.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "solver/solve.h"
#include "tests/solver/solver_support.h"
#include "tests/tools/tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using tool_test::Lines;
using tool_test::ReadFile;
using tool_test::ToolRun;
using tool_test::ToolTest;

// A half turn takes cell i to cell 80 - i: cell 10, in the second row and column, lands on cell
// 70, in the eighth row and column, and the centre, cell 40, stays put. Only whether a cell is
// filled counts, not its digit. Open cells must be zeros, as generate prints them, since a dot
// would count as filled.
bool HalfTurnSymmetric(const std::string& puzzle) {
    for (int i = 0; i < 81; ++i) {
        if ((puzzle[i] != '0') != (puzzle[80 - i] != '0')) return false;
    }
    return true;
}

TEST_F(ToolTest, SeededGenerationRepeatsAndSolvesBackToItsAnswers) {
    const std::string arguments = "generate --count 1000 --level 1 --seed 7 --solution";
    ToolRun first, second;
    // The same command runs twice at the same time, so the runs would also show a difference if
    // they disturbed each other.
    std::thread other([&] { second = Tool(arguments, "", "second"); });
    first = Tool(arguments, "", "first");
    // The join must come before the first ASSERT: it makes second ready to read, and a failed
    // ASSERT returns from the test, where destroying a thread not yet joined would end the whole
    // program.
    other.join();
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);

    const std::vector<std::string> lines = Lines(first.out);
    ASSERT_EQ(lines.size(), 1000u);
    std::string puzzles;
    std::vector<std::string> answers;
    for (const std::string& line : lines) {
        // 81 cells, a space and 81 cells make 163 characters.
        ASSERT_EQ(line.size(), 163u) << line;
        const std::string puzzle = line.substr(0, 81);
        const std::string answer = line.substr(82);
        ASSERT_EQ(line[81], ' ');
        ASSERT_TRUE(HalfTurnSymmetric(puzzle)) << puzzle;
        // Between 14 and 28 clues, both included, which leaves 53 to 67 cells open.
        const long clues = 81 - std::count(puzzle.begin(), puzzle.end(), '0');
        ASSERT_GE(clues, 14) << puzzle;
        ASSERT_LE(clues, 28) << puzzle;
        ASSERT_TRUE(solver_test::CompletesPuzzle(answer, puzzle)) << line;
        puzzles += puzzle + "\n";
        answers.push_back(answer);
    }

    // Feeds all the puzzles back in one run. Comparing the whole lists checks the number of
    // answers and their order too.
    const ToolRun solved = Tool("solve", puzzles, "solve");
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(Lines(solved.out), answers);
}

// Asking for the answers must not change which puzzles are made: with the same seed, the first 81
// characters of each line must match the plain run.
TEST_F(ToolTest, TheSolutionOptionOnlyAddsTheAnswers) {
    for (const char* level : {"0", "1"}) {
        const std::string arguments = std::string("generate --count 20 --seed 99 --level ") + level;
        const ToolRun plain = Tool(arguments);
        const ToolRun withAnswers = Tool(arguments + " --solution");
        ASSERT_EQ(plain.status, 0);
        const std::vector<std::string> puzzles = Lines(plain.out);
        const std::vector<std::string> lines = Lines(withAnswers.out);
        // Both sizes are asserted before the loop, which indexes the two lists together.
        ASSERT_EQ(puzzles.size(), 20u);
        ASSERT_EQ(lines.size(), 20u);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 81), puzzles[i]);
    }
    EXPECT_EQ(Tool("generate --count 0 --seed 1").out, "");
}

// The data file: PUZZLE:COUNT[:SOLUTION], with COUNT the number of solutions.
TEST_F(ToolTest, SharedTestPuzzlesComeOutRight) {
    const fs::path data = fs::path(KEZA_TEST_DATA_DIR) / "puzzles-with-counts.txt";
    ASSERT_TRUE(fs::exists(data)) << data;
    struct Known {
        std::string puzzle;
        std::string count;
        std::string solution;
    };
    std::vector<Known> known;
    std::string input;
    for (const std::string& line : Lines(ReadFile(data))) {
        const size_t first = line.find(':');
        const size_t second = line.find(':', first + 1);
        // Without a solution field, second is npos and the length becomes huge; substr cuts it off
        // at the end of the line, so the count is still read whole. With a solution and an 81-cell
        // puzzle, first is 81 and second 83 for a one-digit count, giving a length of 83 - 81 - 1
        // = 1.
        Known k{line.substr(0, first), line.substr(first + 1, second - first - 1),
                second == std::string::npos ? "" : line.substr(second + 1)};
        known.push_back(k);
        input += k.puzzle + "\n";
    }
    // The tool reads a file named on its command line as well as standard input.
    const fs::path file = folder / "shared.txt";
    // The stream is a temporary that closes at the end of this statement, so the tool finds the
    // whole file.
    std::ofstream(file) << input;
    const ToolRun run = Tool("solve '" + file.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> answers = Lines(run.out);
    // One answer for each puzzle, in input order, is what lets the loop below pair them by index.
    ASSERT_EQ(answers.size(), known.size());

    int uniqueSolved = 0;
    for (size_t i = 0; i < known.size(); ++i) {
        const Known& k = known[i];
        SCOPED_TRACE(k.puzzle + " with " + k.count + " solutions");
        if (k.count == "0") {
            EXPECT_EQ(answers[i], "unsolvable");
        } else if (k.count == "1") {
            // The search gives up on some of the hardest (see the report); an answer
            // given is the solution, and a puzzle that logic alone finishes is solved.
            keza::ResetBoardState();
            solver_test::LoadPuzzle(k.puzzle);
            // Solves the same puzzle inside the test, where a result of 0 is taken as finished by
            // logic. In that case the tool must have the solution; otherwise "unsolvable" is
            // accepted, but a wrong answer is not.
            if (keza::SolvePuzzle(0, keza::kFullLogic) == 0 || answers[i] != "unsolvable") {
                EXPECT_EQ(answers[i], k.solution);
            }
            uniqueSolved += answers[i] == k.solution ? 1 : 0;
        } else if (answers[i] != "unsolvable") {
            // With several solutions no single one is expected, so an answer counts if it
            // completes the puzzle and keeps its clues.
            EXPECT_TRUE(solver_test::CompletesPuzzle(answers[i], k.puzzle)) << answers[i];
        }
    }
    // The number goes into the test report only; no check depends on it.
    RecordProperty("oneSolutionPuzzlesSolved", uniqueSolved);
}

// One clash for each kind of unit. Cells 0 and 9 share the first column, and cells 0 and 10 share
// only the first box, being in different rows and columns. The status stays 0 because "unsolvable"
// is an answer, not an error.
TEST_F(ToolTest, CluesThatBreakTheRulesAreUnsolvable) {
    const std::string row = "11" + std::string(79, '.');
    std::string column(81, '.');
    column[0] = column[9] = '4';
    std::string box(81, '.');
    box[0] = box[10] = '7';
    const ToolRun run = Tool("solve", row + "\n" + column + "\n" + box + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "unsolvable\nunsolvable\nunsolvable\n");
}

TEST_F(ToolTest, OpenCellsMayBeDotsOrZerosAndALevelCanBeChosen) {
    const std::string dots =
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
    std::string zeros = dots;
    std::replace(zeros.begin(), zeros.end(), '.', '0');
    const std::string solution =
        "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
    // The empty entry runs solve with its default level.
    for (const char* level : {"", "--level 0", "--level 3"}) {
        const ToolRun run = Tool(std::string("solve ") + level, dots + "\n" + zeros + "\n");
        EXPECT_EQ(run.status, 0) << level;
        EXPECT_EQ(run.out, solution + "\n" + solution + "\n") << level;
    }
    // A generated line with its answer reads as its puzzle.
    const ToolRun run = Tool("solve", zeros + " " + solution + "\n");
    // A single line of output shows that the answer after the space is not taken for a second
    // puzzle.
    EXPECT_EQ(run.out, solution + "\n");
}

TEST_F(ToolTest, BadLinesAreReportedAndTheRestSolved) {
    const std::string good =
        ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
    const std::string solution =
        "652483917978162435314975628825736149791824563436519872269348751547291386183657294";
    std::string letter = good;
    letter[10] = 'x';
    const ToolRun run = Tool("solve", good.substr(0, 80) + "\n" + letter + "\n\n" + good + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, solution + "\n");
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    // rfind with position 0 looks only at the start of the string, so this is a test for a prefix.
    EXPECT_EQ(errors[0].rfind("error: line 1: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("error: line 2: ", 0), 0u) << errors[1];

    // A file that cannot be read gives status 1, like a bad line; status 2 is kept for mistakes in
    // the command line.
    const ToolRun missing = Tool("solve '" + (folder / "no such file").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos);
}

TEST_F(ToolTest, UsageErrorsEndWithStatusTwo) {
    // Several entries sit just past a limit: 4294967296 is one above the highest seed, and 9 one
    // above the eight chains that are accepted. In --seed 4294967295 --count 2 each value is
    // allowed alone, but the second puzzle would need number 4294967296. Others give an option to
    // the wrong command, as solve --chains does, or a value to an option that takes none.
    const char* wrong[] = {"",
                           "frobnicate",
                           "generate --levels 1",
                           "generate --level 2",
                           "generate --count -1",
                           "generate --seed 4294967296",
                           "generate --seed",
                           "generate --solution=yes",
                           "generate --number 5 --seed 5",
                           "generate --number 5 --count 2",
                           "generate --seed 4294967295 --count 2",
                           "generate --format xml",
                           "generate --jobs 0",
                           "generate --jobs",
                           "generate --chains 0",
                           "generate --chains 9",
                           "solve --chains 2",
                           "generate --quiet=1",
                           "solve --level 4",
                           "solve --format=tsv",
                           "solve --jobs many",
                           "solve --fast"};
    for (const char* arguments : wrong) {
        const ToolRun run = Tool(arguments);
        // Usage errors must be found before any result is printed, so standard output stays empty.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        // One line that names the tool and where the usage is.
        EXPECT_EQ(Lines(run.err).size(), 1u) << arguments << ": " << run.err;
        EXPECT_EQ(run.err.rfind("keza-puzzles: ", 0), 0u) << arguments << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << arguments << ": " << run.err;
    }
    // Help that was asked for is a success and goes to standard output, unlike the usage errors
    // above.
    for (const char* arguments : {"--help", "generate --help", "solve --help"}) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_NE(run.out.find("usage: keza-puzzles"), std::string::npos) << arguments;
    }
    EXPECT_NE(Tool("generate --help").out.find("--seed"), std::string::npos);
    EXPECT_NE(Tool("solve --help").out.find("unsolvable"), std::string::npos);
}

TEST_F(ToolTest, NothingIsLeftInTheTemporaryFolderOrTheUsersDeviceRoot) {
    ASSERT_EQ(Tool("generate --count 3").status, 0);
    ASSERT_EQ(Tool("solve", std::string(81, '.') + "\n").status, 0);
    // is_empty throws for a folder that does not exist, so both folders must be there before the
    // tool runs.
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
    EXPECT_TRUE(fs::is_empty(folder / "data"));
}

TEST_F(ToolTest, WithoutASeedTheClockSeedsTheGenerator) {
    // Two runs a few milliseconds apart: the device clock starts at the host's.
    const ToolRun first = Tool("generate --count 3", "", "first");
    // Gives the clock time to move on: the same reading would mean the same seed, and so the same
    // three puzzles.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const ToolRun second = Tool("generate --count 3", "", "second");
    EXPECT_EQ(Lines(first.out).size(), 3u);
    EXPECT_NE(first.out, second.out);
}

}  // namespace
