// Pictures of the running game with its menu, a confirmation and a file dialog open,
// in both languages, written to the build folder (screenshots/) for a person to look
// at. Each picture is taken while the game waits on what it shows, and the test
// checks that it is what the game waits on.
#include <filesystem>

#include "resources/resource.h"
#include "tests/app/game_fixture.h"

namespace {

using app_test::GameTest;

class Screens : public GameTest, public ::testing::WithParamInterface<device::Locale> {
protected:
    std::string Picture(const std::string& what) const {
        const std::filesystem::path folder = std::filesystem::path(KEZA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        const char* language = GetParam() == device::Locale::Japanese ? "ja" : "en";
        return (folder / ("game-" + what + "-" + language + ".png")).string();
    }
    void Press(UINT vk) { device::Key(vk, device::KeyData(vk)); }
};

TEST_P(Screens, MenuWithItsColourSubmenu) {
    profile.locale = GetParam();
    StartGame();
    Press(VK_F2);
    for (int item = 1; item < 9; ++item) Press(VK_DOWN);  // Color is the ninth item
    Press(VK_RIGHT);
    EXPECT_TRUE(device::SaveScreenPng(Picture("menu-color")));
    Press(VK_RETURN);  // the first colour, Standard
    EXPECT_EQ(keza::board.colourScheme, 0);
    Press(VK_F2);
    for (int item = 1; item < 9; ++item) Press(VK_DOWN);
    Press(VK_RIGHT);
    Press(VK_DOWN);
    Press(VK_RETURN);  // Red
    EXPECT_EQ(keza::board.colourScheme, 1) << "the keys chose Red from the submenu";
}

TEST_P(Screens, ConfirmationBox) {
    profile.locale = GetParam();
    StartGame();
    device::Command(IDM_NEW_GAME);
    ASSERT_TRUE(device::BoxWaiting());
    EXPECT_TRUE(device::SaveScreenPng(Picture("confirm-new-game")));
    device::QueueAnswer(IDNO);
    EXPECT_FALSE(device::BoxWaiting());
}

TEST_P(Screens, SaveDialog) {
    profile.locale = GetParam();
    profile.hasTime = true;
    profile.time = {2024, 3, 4, 7, 9, 5, 3, 0};
    StartGame();
    device::Command(IDM_SAVE_AS);
    ASSERT_TRUE(device::FileDialogWaiting());
    EXPECT_TRUE(device::SaveScreenPng(Picture("save-dialog")));
    ASSERT_EQ(device::Dialogs().size(), 1u);
    EXPECT_TRUE(device::Dialogs()[0].save);
    device::QueueFileCancel();
    EXPECT_FALSE(device::FileDialogWaiting());
}

INSTANTIATE_TEST_SUITE_P(Languages, Screens,
                         ::testing::Values(device::Locale::Japanese, device::Locale::English),
                         [](const auto& info) {
                             return std::string(info.param == device::Locale::Japanese ? "ja" : "en");
                         });

}  // namespace
