// Start-up: the diagnostic letter in the executable's name, the settings path beside
// the executable, the refusal of a module path too long for its buffer, the scale
// chosen from the screen width, and what a started program has built.
#include <cwchar>
#include <string>

#include "app/startup.h"
#include "tests/app/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

using app_test::GameTest;
using keza::board;

constexpr wchar_t kFolder[] = L"\\Program Files\\Keza\\";
// The array size is divided by the element size because wchar_t is wider than a byte, and the
// terminator is left out: 20 characters.
constexpr size_t kFolderLength = sizeof kFolder / sizeof kFolder[0] - 1;
// Takes off one place for the terminator, the folder, and the 4 characters of ".exe".
constexpr size_t kLongestFittingName = keza::kModulePathLength - 1 - kFolderLength - 4;

// Widens char by char, which is right for ASCII text such as the names used here.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

struct NameCase {
    const char* exeName;
    int diagnosticMode;
};

class StartUpNames : public GameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StartUpNames, DiagnosticLetterAndSettingsPath) {
    profile.exeName = GetParam().exeName;
    MakeDevice();
    // StartUp is called directly, with no program started, so the test can read what it filled in
    // as soon as it returns.
    ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
    const std::wstring name = Wide(GetParam().exeName);
    EXPECT_EQ(std::wstring(keza::modulePath), kFolder + name + L".exe");
    EXPECT_EQ(std::wstring(board.settingsPath), kFolder + name + L".txt");
    EXPECT_EQ(board.diagnosticMode, GetParam().diagnosticMode);
}

// The cases pin the mark to a capital A among the last two characters of the name: KezaAx counts,
// while KezAxx, with its A one place further left, does not, nor does a small a. In the name A the
// character before the letter is the folder's backslash.
INSTANTIATE_TEST_SUITE_P(Names, StartUpNames,
                         ::testing::Values(NameCase{"Keza", 0}, NameCase{"KezaA", 1},
                                           NameCase{"KezaAx", 1}, NameCase{"kezaa", 0},
                                           NameCase{"kezaax", 0}, NameCase{"AKeza", 0},
                                           NameCase{"KezAxx", 0}, NameCase{"A", 1}),
    [](const auto& info) { return test_support::CaseName(info.param.exeName); });

TEST_F(GameTest, SettingsPathReplacesTheLastFourCharactersWhateverTheyAre) {
    // The module name always ends in ".exe" on the device; a name with its own dots
    // keeps them, only the extension goes.
    profile.exeName = "my.game";
    MakeDevice();
    ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
    // A cut at the first dot would give my.txt here.
    EXPECT_EQ(std::wstring(board.settingsPath), std::wstring(kFolder) + L"my.game.txt");
}

TEST_F(GameTest, LongestModulePathThatFitsIsTaken) {
    // The A brings the name to exactly kLongestFittingName characters. As the last character
    // before the extension, it shows that the path was read to its end.
    profile.exeName = std::string(kLongestFittingName - 1, 'k') + "A";
    MakeDevice();
    ASSERT_EQ(keza::StartUp(), keza::kStartedUp);
    EXPECT_EQ(wcslen(keza::modulePath), static_cast<size_t>(keza::kModulePathLength - 1));
    const std::wstring settings = board.settingsPath;
    // ".txt" is as long as ".exe", so the settings path needs no more room than the module path.
    EXPECT_EQ(settings.size(), static_cast<size_t>(keza::kModulePathLength - 1));
    EXPECT_EQ(settings.substr(settings.size() - 5), L"A.txt");
    EXPECT_EQ(board.diagnosticMode, 1);
}

TEST_F(GameTest, ModulePathOneCharacterTooLongIsRefusedAndNothingIsWritten) {
    // The name is now kLongestFittingName + 1 long, so the path has kModulePathLength characters
    // and no place is left for its terminator.
    profile.exeName = std::string(kLongestFittingName, 'k') + "A";
    MakeDevice();
    EXPECT_EQ(keza::StartUp(), keza::kModulePathRefused);
    EXPECT_EQ(keza::modulePath[0], L'\0');
    EXPECT_EQ(board.settingsPath[0], L'\0');
    EXPECT_EQ(board.diagnosticMode, 0) << "the cut path ends in A but must not count";
}

