// The soak test: a seeded monkey plays the headless game with random taps anywhere on
// the screen, keys, soft keys, menu commands, turns of the device, time passing, box
// answers and file dialogs that save and open real files, and after every step checks
// what must always hold: cells hold 0..9, notes and candidates 0 or 1, the answer is
// a complete grid that keeps the clues, the cursor is on the board, nothing outside
// the device root was touched, and a game saved and opened again is the same game.
// KEZA_SOAK_STEPS sets the steps per seed (default 100000); the seeds are 1, 2 and 3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "resources/resource.h"
#include "tests/app/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using keza::board;

constexpr UINT kMenuCommands[] = {
    IDM_NEW_GAME,        IDM_NEW_GAME_HARD,    IDM_REPLAY,           IDM_OPEN,           IDM_SAVE,
    IDM_SAVE_AS,         IDM_CLEAR_CELL_NOTES, IDM_CLEAR_BOARD_NOTES, IDM_CLEAR_INCORRECT, IDM_HINT,
    IDM_COLOUR_STANDARD, IDM_COLOUR_RED,       IDM_COLOUR_BLUE,      IDM_COLOUR_GREEN,   IDM_COLOUR_GRAY,
    IDM_COLOUR_CUSTOM,   IDM_NUM_PAD,          IDM_ABOUT,            IDM_VERSION_EXIT,
};
constexpr UINT kKeys[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', VK_LEFT, VK_UP, VK_RIGHT,
                          VK_DOWN, VK_RETURN, VK_BACK, VK_ESCAPE, VK_F1, VK_F2, VK_F8, 222};
// Names the dialogs are given: plain ones, a folder, and ones the device refuses.
const wchar_t* const kNames[] = {L"\\My Documents\\a.kez", L"\\My Documents\\b", L"c.kez",
                                 L"\\My Documents\\sub\\d.kez", L"..\\..\\escape.kez", L"\\..\\x.kez",
                                 L"/tmp/host.kez", L"\\My Documents\\missing.kez"};
constexpr int kMaxAnswersPerStep = 20;

int Steps() {
    const char* text = std::getenv("KEZA_SOAK_STEPS");
    const long steps = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return steps > 0 ? static_cast<int>(steps) : 100000;
}

// Every file below a folder with its size and time, to show that nothing changed.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error) break;
        std::string entry = it->path().string();
        if (it->is_regular_file(error)) {
            entry += " " + std::to_string(it->file_size(error)) + " " +
                     std::to_string(it->last_write_time(error).time_since_epoch().count());
        }
        entries.insert(entry);
    }
    return entries;
}

struct SavedGame {
    int32_t givens[10][10];
    int32_t cells[10][10];
    int32_t notes[10][10][10];
    int32_t elapsedSeconds;
    int32_t timerRunning;

    static SavedGame Now() {
        SavedGame game;
        std::memcpy(game.givens, board.givens, sizeof game.givens);
        std::memcpy(game.cells, board.cells, sizeof game.cells);
        std::memcpy(game.notes, board.notes, sizeof game.notes);
        game.elapsedSeconds = board.elapsedSeconds;
        game.timerRunning = board.timerRunning;
        return game;
    }
    bool operator==(const SavedGame& other) const {
        return std::memcmp(givens, other.givens, sizeof givens) == 0 &&
               std::memcmp(cells, other.cells, sizeof cells) == 0 &&
               std::memcmp(notes, other.notes, sizeof notes) == 0 && elapsedSeconds == other.elapsedSeconds &&
               timerRunning == other.timerRunning;
    }
};

