// The script's softkey and menu lines and the dump's softKeys and menu, run in this
// process on a test program whose window builds a menu bar from the real records (or
// none): the commands they post, the exit statuses and messages of lines that cannot be
// carried out, and the menu as the dump shows it, greyed and deleted items included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/headless/script.h"
#include "tests/platform/menu_bar_fixture.h"

namespace {

using json = nlohmann::json;
using menu_test::Built;
using menu_test::Commands;

struct ScriptResult {
    int status;
    std::string errors;
};

// The script runs inside the test process on the window_test program, so a test can install
// message handlers before the run and read the posted commands after it.
class MenuScript : public menu_test::MenuBarTest {
protected:
    std::string Path(const std::string& name) const { return root + "/" + name; }

    ScriptResult Run(std::initializer_list<std::string> lines) {
        const std::string script = Path("script.txt");
        std::ofstream file(script, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) file << line << "\n";
        // RunScript opens the file by its name, so the buffered lines must be written out first.
        file.close();
        ::testing::internal::CaptureStderr();
        const int status = host::RunScript(script, profile, window_test::TestProgram);
        return {status, ::testing::internal::GetCapturedStderr()};
    }

    json Dump(const std::string& name) const {
        std::ifstream file(Path(name));
        // Without exceptions a missing or broken dump gives a discarded value, and the first at()
        // on it throws and fails the test.
        return json::parse(file, nullptr, false);
    }
};

// Items are compared as whole objects, so a key more or less in the dump fails too.
json Entry(UINT id, const std::string& text, bool checked, bool grayed) {
    return {{"id", id}, {"text", text}, {"checked", checked}, {"grayed", grayed}};
}

TEST_F(MenuScript, SoftKeysAndMenuLinesPostTheirCommands) {
    // The bar is built while the window is being created, so this has to come before the script's
    // start line.
    menu_test::BuildBarOnCreate(IDR_MENUBAR_EN);
    const ScriptResult result = Run({"start", "softkey left", "softkey right", "dump " + Path("open.json"),
                                     "softkey right", "menu " + std::to_string(IDM_COLOUR_BLUE), "menu 32787",
                                     "dump " + Path("after.json")});
    ASSERT_EQ(result.status, 0) << result.errors;
    // Five lines but three commands: the right softkey works the menu and posts nothing of its
    // own.
    EXPECT_EQ(Commands(), (std::vector<UINT>{IDM_NOTE, IDM_COLOUR_BLUE, IDM_NUM_PAD}));

    const json d = Dump("open.json").at("device");
    EXPECT_EQ(d.at("softKeys"), json::array({"Note/C", "Menu"}));
    const json& menu = d.at("menu");
    // The menu is dumped as one flat list: a submenu's own item, with id 0, comes first and its
    // items follow it.
    ASSERT_EQ(menu.size(), 21u);
    EXPECT_EQ(menu[0], Entry(IDM_NEW_GAME, "NewGame", false, false));
    EXPECT_EQ(menu[6], Entry(0, "Eraser", false, false)) << "a submenu's own item";
    EXPECT_EQ(menu[7], Entry(IDM_CLEAR_CELL_NOTES, "All notes in a selected cell", false, false));
    EXPECT_EQ(menu[11], Entry(0, "Color", false, false));
    EXPECT_EQ(menu[12], Entry(IDM_COLOUR_STANDARD, "Standard", true, false));
    EXPECT_EQ(menu[20], Entry(IDM_VERSION_EXIT, "Version/Exit", false, false));
    // Standard is still checked after the Blue command, because the test program records commands
    // without acting on them.
    EXPECT_EQ(Dump("after.json").at("device").at("menu"), menu) << "the dump shows the menu, open or not";
}

TEST_F(MenuScript, DumpShowsJapaneseTextsAsUtf8) {
    menu_test::BuildBarOnCreate(IDR_MENUBAR_JA);
    const ScriptResult result = Run({"start", "dump " + Path("ja.json")});
    ASSERT_EQ(result.status, 0) << result.errors;
    const json d = Dump("ja.json").at("device");
    EXPECT_EQ(d.at("softKeys"), json::array({"メモ・C", "メニュー"}));
    EXPECT_EQ(d.at("menu")[1], Entry(IDM_NEW_GAME_HARD, "新規（ちょい難）", false, false));
    EXPECT_EQ(d.at("menu")[11], Entry(0, "画面色", false, false));
}

// The window greys Hint and deletes Num.Pad while it is created, as the game does on
// some screens.
void GreyHintAndDeleteNumPadOnCreate() {
    menu_test::BuildBarOnCreate(IDR_MENUBAR_EN);
    // The handler is copied out before it is replaced. Looking it up again inside the new handler
    // would find the new one and call it without end.
    auto build = window_test::Record().handlers[WM_CREATE];
    window_test::Record().handlers[WM_CREATE] = [build](HWND window, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The menu has to be built before its items can be greyed or deleted.
        build(window, wParam, lParam);
        EnableMenuItem(Built().menu, IDM_HINT, MF_BYCOMMAND | MF_GRAYED);
        DeleteMenu(Built().menu, IDM_NUM_PAD, MF_BYCOMMAND);
        // Returning 0 from WM_CREATE lets the creation go on; -1 would destroy the window.
        return 0;
    };
}

TEST_F(MenuScript, DumpShowsGreyedItemsAndLeavesDeletedOnesOut) {
    GreyHintAndDeleteNumPadOnCreate();
    const ScriptResult result = Run({"start", "dump " + Path("changed.json")});
    ASSERT_EQ(result.status, 0) << result.errors;
    const json menu = Dump("changed.json").at("device").at("menu");
    // One fewer than the 21 items of the full menu, while the greyed Hint is still listed.
    ASSERT_EQ(menu.size(), 20u);
    EXPECT_EQ(menu[10], Entry(IDM_HINT, "Hint", false, true));
    for (const json& entry : menu) EXPECT_NE(entry.at("id"), IDM_NUM_PAD);
}

TEST_F(MenuScript, LinesThatCannotBeCarriedOutEndTheRunWithTwo) {
    struct Case {
        bool withBar;
        std::vector<std::string> lines;  // the last one fails
        const char* words;
    };
    // Hint (32779) is greyed and Num.Pad (32787) deleted by the handler above. The id 0 is refused
    // although submenu items are dumped with it, so a submenu can't be chosen by number.
    const Case cases[] = {
        {true, {"start", "menu 32779"}, "menu 32779 cannot be chosen: the item is greyed"},
        {true, {"start", "menu 32787"}, "menu 32787 cannot be chosen: the menu has no such item"},
        {true, {"start", "menu 32791"}, "the menu has no such item"},
        {true, {"start", "menu 0"}, "the menu has no such item"},
        {true, {"softkey left"}, "softkey comes after start"},
        {true, {"menu 32773"}, "menu comes after start"},
        {false, {"start", "softkey right"}, "softkey: there is no menu bar"},
        {false, {"start", "menu 32773"}, "menu 32773 cannot be chosen: there is no menu bar"},
    };
    for (const Case& c : cases) {
        // Clears the handlers and commands of the case before; otherwise the cases without a bar
        // would still build one.
        window_test::Record() = window_test::Recorder{};
        if (c.withBar) GreyHintAndDeleteNumPadOnCreate();
        const std::string script = Path("bad.txt");
        {
            std::ofstream file(script, std::ios::binary | std::ios::trunc);
            for (const std::string& line : c.lines) file << line << "\n";
            // A dump line after the failing one, so that its file would give away a run that went
            // on.
            file << "dump " << Path("never.json") << "\n";
        }
        ::testing::internal::CaptureStderr();
        const int status = host::RunScript(script, profile, window_test::TestProgram);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.words;
        EXPECT_NE(errors.find("line " + std::to_string(c.lines.size()) + ":"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.words), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(Path("never.json"))) << "nothing after the line runs";
        EXPECT_TRUE(Commands().empty()) << c.words;
    }
}

TEST_F(MenuScript, MenuLineReturnsOnceTheBoxItsCommandOpensIsAnswered) {
    menu_test::BuildBarOnCreate(IDR_MENUBAR_EN);
    // MessageBoxW returns only when the box is answered, so the command is still being handled
    // while the box is open. The dump that follows must already show the answer, which proves that
    // the menu line waited.
    window_test::Record().handlers[WM_COMMAND] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        MessageBoxW(window, L"Exit?", L"Tester", MB_YESNO);
        return 0;
    };
    ScriptResult result = Run({"start", "answer no", "menu 32789", "dump " + Path("box.json")});
    ASSERT_EQ(result.status, 0) << result.errors;
    const json boxes = Dump("box.json").at("device").at("boxes");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].at("answer"), "no");

    // The same handlers serve this second run, as the record is not reset. With no answer queued
    // the run ends at the menu line, with 3 rather than the 2 of a line that can't be carried out.
    result = Run({"start", "menu 32789", "dump " + Path("unanswered.json")});
    EXPECT_EQ(result.status, 3) << "a box that opens with no answer queued";
    EXPECT_NE(result.errors.find("line 2:"), std::string::npos) << result.errors;
}

}  // namespace