TEST_F(GameTest, RefusedModulePathEndsTheProgramWithoutAWindowOrTheMutex) {
    // With 20 characters of folder and 4 of extension the path is 224 long.
    profile.exeName = std::string(200, 'k');
    MakeDevice();
    device::Start(app_test::RunGame);
    EXPECT_TRUE(device::Exited());
    EXPECT_EQ(device::ExitCode(), 0);
    EXPECT_EQ(device::MainWindow(), nullptr);
    EXPECT_EQ(board.mainWindow, nullptr);

    // The single-instance mutex was not taken: a program that fits starts on the root.
    profile.exeName = "keza";
    StartGame();
    EXPECT_NE(device::MainWindow(), nullptr);
}

struct ScaleCase {
    int width;
    int height;
    int scale;
};

class StartUpScale : public GameTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(StartUpScale, ScaleFollowsTheScreenWidth) {
    profile.width = GetParam().width;
    profile.height = GetParam().height;
    StartGame();
    EXPECT_EQ(board.scale, GetParam().scale);
}

// 479 and 480 lie on either side of the step from scale 1 to 2. The 479 x 640 case also shows that
// a height above 480 does not raise the scale.
INSTANTIATE_TEST_SUITE_P(Widths, StartUpScale,
                         ::testing::Values(ScaleCase{479, 640, 1}, ScaleCase{480, 640, 2},
                                           ScaleCase{240, 320, 1}, ScaleCase{640, 480, 2}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(GameTest, StartedProgramHasItsWindowLabelStripsAndAGame) {
    StartGame();
    EXPECT_EQ(board.mainWindow, device::MainWindow());
    EXPECT_NE(board.instanceHandle, nullptr);
    EXPECT_EQ(board.currentFilePath[0], L'\0');

    ASSERT_NE(board.timerLabel, nullptr);
    const auto children = device::Children(board.mainWindow);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], board.timerLabel);
    // The label keeps this star until the first tick of the clock writes a number.
    EXPECT_EQ(device::WindowText(board.timerLabel), L"*");
    EXPECT_NE(board.timerFont, nullptr);
    RECT label{};
    ASSERT_TRUE(GetWindowRect(board.timerLabel, &label));
    // The label is 27 * scale wide and (17 - scale) * scale high, which gives 27 x 16 at scale 1.
    EXPECT_EQ(label.right - label.left, 27);
    EXPECT_EQ(label.bottom - label.top, 16);

    EXPECT_FALSE(device::SipShown());
    EXPECT_NE(board.givenDigitsBitmap, nullptr);
    EXPECT_NE(board.entryDigitsBitmap, nullptr);
    EXPECT_NE(board.noteDigitsBitmap, nullptr);
    EXPECT_NE(board.keypadBitmap, nullptr);
    EXPECT_EQ(board.colourScheme, 0);

    int clues = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (board.givens[x][y] != 0) ++clues;
            // A new game has no entries yet, so each cell shows its clue or 0, while the answer is
            // already complete.
            EXPECT_EQ(board.cells[x][y], board.givens[x][y]);
            EXPECT_GE(board.answer[x][y], 1);
        }
    }
    // No sudoku with fewer than 17 clues has a single solution.
    EXPECT_GE(clues, 17);
    EXPECT_EQ(board.elapsedSeconds, 0);
    EXPECT_EQ(board.timerRunning, 1);
    EXPECT_GT(board.cellSize, 0);
}

TEST_F(GameTest, RandomSeedIsTheClockModuloTwoBillion) {
    // Clocks that differ by exactly the modulus seed the same game; one tick more does not.
    auto answerFor = [this](DWORD ticks) {
        profile.ticks = ticks;
        StartGame();
        std::string digits;
        for (int x = 1; x <= 9; ++x) {
            // The 81 clue digits, 0 for an open cell, stand for the whole game when two runs are
            // compared.
            for (int y = 1; y <= 9; ++y) digits += static_cast<char>('0' + board.givens[x][y]);
        }
        // Ends this run, so that the next call starts the game again with its own tick count.
        device::Stop();
        return digits;
    };
    const std::string first = answerFor(1000);
    // 2000001000 modulo 2000000000 is 1000, the first clock's seed.
    EXPECT_EQ(answerFor(2000001000u), first);
    EXPECT_NE(answerFor(1001), first);
}

}  // namespace
