// The help launcher: the browser's command line for each language from the module
// path (the diagnostic name included), one start per request, and a module path too
// long for the launcher's buffer, which starts nothing and leaves the buffer whole.
#include <string>

#include "app/help.h"
#include "tests/app/game_fixture.h"
#include "tests/support/case_names.h"

namespace {

using app_test::GameTest;
using keza::board;

constexpr size_t kFolderLength = sizeof "\\Program Files\\Keza\\" - 1;
constexpr size_t kExtensionLength = sizeof ".exe" - 1;
// The longest executable name whose module path still fits the launcher's buffer.
constexpr size_t kLongestFittingName = keza::kHelpPathLength - 1 - kFolderLength - kExtensionLength;

struct PageCase {
    const char* exeName;
    int languageOffset;
    const wchar_t* commandLine;
};

class HelpPages : public GameTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HelpPages, BrowserGetsThePageBesideTheExecutable) {
    profile.exeName = GetParam().exeName;
    MakeDevice();
    board.languageOffset = GetParam().languageOffset;
    keza::OpenHelp();
    const std::vector<device::ProcessRecord> started = device::Processes();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].application, L"iexplore.exe");
    EXPECT_EQ(started[0].commandLine, GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpPages,
    ::testing::Values(PageCase{"Keza", 0, L"\\Program Files\\Keza\\Keza.htm"},
                      PageCase{"Keza", 10, L"\\Program Files\\Keza\\KezaEn.htm"},
                      PageCase{"kezaA", 0, L"\\Program Files\\Keza\\Keza.htm"},
                      PageCase{"kezaA", 10, L"\\Program Files\\Keza\\KezaEn.htm"}),
    [](const auto& info) {
        return test_support::CaseName(info.param.exeName) + (info.param.languageOffset == 0 ? "Japanese" : "English");
    });

TEST_F(GameTest, EveryRequestStartsTheBrowserAgain) {
    profile.exeName = "Keza";
    MakeDevice();
    board.languageOffset = 10;
    keza::OpenHelp();
    keza::OpenHelp();
    const std::vector<device::ProcessRecord> started = device::Processes();
    ASSERT_EQ(started.size(), 2u);
    for (const device::ProcessRecord& record : started) {
        EXPECT_EQ(record.commandLine, L"\\Program Files\\Keza\\KezaEn.htm");
    }
}

struct LengthCase {
    size_t nameLength;
    size_t starts;
};

class HelpModuleLengths : public GameTest, public ::testing::WithParamInterface<LengthCase> {};

// The longest module path that fits still opens the page; one character more is
// refused before anything is copied, and no cut path reaches the browser.
TEST_P(HelpModuleLengths, LongModulePathStartsNothingWhenItDoesNotFit) {
    profile.exeName = std::string(GetParam().nameLength, 'k');
    MakeDevice();
    board.languageOffset = 0;
    keza::OpenHelp();
    const std::vector<device::ProcessRecord> started = device::Processes();
    ASSERT_EQ(started.size(), GetParam().starts);
    if (!started.empty()) {
        EXPECT_EQ(started[0].commandLine, L"\\Program Files\\Keza\\Keza.htm");
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, HelpModuleLengths,
                         ::testing::Values(LengthCase{kLongestFittingName, 1},
                                           LengthCase{kLongestFittingName + 1, 0},
                                           LengthCase{1000, 0}),
    [](const auto& info) { return "Name" + std::to_string(info.param.nameLength); });

}  // namespace
