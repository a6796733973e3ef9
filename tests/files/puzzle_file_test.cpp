// Puzzle files on a started game: what a save writes byte for byte, a save and load
// that give the game back, files without play data, CRLF line ends, the clock and
// running lines, cells and notes lines read as they stand (short, long, missing),
// clues without solution, what the loader asks the front end to show, files that
// cannot be opened, the extension rule up to the buffer's limit, saves that fail
// without harming the file they would replace, and files holding bytes beyond ASCII,
// byte order marks or UTF-16.
#include <cstring>
#include <string>
#include <vector>

#include "files/clues.h"
#include "files/puzzle_file.h"
#include "generator/generator.h"
#include "generator/lifecycle.h"
#include "play/timer.h"
#include "resources/resource.h"
#include "tests/files/files_fixture.h"
#include "tests/support/encodings.h"
#include "tests/support/recording_front_end.h"

namespace {

using app_test::NoteCount;
using files_test::FileLines;
using files_test::FilesTest;
using keza::GridText;
using files_test::Joined;
using files_test::PathBuffer;
using files_test::Zeros;
using keza::board;

constexpr DWORD kTick = keza::kPlayTimerPeriod;

std::string NotesText(int x, int y) {
    std::string text;
    for (int d = 1; d <= 9; ++d) text += static_cast<char>('0' + board.notes[x][y][d]);
    return text;
}

// The file's clues, solved, with the play state of a fresh game.
void ExpectFreshGame(const std::string& clues, const std::string& solution) {
    EXPECT_EQ(GridText(board.givens), Zeros(clues));
    EXPECT_EQ(GridText(board.cells), Zeros(clues));
    EXPECT_EQ(GridText(board.answer), solution);
    EXPECT_EQ(NoteCount(), 0);
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.timerRunning, 1);
    EXPECT_EQ(board.cursor.x, 5);
    EXPECT_EQ(board.cursor.y, 5);
}

TEST_F(FilesTest, SaveThenLoadGivesTheGameBack) {
    StartGame();
    // Right and wrong entries, notes, a stopped clock and the cursor elsewhere.
    const std::vector<keza::CellPosition> open = OpenCells();
    ASSERT_GE(open.size(), 4u);
    board.cells[open[0].x][open[0].y] = board.answer[open[0].x][open[0].y];
    board.cells[open[1].x][open[1].y] = board.answer[open[1].x][open[1].y] % 9 + 1;
    board.notes[open[2].x][open[2].y][3] = 1;
    board.notes[open[2].x][open[2].y][8] = 1;
    board.notes[open[3].x][open[3].y][9] = 1;
    board.elapsedSeconds = 321;
    board.timerRunning = 0;
    board.cursor = {2, 7};
    const keza::BoardState saved = board;

    PathBuffer path(DevicePath("round"));
    keza::SavePuzzleFile(path.text);
    EXPECT_EQ(path.Text(), L"\\My Documents\\round.kez");
    ASSERT_TRUE(std::filesystem::exists(Document("round.kez")));

    keza::NewGame(keza::kNormalGame);
    ASSERT_NE(GridText(board.givens), GridText(saved.givens));
    EXPECT_EQ(LoadAtEveryLevel("round.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(std::memcmp(board.givens, saved.givens, sizeof board.givens), 0);
    EXPECT_EQ(std::memcmp(board.cells, saved.cells, sizeof board.cells), 0);
    EXPECT_EQ(std::memcmp(board.notes, saved.notes, sizeof board.notes), 0);
    EXPECT_EQ(std::memcmp(board.answer, saved.answer, sizeof board.answer), 0);
    EXPECT_EQ(board.elapsedSeconds, 321);
    EXPECT_EQ(board.timerRunning, 0);
    EXPECT_EQ(board.cursor.x, 5);
    EXPECT_EQ(board.cursor.y, 5);
    EXPECT_TRUE(device::Boxes().empty());
}

TEST_F(FilesTest, SavedFileHoldsTheHundredAndTwoLinesByteForByte) {
    StartGame();
    keza::ClearBoard();
    const std::string clues = files_test::kClues;
    keza::ReadClues(std::wstring(clues.begin(), clues.end()).c_str());
    // Entries at (1, 1), (3, 1) and (9, 9); notes in three cells.
    std::string cells = clues;
    cells[0] = '6';
    cells[2] = '9';
    cells[80] = '4';
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const char c = cells[static_cast<size_t>(9 * (y - 1) + (x - 1))];
            board.cells[x][y] = c >= '1' && c <= '9' ? c - '0' : 0;
        }
    }
    std::memset(board.notes, 0, sizeof board.notes);
    board.notes[1][2][2] = board.notes[1][2][4] = 1;
    board.notes[2][3][9] = 1;
    for (int d = 1; d <= 9; ++d) board.notes[9][8][d] = 1;
    board.elapsedSeconds = 77;
    board.timerRunning = 0;

    PathBuffer path(DevicePath("bytes.kez"));
    keza::SavePuzzleFile(path.text);

    std::vector<std::string> lines = FileLines(files_test::kClues, "77", "0", cells);
    lines[files_test::NotesLine(1, 2)] = "010100000";
    lines[files_test::NotesLine(2, 3)] = "000000001";
    lines[files_test::NotesLine(9, 8)] = "111111111";
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[0], "050083017");
    EXPECT_EQ(lines[12], "659083017");
    EXPECT_EQ(lines[22], "010100000") << "line 23: cell (1, 2)";
    EXPECT_EQ(lines[32], "000000001") << "line 33: cell (2, 3)";
    EXPECT_EQ(lines[100], "111111111") << "line 101: cell (9, 8)";
    EXPECT_EQ(files_test::ReadFile(Document("bytes.kez")), Joined(lines));
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"bytes.kez"})
        << "no temporary left beside it";
}