class Soak : public app_test::GameTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A folder beside the root that nothing may touch, with a file in it.
        outside = fs::path(root).parent_path() / (fs::path(root).filename().string() + "-outside");
        fs::create_directories(outside);
        std::ofstream(outside / "keep.kez") << "not to be touched\n";
        setenv("KEZA_NO_BROWSER", "1", 1);
    }
    void TearDown() override {
        GameTest::TearDown();
        fs::remove_all(outside);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // Answers whatever box or dialog waits, at random.
    void AnswerWhatWaits() {
        for (int i = 0; i < kMaxAnswersPerStep && !device::Exited(); ++i) {
            if (device::FileDialogWaiting()) {
                if (Pick(5) == 0) {
                    device::QueueFileCancel();
                } else {
                    device::QueueFileChoice(kNames[Pick(static_cast<int>(std::size(kNames)))]);
                    // A refused name leaves the dialog waiting: the next round answers again.
                }
            } else if (device::BoxWaiting()) {
                device::QueueAnswer(Pick(4) == 0 ? IDYES : (Pick(2) == 0 ? IDNO : IDOK));
            } else {
                return;
            }
        }
        if (device::FileDialogWaiting()) device::QueueFileCancel();
        while (device::BoxWaiting()) device::QueueAnswer(IDNO);
    }

    // Saves through Save As to a.kez and opens it again: the same game comes back.
    void SaveAndReopen() {
        const SavedGame before = SavedGame::Now();
        device::QueueFileChoice(L"\\My Documents\\round.kez");
        device::Command(IDM_SAVE_AS);
        AnswerWhatWaits();
        device::QueueFileChoice(L"\\My Documents\\round.kez");
        device::Command(IDM_OPEN);
        AnswerWhatWaits();
        ASSERT_TRUE(SavedGame::Now() == before) << "a saved game opened again is the same game";
        ASSERT_EQ(board.cursor.x, 5);
        ASSERT_EQ(board.cursor.y, 5);
        ++roundTrips;
    }

    void Step() {
        switch (Pick(12)) {
            case 0:
            case 1:
            case 2:
                device::Tap(Pick(device::ScreenWidth()), Pick(device::ScreenHeight()));
                break;
            case 3:
            case 4:
            case 5: {
                const UINT vk = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
                device::Key(vk, device::KeyData(vk));
                break;
            }
            case 6:
                device::SoftKey(Pick(2) == 1);
                break;
            case 7:
                device::ChooseMenuItem(kMenuCommands[Pick(static_cast<int>(std::size(kMenuCommands)))]);
                break;
            case 8:
                device::Command(kMenuCommands[Pick(static_cast<int>(std::size(kMenuCommands)))]);
                break;
            case 9:
                if (Pick(20) == 0) device::Rotate();
                break;
            case 10:
                device::Advance(static_cast<DWORD>(Pick(3000)));
                break;
            case 11:
                if (Pick(10) == 0) SaveAndReopen();
                break;
        }
        AnswerWhatWaits();
    }

    void CheckInvariants(int step) {
        bool answerSet = false;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                ASSERT_GE(board.cells[x][y], 0) << "step " << step;
                ASSERT_LE(board.cells[x][y], 9) << "step " << step;
                answerSet = answerSet || board.answer[x][y] != 0;
                for (int d = 1; d <= 9; ++d) {
                    ASSERT_TRUE(board.notes[x][y][d] == 0 || board.notes[x][y][d] == 1) << "step " << step;
                    ASSERT_TRUE(board.candidates[x][y][d] == 0 || board.candidates[x][y][d] == 1) << "step " << step;
                }
                if (board.givens[x][y] != 0) {
                    ASSERT_EQ(board.cells[x][y], board.givens[x][y]) << "step " << step;
                }
            }
        }
        ASSERT_TRUE(answerSet) << "a game is always set up, step " << step;
        for (int i = 1; i <= 9; ++i) {
            int row = 0, column = 0, box = 0;
            for (int j = 1; j <= 9; ++j) {
                row |= 1 << board.answer[j][i];
                column |= 1 << board.answer[i][j];
                box |= 1 << board.answer[3 * ((i - 1) % 3) + (j - 1) % 3 + 1][3 * ((i - 1) / 3) + (j - 1) / 3 + 1];
            }
            ASSERT_EQ(row, 0x3FE) << "answer row " << i << ", step " << step;
            ASSERT_EQ(column, 0x3FE) << "answer column " << i << ", step " << step;
            ASSERT_EQ(box, 0x3FE) << "answer box " << i << ", step " << step;
        }
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) {
                if (board.givens[x][y] != 0) {
                    ASSERT_EQ(board.answer[x][y], board.givens[x][y]) << "step " << step;
                }
            }
        }
        ASSERT_GE(board.cursor.x, 1);
        ASSERT_LE(board.cursor.x, 9);
        ASSERT_GE(board.cursor.y, 1);
        ASSERT_LE(board.cursor.y, 9);
    }

    std::mt19937 random;
    fs::path outside;
    int roundTrips = 0;
    int restarts = 0;
};

TEST_P(Soak, RandomPlayKeepsEveryRule) {
    random.seed(GetParam());
    profile.ticks = 1000 + GetParam();
    StartGame();
    const std::set<std::string> outsideBefore = Listing(outside);
    const int steps = Steps();
    for (int step = 0; step < steps; ++step) {
        Step();
        if (device::Exited()) {
            // Version/Exit answered Yes: the game ended with 0 and saved its settings.
            ASSERT_EQ(device::ExitCode(), 0) << "step " << step;
            ASSERT_TRUE(fs::exists(ProgramFile("keza.txt"))) << "step " << step;
            ++restarts;
            StartGame();
        }
        CheckInvariants(step);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(Listing(outside), outsideBefore) << "nothing outside the device root changed";
    EXPECT_FALSE(fs::exists(fs::path(root).parent_path() / "escape.kez"));
    EXPECT_FALSE(fs::exists("/tmp/host.kez"));
    EXPECT_GT(roundTrips, 0);
    RecordProperty("roundTrips", roundTrips);
    RecordProperty("restarts", restarts);
    std::printf("seed %u: %d steps, %d save-and-open round trips, %d restarts\n", GetParam(), steps, roundTrips,
                restarts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 2u, 3u),
    [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