TEST_F(FilesTest, AFileWithoutPlayDataLoadsAsAFreshGame) {
    const std::vector<std::string> lines = FileLines(files_test::kClues, "1234", "0");
    const std::string clueLines = Joined(std::vector<std::string>(lines.begin(), lines.begin() + 9));
    std::vector<std::string> notMarked = lines;
    notMarked[9] = "PlayData";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nine clue lines", clueLines},
        {"no line end after the last", clueLines.substr(0, clueLines.size() - 1)},
        {"line 10 is not the marker", Joined(notMarked)},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.elapsedSeconds = 50;
        board.timerRunning = 0;
        board.notes[1][1][1] = 1;
        WriteDocument("fresh.kez", c.bytes);
        EXPECT_EQ(LoadAtEveryLevel("fresh.kez"), std::vector<int>{keza::kPuzzleLoaded});
        ExpectFreshGame(files_test::kClues, files_test::kSolution);
    }
    // The marker may stand anywhere in line 10.
    std::vector<std::string> marked = lines;
    marked[9] = "x<PlayData>y";
    WriteDocument("marked.kez", Joined(marked));
    EXPECT_EQ(LoadAtEveryLevel("marked.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(board.elapsedSeconds, 1234);
    EXPECT_EQ(board.timerRunning, 0);
}

TEST_F(FilesTest, CrlfLineEndsReadAsLineFeeds) {
    std::string cells = files_test::kClues;
    cells[0] = '6';
    std::vector<std::string> lines = FileLines(files_test::kClues, "42", "0", cells);
    lines[files_test::NotesLine(4, 4)] = "100000001";
    StartGame();
    WriteDocument("dos.kez", Joined(lines, "\r\n"));
    EXPECT_EQ(LoadAtEveryLevel("dos.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(GridText(board.givens), Zeros(files_test::kClues));
    EXPECT_EQ(GridText(board.cells), Zeros(cells));
    EXPECT_EQ(board.elapsedSeconds, 42);
    EXPECT_EQ(board.timerRunning, 0);
    EXPECT_EQ(NotesText(4, 4), "100000001");
    EXPECT_EQ(NoteCount(), 2);
}

// Files that other programs wrote, read in the device's code page: every byte (or
// double-byte character of 932) is one character of its line, and a character
// outside the ranges reads as the rules say (open cell, 0, set note) without ending
// the reading. A cells line shows the two pages apart: あ is one character in 932,
// two in 1252.
TEST_F(FilesTest, LinesReadInTheDevicesCodePage) {
    std::vector<std::string> lines = FileLines(files_test::kClues, "77\xE9", "1");
    ASSERT_EQ(lines[0], "050083017");
    lines[0] = "050083\xE9" "17";       // an open cell
    lines[13] = "\x82\xA0" "00100400";  // cells row 2
    lines[files_test::NotesLine(1, 1)] = "0\xFF" "0000001";
    for (const device::Locale locale : {device::Locale::English, device::Locale::Japanese}) {
        const bool japanese = locale == device::Locale::Japanese;
        SCOPED_TRACE(japanese ? "932" : "1252");
        profile.locale = locale;
        StartGame();
        WriteDocument("bytes.kez", Joined(lines));
        EXPECT_EQ(LoadAtEveryLevel("bytes.kez"), std::vector<int>{keza::kPuzzleLoaded});
        EXPECT_TRUE(device::Boxes().empty());
        EXPECT_EQ(GridText(board.givens), Zeros(files_test::kClues));
        EXPECT_EQ(GridText(board.answer), files_test::kSolution);
        EXPECT_EQ(board.elapsedSeconds, 77);
        EXPECT_EQ(device::WindowText(board.timerLabel), japanese ? L"77\uFFFD\n" : L"77\u00E9\n");
        EXPECT_EQ(board.timerRunning, 1);
        EXPECT_EQ(GridText(board.cells).substr(9, 9), japanese ? "000100400" : "000010040");
        EXPECT_EQ(NotesText(1, 1), "010000001");
        device::Stop();
    }
}

// A byte order mark or UTF-16 is characters of the lines too. The clues as read stay
// on the board when level 2 gives up. None of these files can be solved (UTF-16
// reads as no clues at all, where no cell has the two candidates the search guesses
// between), so the loader shows its message once and deals a new game.
TEST_F(FilesTest, MarksAndUtf16ReadAsCharactersOfTheLines) {
    const std::string clues = Joined(FileLines(files_test::kClues));
    const std::string rest = Zeros(files_test::kClues).substr(9);
    struct Case {
        const char* what;
        device::Locale locale;
        std::string bytes;
        std::string read;  // the clues on the board after level 2
    } cases[] = {
        // ï»¿ push the row three places right.
        {"UTF-8 mark, 1252", device::Locale::English, test_support::WithUtf8Mark(clues), "000050083" + rest},
        // 0xEF 0xBB is one character that does not convert, 0xBF the katakana so.
        {"UTF-8 mark, 932", device::Locale::Japanese, test_support::WithUtf8Mark(clues), "000500830" + rest},
        // A NUL ends the line's text, as it ends any string of the program: row 1 is
        // ÿþ0, every later line starts with the NUL after its line end.
        {"UTF-16, 1252", device::Locale::English, test_support::Utf16Le(clues), std::string(81, '0')},
        {"UTF-16, 932", device::Locale::Japanese, test_support::Utf16Be(clues), std::string(81, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.locale = c.locale;
        StartGame();
        board.languageOffset = 10;
        WriteDocument("marked.kez", c.bytes);
        PathBuffer path(DevicePath("marked.kez"));
        EXPECT_EQ(keza::LoadPuzzleFile(path.text, 2), keza::kPuzzleNotSolvedAtLevel);
        EXPECT_EQ(GridText(board.givens), c.read);
        device::QueueAnswer(IDOK);
        EXPECT_EQ(LoadAtEveryLevel("marked.kez"),
                  (std::vector<int>{keza::kPuzzleNotSolvedAtLevel, keza::kPuzzleNotSolvedAtLevel,
                                    keza::kPuzzleLoaded}));
        ASSERT_EQ(device::Boxes().size(), 1u);
        EXPECT_EQ(device::Boxes()[0].text, L"This is difficult. Solved in Keza...");
        ExpectNewGameInsteadOf(files_test::kClues);
        device::Stop();
    }
}

TEST_F(FilesTest, ClockLineAboveTheCapShowsUntilTheNextTick) {
    StartGame();
    WriteDocument("clock.kez", Joined(FileLines(files_test::kClues, "12345", "1")));
    EXPECT_EQ(LoadAtEveryLevel("clock.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(board.elapsedSeconds, 12345);
    EXPECT_EQ(device::WindowText(board.timerLabel), L"12345\n") << "the line as read";
    device::Advance(kTick);
    EXPECT_EQ(board.elapsedSeconds, 9999);
    EXPECT_EQ(device::WindowText(board.timerLabel), L"9999");
}

TEST_F(FilesTest, ClockLineIsReadAsItsLeadingNumber) {
    struct Case {
        const char* line;
        int32_t seconds;
    } cases[] = {{"  +17 seconds", 17}, {"-3", -3}, {"abc", 0}, {"", 0},
                 {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteDocument("clock.kez", Joined(FileLines(files_test::kClues, c.line, "0")));
        EXPECT_EQ(LoadAtEveryLevel("clock.kez"), std::vector<int>{keza::kPuzzleLoaded});
        EXPECT_EQ(board.elapsedSeconds, c.seconds);
        EXPECT_EQ(device::WindowText(board.timerLabel), std::wstring(c.line, c.line + strlen(c.line)) + L"\n");
    }
}

TEST_F(FilesTest, RunningFlagIsTakenAsItStands) {
    StartGame();
    for (const int32_t flag : {0, 2}) {
        SCOPED_TRACE(flag);
        WriteDocument("paused.kez", Joined(FileLines(files_test::kClues, "30", std::to_string(flag))));
        EXPECT_EQ(LoadAtEveryLevel("paused.kez"), std::vector<int>{keza::kPuzzleLoaded});
        EXPECT_EQ(board.timerRunning, flag);
        device::Advance(2 * kTick);
        EXPECT_EQ(board.elapsedSeconds, 30) << "the clock does not count";
        EXPECT_EQ(device::WindowText(board.timerLabel), L"30\n");
        // The first toggle stops it (2 becomes 0 as well), the second starts it.
        device::Command(IDC_TIMER_LABEL);
        EXPECT_EQ(board.timerRunning, flag == 0 ? 1 : 0);
        if (flag == 2) device::Command(IDC_TIMER_LABEL);
        EXPECT_EQ(board.timerRunning, 1);
        device::Advance(kTick);
        EXPECT_EQ(board.elapsedSeconds, 31);
    }
}

TEST_F(FilesTest, CellsLinesAreTakenUnchangedEvenOverClues) {
    // (2, 1) holds the clue 5; its cells character says 7. (1, 2) gets an "x", which
    // reads as 0, and row 3 is cut after four characters.
    std::vector<std::string> lines = FileLines(files_test::kClues);
    lines[12] = "070083017";
    lines[13] = "x00100400";
    lines[14] = "3040";
    StartGame();
    WriteDocument("cells.kez", Joined(lines));
    EXPECT_EQ(LoadAtEveryLevel("cells.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(board.givens[2][1], 5);
    EXPECT_EQ(board.cells[2][1], 7);
    EXPECT_EQ(board.cells[1][2], 0);
    EXPECT_EQ(board.cells[4][2], 1);
    EXPECT_EQ(board.cells[3][3], 4);
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(board.cells[x][3], 0) << x;
    EXPECT_EQ(GridText(board.answer), files_test::kSolution);
}

TEST_F(FilesTest, TheRestOfALongLineIsTheNextLine) {
    // A read takes 31 characters. Clue line 1 carries row 2 after 22 more characters;
    // notes line (1, 1) carries the notes of (1, 2) the same way.
    const std::string filler(22, '0');
    std::vector<std::string> lines = FileLines(files_test::kClues);
    const std::string row2 = lines[1];
    lines[0] += filler + row2;
    lines.erase(lines.begin() + 1);
    size_t notes = files_test::NotesLine(1, 1) - 1;  // one line fewer above it now
    lines[notes] = "110000000" + filler + "101000000";
    lines.erase(lines.begin() + static_cast<long>(notes) + 1);
    StartGame();
    WriteDocument("long.kez", Joined(lines));
    EXPECT_EQ(LoadAtEveryLevel("long.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(GridText(board.givens), Zeros(files_test::kClues));
    EXPECT_EQ(GridText(board.cells), Zeros(files_test::kClues));
    EXPECT_EQ(NotesText(1, 1), "110000000");
    EXPECT_EQ(NotesText(1, 2), "101000000");
    EXPECT_EQ(NoteCount(), 4);
}

TEST_F(FilesTest, ShortAndMissingNotesLinesLeaveNotesUnset) {
    std::vector<std::string> lines = FileLines(files_test::kClues);
    lines[files_test::NotesLine(1, 1)] = "101";
    lines[files_test::NotesLine(1, 2)] = "";
    lines[files_test::NotesLine(1, 3)] = "0a0 00000";
    lines[files_test::NotesLine(1, 4)] = "111111111";
    lines.resize(files_test::NotesLine(1, 4) + 1);  // the file ends after cell (1, 4)
    StartGame();
    WriteDocument("notes.kez", Joined(lines));
    EXPECT_EQ(LoadAtEveryLevel("notes.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(NotesText(1, 1), "101000000") << "the line end and beyond are no notes";
    EXPECT_EQ(NotesText(1, 2), "000000000");
    EXPECT_EQ(NotesText(1, 3), "010100000") << "any character but 0 is a note";
    EXPECT_EQ(NotesText(1, 4), "111111111");
    EXPECT_EQ(NoteCount(), 13) << "missing lines never repeat the last one read";
}

TEST_F(FilesTest, MissingCellsLinesNeverRepeatTheLastOneRead) {
    std::vector<std::string> lines = FileLines(files_test::kClues, "8", "1");
    lines.resize(15);  // the file ends after cells row 3
    StartGame();
    WriteDocument("cut.kez", Joined(lines));
    EXPECT_EQ(LoadAtEveryLevel("cut.kez"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(board.elapsedSeconds, 8);
    for (int y = 1; y <= 3; ++y) {
        for (int x = 1; x <= 9; ++x) EXPECT_EQ(board.cells[x][y], board.givens[x][y]) << x << "," << y;
    }
    for (int y = 4; y <= 9; ++y) {
        for (int x = 1; x <= 9; ++x) EXPECT_EQ(board.cells[x][y], 0) << x << "," << y;
    }
    EXPECT_EQ(NoteCount(), 0);
}

// Clue text with one more clue: digit d at (x, y).
std::string WithClue(const std::string& clues, int x, int y, int d) {
    std::string text = clues;
    text[static_cast<size_t>(9 * (y - 1) + (x - 1))] = static_cast<char>('0' + d);
    return text;
}

// The first open cell and digit of kClues where the digit stands already in exactly
// the unit asked for (0 row, 1 column, 2 box) and in neither of the other two.
std::string RepeatedIn(int unit) {
    const std::string clues = Zeros(files_test::kClues);
    auto at = [&clues](int x, int y) { return clues[static_cast<size_t>(9 * (y - 1) + (x - 1))] - '0'; };
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (at(x, y) != 0) continue;
            for (int d = 1; d <= 9; ++d) {
                bool in[3] = {false, false, false};
                for (int k = 1; k <= 9; ++k) {
                    in[0] = in[0] || at(k, y) == d;
                    in[1] = in[1] || at(x, k) == d;
                    const int bx = (x - 1) / 3 * 3 + (k - 1) % 3 + 1;
                    const int by = (y - 1) / 3 * 3 + (k - 1) / 3 + 1;
                    in[2] = in[2] || at(bx, by) == d;
                }
                if (in[unit] && in[0] + in[1] + in[2] == 1) return WithClue(clues, x, y, d);
            }
        }
    }
    return "";
}

TEST_F(FilesTest, CluesThatRepeatADigitShowTheMessageOnceAndStartANewGame) {
    struct Case {
        const char* unit;
        std::string clues;
        int32_t languageOffset;
        const wchar_t* message;
    } cases[] = {
        {"row", RepeatedIn(0), 10, L"This is difficult. Solved in Keza..."},
        {"column", RepeatedIn(1), 10, L"This is difficult. Solved in Keza..."},
        {"box", RepeatedIn(2), 0, L"読み込んだ問題はKezaで解けない問題です..."},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(c.clues.size(), 81u);
        board.languageOffset = c.languageOffset;
        const size_t boxes = device::Boxes().size();
        WriteDocument("clash.kez", Joined(FileLines(c.clues)));
        device::QueueAnswer(IDOK);
        EXPECT_EQ(LoadAtEveryLevel("clash.kez"),
                  (std::vector<int>{keza::kPuzzleNotSolvedAtLevel, keza::kPuzzleNotSolvedAtLevel,
                                    keza::kPuzzleLoaded}));
        const std::vector<device::BoxRecord> shown = device::Boxes();
        ASSERT_EQ(shown.size(), boxes + 1);
        EXPECT_EQ(shown.back().text, c.message);
        EXPECT_EQ(shown.back().caption, L"Keza");
        EXPECT_EQ(shown.back().type, static_cast<UINT>(MB_OK));
        ExpectNewGameInsteadOf(c.clues);
    }
}

TEST_F(FilesTest, APuzzleTheSearchCannotFinishFailsSilentlyUntilLevelOne) {
    StartGame();
    board.languageOffset = 10;
    WriteDocument("stuck.kez", Joined(FileLines(files_test::SearchCannotFinish())));
    for (const int level : {2, 3}) {
        PathBuffer path(DevicePath("stuck.kez"));
        EXPECT_EQ(keza::LoadPuzzleFile(path.text, level), keza::kPuzzleNotSolvedAtLevel) << level;
    }
    EXPECT_TRUE(device::Boxes().empty());
    device::QueueAnswer(IDOK);
    PathBuffer path(DevicePath("stuck.kez"));
    EXPECT_EQ(keza::LoadPuzzleFile(path.text, 1), keza::kPuzzleLoaded);
    ASSERT_EQ(device::Boxes().size(), 1u);
    EXPECT_EQ(device::Boxes()[0].text, L"This is difficult. Solved in Keza...");
    ExpectNewGameInsteadOf(files_test::SearchCannotFinish());
}

// What the loader asks the front end to show, and on which cells: a file without play
// data has the board invalidated once play has started on its clues, one with play
// data once more when its entries are back; the diagnostic mode paints the solver's
// grid at once and leaves it standing; clues that cannot be solved at level 1 give the
// failure message, then the new game's redraw.
TEST_F(FilesTest, TheLoaderShowsThroughTheFrontEnd) {
    std::string entries = Zeros(files_test::kClues);
    entries[0] = files_test::kSolution[0];
    const std::vector<std::string> withPlay = FileLines(files_test::kClues, "7", "1", entries);
    const std::vector<std::string> cluesOnly(withPlay.begin(), withPlay.begin() + 9);
    const std::string clues = Zeros(files_test::kClues);
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int level;
        int diagnosticMode;
        std::vector<test_support::FrontEndCall> calls;
    } cases[] = {
        {"clues only", cluesOnly, 2, 0, {{L"invalidate", clues}}},
        {"with play data", withPlay, 2, 0, {{L"invalidate", clues}, {L"invalidate", entries}}},
        {"diagnostic", cluesOnly, 2, 1, {{L"redraw", files_test::kSolution}}},
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.diagnosticMode = c.diagnosticMode;
        WriteDocument("shown.kez", Joined(c.lines));
        PathBuffer path(DevicePath("shown.kez"));
        test_support::RecordingFrontEnd frontEnd;
        EXPECT_EQ(keza::LoadPuzzleFile(path.text, c.level), keza::kPuzzleLoaded);
        EXPECT_EQ(frontEnd.Made(), c.calls);
        EXPECT_EQ(GridText(board.answer), files_test::kSolution);
    }

    board.diagnosticMode = 0;
    WriteDocument("stuck.kez", Joined(FileLines(files_test::SearchCannotFinish())));
    PathBuffer path(DevicePath("stuck.kez"));
    test_support::RecordingFrontEnd frontEnd;
    EXPECT_EQ(keza::LoadPuzzleFile(path.text, 1), keza::kPuzzleLoaded);
    EXPECT_EQ(frontEnd.Names(), (std::vector<std::wstring>{L"message 40050", L"redraw"}));
    ASSERT_EQ(frontEnd.Made().size(), 2u);
    EXPECT_EQ(frontEnd.Made()[1].cells, GridText(board.givens)) << "the new game's clues";
    EXPECT_TRUE(device::Boxes().empty());
}

// Open's result and the levels it tries: a file loaded at the first level; clues that
// no level solves, refused once after the last level with the message; a file that
// cannot be opened, replaced at once without one.
TEST_F(FilesTest, OpenPuzzleFileTriesTheLoadLevelsThenRefuses) {
    const struct {
        const char* name;
        std::string clues;  // empty: no such file
        int result;
        int levelsTried;
        size_t boxes;
    } cases[] = {
        {"solvable", files_test::kClues, keza::kPuzzleLoaded, 1, 0},
        {"unsolvable", files_test::SearchCannotFinish(), keza::kPuzzleReplacedByNewGame, 3, 1},
        {"missing", "", keza::kPuzzleReplacedByNewGame, 1, 0},
    };
    StartGame();
    board.languageOffset = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".kez";
        if (!c.clues.empty()) WriteDocument(file, Joined(FileLines(c.clues)));
        const size_t before = device::Boxes().size();
        device::QueueAnswer(IDOK);
        PathBuffer path(DevicePath(c.name));
        int levelsTried = 0;
        EXPECT_EQ(keza::OpenPuzzleFile(path.text, &levelsTried), c.result);
        EXPECT_EQ(levelsTried, c.levelsTried);
        EXPECT_EQ(path.Text(), DevicePath(file)) << "the extension rule applied";
        const std::vector<device::BoxRecord> shown = device::Boxes();
        ASSERT_EQ(shown.size(), before + c.boxes);
        if (c.boxes != 0) {
            EXPECT_EQ(shown.back().text, L"This is difficult. Solved in Keza...");
        }
        if (c.result == keza::kPuzzleLoaded) {
            EXPECT_EQ(GridText(board.givens), Zeros(c.clues));
        } else {
            ExpectNewGameInsteadOf(c.clues.empty() ? std::string(81, '0') : c.clues);
        }
    }
}

TEST_F(FilesTest, AFileThatCannotBeOpenedStartsANewGameWithoutAMessage) {
    StartGame();
    std::filesystem::create_directories(Document("folder.kez"));
    for (const char* name : {"missing.kez", "folder.kez", "..\\..\\outside.kez"}) {
        SCOPED_TRACE(name);
        const std::string before = GridText(board.givens);
        EXPECT_EQ(LoadAtEveryLevel(name), std::vector<int>{keza::kPuzzleLoaded}) << "no other level is tried";
        ExpectNewGameInsteadOf(before);
    }
    EXPECT_TRUE(device::Boxes().empty());
}

TEST_F(FilesTest, TheExtensionRule) {
    struct Case {
        std::wstring path;
        std::wstring after;
    } cases[] = {
        {L"game", L"game.kez"},         {L"game.", L"game.kez"},
        {L"game.kez", L"game.kez"},     {L"game.KEZ", L"game.KEZ.kez"},
        {L"game.txt", L"game.txt.kez"}, {L"game.kez.", L"game.kez.kez"},
        {L".kez", L".kez"},             {L"kez", L"kez.kez"},
    };
    for (const Case& c : cases) {
        PathBuffer path(c.path);
        EXPECT_TRUE(keza::ApplyExtensionRule(path.text));
        EXPECT_EQ(path.Text(), c.after) << std::string(c.path.begin(), c.path.end());
    }
}

TEST_F(FilesTest, TheExtensionRuleNeverOverrunsTheBuffer) {
    // 511 characters and the terminator fill the buffer.
    struct Case {
        size_t length;
        const wchar_t* ending;
        bool fits;
        size_t lengthAfter;
    } cases[] = {
        {507, L"x", true, 511}, {508, L"x", false, 508}, {508, L".", true, 511},
        {509, L".", false, 509}, {511, L".kez", true, 511}, {511, L"x", false, 511},
    };
    for (const Case& c : cases) {
        const std::wstring ending = c.ending;
        PathBuffer path(std::wstring(c.length - ending.size(), L'a') + ending);
        ASSERT_EQ(path.Text().size(), c.length);
        const std::wstring before = path.Text();
        EXPECT_EQ(keza::ApplyExtensionRule(path.text), c.fits) << c.length;
        EXPECT_EQ(path.Text().size(), c.lengthAfter) << c.length;
        if (!c.fits) {
            EXPECT_EQ(path.Text(), before);
        }
        EXPECT_EQ(path.text[keza::kPathCapacity - 1], L'\0');
    }
    // A buffer without a terminator is never read past its end.
    wchar_t full[keza::kPathCapacity];
    std::fill(std::begin(full), std::end(full), L'a');
    EXPECT_FALSE(keza::ApplyExtensionRule(full));
    EXPECT_EQ(full[keza::kPathCapacity - 1], L'a');
}

TEST_F(FilesTest, SaveAndLoadApplyTheExtensionRule) {
    StartGame();
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"game", "game.kez"},         {"game.", "game.kez"}, {"game.kez", "game.kez"},
        {"game.KEZ", "game.KEZ.kez"}, {"game.txt", "game.txt.kez"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Documents());
        std::filesystem::create_directories(Documents());
        PathBuffer path(DevicePath(c.name));
        keza::SavePuzzleFile(path.text);
        EXPECT_EQ(path.Text(), DevicePath(c.file));
        EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{c.file});
    }
    // game.txt stays untouched by a load of "game.txt": game.txt.kez is read.
    const std::string saved = GridText(board.givens);
    WriteDocument("game.txt", "not a puzzle\n");
    keza::NewGame(keza::kNormalGame);
    EXPECT_EQ(LoadAtEveryLevel("game.txt"), std::vector<int>{keza::kPuzzleLoaded});
    EXPECT_EQ(GridText(board.givens), saved);
}

TEST_F(FilesTest, ANameTooLongForTheExtensionIsNeitherSavedNorOpened) {
    // Folders of 200 characters each keep every host name within its limits.
    const std::string a(200, 'a');
    const std::string b(200, 'b');
    std::filesystem::create_directories(Documents() / a / b);
    const std::wstring folder = DevicePath(a + "\\" + b + "\\");
    ASSERT_EQ(folder.size(), 416u);
    StartGame();
    const std::string saved = GridText(board.givens);
    files_test::WriteBytes(Documents() / a / b / (std::string(91, 'g') + ".kez"), Joined(FileLines(saved)));

    // 507 characters: ".kez" still fits, and the file opens.
    keza::NewGame(keza::kNormalGame);
    PathBuffer fits(folder + std::wstring(91, L'g'));
    EXPECT_EQ(keza::LoadPuzzleFile(fits.text, 2), keza::kPuzzleLoaded);
    EXPECT_EQ(fits.Text().size(), 511u);
    EXPECT_EQ(GridText(board.givens), saved);
    // Saving there fails, leaving the file whole: the folder is longer than any folder
    // the device makes a temporary file in.
    keza::NewGame(keza::kNormalGame);
    PathBuffer again(folder + std::wstring(91, L'g'));
    EXPECT_FALSE(keza::SavePuzzleFile(again.text));
    EXPECT_EQ(files_test::ReadFile(Documents() / a / b / (std::string(91, 'g') + ".kez")), Joined(FileLines(saved)));

    // 508 characters: nothing is written, the name stays as it was, and a load of it
    // starts a new game as for a file that cannot be opened.
    PathBuffer tooLong(folder + std::wstring(92, L'g'));
    EXPECT_FALSE(keza::SavePuzzleFile(tooLong.text));
    EXPECT_EQ(tooLong.Text(), folder + std::wstring(92, L'g'));
    EXPECT_EQ(files_test::FolderNames(Documents() / a / b).size(), 1u);
    EXPECT_EQ(keza::LoadPuzzleFile(tooLong.text, 2), keza::kPuzzleLoaded);
    ExpectNewGameInsteadOf(saved);
    EXPECT_TRUE(device::Boxes().empty());
}

TEST_F(FilesTest, ASaveOverAnOldFileReplacesIt) {
    StartGame();
    WriteDocument("game.kez", "old\n");
    PathBuffer path(DevicePath("game.kez"));
    keza::SavePuzzleFile(path.text);
    EXPECT_EQ(files_test::ReadFile(Document("game.kez")).substr(0, 10),
              files_test::RowOf(GridText(board.givens), 1) + "\n");
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"game.kez"});
}

TEST_F(FilesTest, ASaveThatFailsLeavesTheOldFileWholeAndNoTemporary) {
    StartGame();
    const std::string old = Joined(FileLines(files_test::kClues));
    enum Failure { PartWay, FileIsAFolder, FolderIsMissing };
    struct Case {
        const char* what;
        Failure failure;
        std::set<std::string> namesAfter;
    } cases[] = {
        {"the store fills part way", PartWay, {"game.kez"}},
        {"the file cannot be replaced", FileIsAFolder, {"game.kez"}},
        {"the folder is missing", FolderIsMissing, {"game.kez"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Documents());
        std::filesystem::create_directories(Documents());
        if (c.failure == FileIsAFolder) {
            std::filesystem::create_directories(Document("game.kez") / "inside");
        } else {
            WriteDocument("game.kez", old);
        }
        PathBuffer path(DevicePath(c.failure == FolderIsMissing ? "missing\\game.kez" : "game.kez"));
        if (c.failure == PartWay) {
            // The file is about 1 KB; the limit lets a tenth of it reach the store.
            files_test::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.Active());
            EXPECT_FALSE(keza::SavePuzzleFile(path.text));
        } else {
            EXPECT_FALSE(keza::SavePuzzleFile(path.text));
        }
        EXPECT_EQ(files_test::FolderNames(Documents()), c.namesAfter);
        if (c.failure == FileIsAFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(Document("game.kez") / "inside"));
        } else {
            EXPECT_EQ(files_test::ReadFile(Document("game.kez")), old);
        }
    }
}

TEST_F(FilesTest, ASaveIntoAReadOnlyFolderLeavesTheOldFileWhole) {
    StartGame();
    const std::string old = Joined(FileLines(files_test::kClues));
    WriteDocument("locked/game.kez", old);
    files_test::ReadOnlyFolder locked(Document("locked"));
    if (!locked.Effective()) {
        GTEST_SKIP() << "this process may write into read-only folders (root); the other "
                        "failures are covered by ASaveThatFailsLeavesTheOldFileWholeAndNoTemporary";
    }
    PathBuffer path(DevicePath("locked\\game.kez"));
    EXPECT_FALSE(keza::SavePuzzleFile(path.text));
    EXPECT_EQ(files_test::ReadFile(Document("locked/game.kez")), old);
    EXPECT_EQ(files_test::FolderNames(Document("locked")), std::set<std::string>{"game.kez"});
}

}  // namespace
