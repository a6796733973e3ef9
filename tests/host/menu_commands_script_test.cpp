// Every command of the menu, run by scripts through the real menu bar, file dialogs
// and boxes, in both languages: confirmations answered Yes and No, a harder game,
// replay, Save As, Save without a dialog, Open, the erasers, the hint, each colour
// scheme, the number pad, About and Version/Exit with the settings it saves.
// The known puzzle's centre row is 4 0 0 | 8 0 3 | 0 0 1; its answer 4 2 6 8 5 3 7 9 1.
#include <string>
#include <vector>

#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;
using host_test::ReadFile;
using nlohmann::json;

// Nine rows of nine digits from the top, 0 for an empty cell, each row ended by a line feed: 9 *
// 10 = 90 bytes. The save test compares exactly that many bytes at the start of the saved file.
constexpr const char* kKnownClues =
    "530070000\n600195000\n098000060\n800060003\n400803001\n700020006\n060000280\n000419005\n000080079\n";

// What differs between the two runs of each test: the locale the device line sets and the texts
// expected back.
struct Language {
    const char* locale;
    const char* proposedName;  // for the device time 2024-03-07T09:05:03
    const char* helpPage;
    const char* newGameQuestion;
    const char* exitQuestion;
};

const Language kJapanese{"ja", "けざ20240307_090503", "\\Program Files\\Keza\\Keza.htm",
                         "新規問題をしますか？", "Ver.7.00\n\n終了しますか？"};
// The date in the proposed name goes month, day, year here and year, month, day in Japanese:
// 2024-03-07 gives 03072024 against 20240307.
const Language kEnglish{"en", "Keza03072024_090503", "\\Program Files\\Keza\\KezaEn.htm", "NewGame?",
                        "Ver.7.00\n\nExit?"};

// The digit in column x, row y, both counted from 1, of a grid dumped as nine row strings. For the
// known puzzle's givens, (3, 5) reads character 2 of grid[4], "400803001", which is 0.
int Digit(const json& grid, int x, int y) {
    return grid.at(y - 1).get<std::string>().at(static_cast<size_t>(x - 1)) - '0';
}

int ClueCount(const json& board) {
    int count = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) count += Digit(board.at("givens"), x, y) != 0 ? 1 : 0;
    }
    return count;
}

// The result points into the dump, so it must not outlive it; passing a temporary works only
// within one full expression, as the landscape check does. It is null when no item has the id.
const json* MenuItem(const json& dump, int id) {
    for (const json& item : dump.at("device").at("menu")) {
        if (item.at("id") == id) return &item;
    }
    return nullptr;
}

// The one checked item among the colour commands, or 0.
int CheckedScheme(const json& dump) {
    int checked = 0;
    for (int id = 32781; id <= 32786; ++id) {
        const json* item = MenuItem(dump, id);
        // A second checked item turns the result into -1, and it stays -1 because it is no longer
        // 0. Two marks at once therefore can't pass for a valid scheme.
        if (item != nullptr && item->at("checked") == true) checked = checked == 0 ? id : -1;
    }
    return checked;
}

class MenuCommands : public HostTest, public ::testing::WithParamInterface<Language> {
protected:
    // Fixes the clock as well as the locale, so that the file name the dialogs propose can be
    // compared exactly.
    std::string DeviceLine() const {
        return std::string("device screen=240x320 ticks=1000 time=2024-03-07T09:05:03 locale=") +
               GetParam().locale;
    }
    // Puts a file below the root on the host, where the script reaches it as \My Documents\name.
    // The folder is made here because the test writes before the program has run on this root.
    void WriteDocument(const std::string& name, const std::string& text) {
        const std::filesystem::path documents = std::filesystem::path(root) / "My Documents";
        std::filesystem::create_directories(documents);
        std::ofstream(documents / name, std::ios::binary) << text;
    }
    std::string Document(const std::string& name) const {
        return ReadFile(std::filesystem::path(root) / "My Documents" / name);
    }
    // The script line that writes a dump, not the dump itself. The file exists only once RunLines
    // has carried the line out, and Json then reads it back under the same name.
    std::string Dump(const std::string& name) { return "dump " + File(name); }
    // Runs the script of these lines, which must end the game with status 0.
    void RunLines(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        const host_test::RunResult result = RunScript(ScriptText("script.txt", text));
        // A failed run does not stop the test here, so the tests check that a dump parsed before
        // looking into it: Json gives a discarded value for a missing or broken file, and at() on
        // that throws.
        EXPECT_EQ(result.status, 0) << result.errors;
    }
};

TEST_P(MenuCommands, SaveAsSaveAndOpenKeepTheGame) {
    WriteDocument("known.kez", kKnownClues);
    // Replies come before the command that needs them: a choose or answer line queues what the
    // next dialog or box gets. The cursor is at (5, 5) after Open, so two left keys (0x25) reach
    // (3, 5) and a third reaches (2, 5), where the left softkey turns the 2 into a note.
    RunLines({DeviceLine(), "start",
                "choose \\My Documents\\known.kez", "menu 32776",  // Open
                Dump("opened.json"),
                "key 0x35",                                         // 5 at (5, 5): right
                "key 0x25", "key 0x25", "key 0x37",                 // 7 at (3, 5): wrong
                "key 0x25", "key 0x32", "softkey left",             // note 2 at (2, 5)
                "wait 3000", "menu 32792",                          // Save: no dialog
                Dump("saved.json"),
                "answer yes", "menu 32773",                         // NewGame: no file
                Dump("new.json"),
                "choose cancel", "menu 32792",                      // Save asks again
                "choose \\My Documents\\known.kez", "menu 32776",  // Open again
                Dump("reopened.json"),
                "choose \\My Documents\\copy", "menu 32777",        // Save As, extension added
                Dump("copied.json")});

    const json opened = Json("opened.json");
    ASSERT_FALSE(opened.is_discarded());
    // Dumped rows count from 0, so index 4 is row 5, the centre row.
    EXPECT_EQ(opened.at("board").at("givens")[4], "400803001");
    EXPECT_EQ(opened.at("board").at("cursor"), json::array({5, 5}));
    EXPECT_EQ(opened.at("board").at("currentFilePath"), "\\My Documents\\known.kez");
    EXPECT_EQ(opened.at("board").at("answer")[4], "426853791");
    ASSERT_EQ(opened.at("device").at("dialogs").size(), 1u);
    EXPECT_EQ(opened.at("device").at("dialogs")[0].at("kind"), "open");
    EXPECT_EQ(opened.at("device").at("dialogs")[0].at("proposed"), GetParam().proposedName);

    const json saved = Json("saved.json");
    // The dump lists the dialogs of the whole run so far, so a count still at 1 means that Save
    // opened none.
    EXPECT_EQ(saved.at("device").at("dialogs").size(), 1u) << "Save after Open asks nothing";
    // This is read after the whole script has run, yet it shows the first Save: the second Save is
    // cancelled and Save As writes copy.kez.
    const std::string file = Document("known.kez");
    EXPECT_EQ(file.substr(0, 90), kKnownClues);
    // The 3 comes from the wait of 3000 ms, and the reopened game must show the same 3 seconds.
    EXPECT_NE(file.find("<PlayData>\n3\n1\n"), std::string::npos) << file;
    // The clue row 400803001 with the 7 entered in column 3 and the 5 in column 5; the wrong 7 is
    // saved as it was entered.
    EXPECT_NE(file.find("407853001\n"), std::string::npos) << "entries saved: " << file;
    // Notes of cell (2, 5): line 22 + 9 * (2 - 1) + (5 - 1).
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[22 + 9 * 1 + 4 - 1], "010000000");

    const json fresh = Json("new.json");
    EXPECT_EQ(fresh.at("board").at("currentFilePath"), "");
    EXPECT_NE(fresh.at("board").at("givens")[4], "400803001");

    const json reopened = Json("reopened.json");
    const json& b = reopened.at("board");
    const auto& dialogs = reopened.at("device").at("dialogs");
    // The open, the cancelled save and the second open, in that order.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[1].at("kind"), "save") << "Save after a new game asks for a name";
    EXPECT_EQ(dialogs[1].at("answer"), "cancel");
    EXPECT_EQ(b.at("cells")[4], "407853001");
    EXPECT_EQ(b.at("notes")[4][1], "2");
    EXPECT_EQ(b.at("elapsedSeconds"), 3);
    EXPECT_EQ(b.at("timerRunning"), 1);
    EXPECT_EQ(b.at("cursor"), json::array({5, 5}));
    EXPECT_EQ(b.at("currentFilePath"), "\\My Documents\\known.kez");

    const json copied = Json("copied.json");
    EXPECT_EQ(copied.at("board").at("currentFilePath"), "\\My Documents\\copy.kez");
    // The copy is saved from the reopened game, so equal bytes show that loading and saving lose
    // nothing.
    EXPECT_EQ(Document("copy.kez"), Document("known.kez"));
}

TEST_P(MenuCommands, ErasersHintColoursNumberPadAndAbout) {
    WriteDocument("known.kez", kKnownClues);
    // The order matters: the hint moves the cursor to the wrong entry at (3, 5), and the single
    // left key after it relies on that to reach (2, 5), whose notes are then cleared.
    std::vector<std::string> lines = {
        DeviceLine(), "start", "choose \\My Documents\\known.kez", "menu 32776",
        "key 0x25", "key 0x25", "key 0x37",  // wrong 7 at (3, 5)
        "key 0x25", "key 0x32", "softkey left",                          // note 2 at (2, 5)
        "key 0x27", "key 0x27", "key 0x27", "key 0x36", "softkey left",  // note 6 at (5, 5)
        Dump("noted.json"),
        "menu 32779", Dump("hint.json"),     // the hint points at the wrong entry
        "menu 32778", Dump("incorrect.json"),
        "key 0x25", "menu 32793", Dump("cellnotes.json"),
        "menu 32794", Dump("boardnotes.json")};
    // The two expected arrays below go by position in this list, so all three must change
    // together.
    const int schemes[] = {32782, 32783, 32784, 32785, 32786, 32781};
    for (int id : schemes) {
        lines.push_back("menu " + std::to_string(id));
        lines.push_back(Dump("scheme" + std::to_string(id) + ".json"));
    }
    // A word starting with dump stands for a dump line whose file is named by the rest, so dumpON
    // writes ON.json; the others go into the script as they are. In landscape the item is greyed
    // and a menu line would end the run, so the command is sent with a command line instead, to
    // see the game itself refuse it.
    for (const char* line : {"menu 32787", "dumpON", "menu 32787", "dumpOFF", "rotate", "dumpLAND",
                             "command 32787", "dumpREFUSED", "menu 40001", "menu 40001", "dumpABOUT"}) {
        const std::string text = line;
        lines.push_back(text.rfind("dump", 0) == 0 ? Dump(text.substr(4) + ".json") : text);
    }
    RunLines(lines);

    const json noted = Json("noted.json");
    ASSERT_FALSE(noted.is_discarded());
    EXPECT_EQ(noted.at("board").at("cells")[4], "407803001");
    EXPECT_EQ(noted.at("board").at("notes")[4][1], "2");
    EXPECT_EQ(noted.at("board").at("notes")[4][4], "6") << "the note moved out of (5, 5)";

    EXPECT_EQ(Json("hint.json").at("board").at("cursor"), json::array({3, 5}));
    EXPECT_EQ(Json("incorrect.json").at("board").at("cells")[4], "400803001");
    const json cellNotes = Json("cellnotes.json").at("board");
    EXPECT_EQ(cellNotes.at("cursor"), json::array({2, 5}));
    EXPECT_EQ(cellNotes.at("notes")[4][1], "");
    EXPECT_EQ(cellNotes.at("notes")[4][4], "6") << "only the selected cell's notes go";
    EXPECT_EQ(Json("boardnotes.json").at("board").at("notes")[4][4], "");

    // 32786 is chosen while scheme 4 is showing, so its 0 means a return to Standard and not the
    // previous scheme kept.
    const int expectedNumber[] = {1, 2, 3, 4, 0, 0};  // Custom without skin files stays Standard
    const int expectedCheck[] = {32782, 32783, 32784, 32785, 32781, 32781};
    for (int i = 0; i < 6; ++i) {
        const json dump = Json("scheme" + std::to_string(schemes[i]) + ".json");
        EXPECT_EQ(dump.at("board").at("colourScheme"), expectedNumber[i]) << schemes[i];
        EXPECT_EQ(CheckedScheme(dump), expectedCheck[i]) << schemes[i];
    }

    const json on = Json("ON.json");
    EXPECT_EQ(on.at("board").at("keypadShown"), 1);
    EXPECT_EQ(MenuItem(on, 32787)->at("checked"), true);
    const json off = Json("OFF.json");
    EXPECT_EQ(off.at("board").at("keypadShown"), 0);
    EXPECT_EQ(MenuItem(off, 32787)->at("checked"), false);
    EXPECT_EQ(MenuItem(Json("LAND.json"), 32787)->at("grayed"), true) << "greyed in landscape";
    const json refused = Json("REFUSED.json");
    EXPECT_EQ(refused.at("board").at("keypadShown"), 0);
    EXPECT_EQ(MenuItem(refused, 32787)->at("checked"), false);

    const json about = Json("ABOUT.json").at("device").at("processes");
    ASSERT_EQ(about.size(), 2u) << "each About starts the browser";
    for (const json& process : about) {
        EXPECT_EQ(process.at("application"), "iexplore.exe");
        EXPECT_EQ(process.at("commandLine"), GetParam().helpPage);
    }
}

TEST_P(MenuCommands, ConfirmationsReplayAndExitSavingTheSettings) {
    WriteDocument("known.kez", kKnownClues);
    // Each of the four confirmations is first answered No, between two dumps that must show the
    // same game. Replay is then tried before the harder game, because it needs the known file
    // still open.
    RunLines({DeviceLine(), "start", "choose \\My Documents\\known.kez", "menu 32776",
                "key 0x35", "wait 2000", Dump("before.json"),
                "answer no", "menu 32773", "answer no", "menu 32774", "answer no", "menu 32775",
                "answer no", "menu 32789", Dump("no.json"),
                "answer yes", "menu 32775", Dump("replay.json"),
                "answer yes", "menu 32774", Dump("hard.json"),
                "menu 32783", "menu 32787",
                "answer yes", "menu 32789", "dump " + File("never.json")});

    const json before = Json("before.json");
    const json no = Json("no.json");
    ASSERT_FALSE(no.is_discarded());
    EXPECT_EQ(no.at("board").at("cells"), before.at("board").at("cells"));
    EXPECT_EQ(no.at("board").at("givens"), before.at("board").at("givens"));
    EXPECT_EQ(no.at("board").at("currentFilePath"), before.at("board").at("currentFilePath"));
    // Not an equality, since the game goes on after a No and its clock may advance.
    EXPECT_GE(no.at("board").at("elapsedSeconds"), before.at("board").at("elapsedSeconds"));
    const json& boxes = no.at("device").at("boxes");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].at("text"), GetParam().newGameQuestion);
    // Boxes are listed in the order they opened, so index 3 belongs to 32789, the last of the four
    // commands.
    EXPECT_EQ(boxes[3].at("text"), GetParam().exitQuestion);
    for (const json& box : boxes) {
        EXPECT_EQ(box.at("buttons"), "yesno");
        EXPECT_EQ(box.at("caption"), "Keza");
    }

    const json replay = Json("replay.json").at("board");
    // The 5 entered at (5, 5) is gone, and only the clues remain.
    EXPECT_EQ(replay.at("cells"), replay.at("givens"));
    EXPECT_EQ(replay.at("elapsedSeconds"), 0);
    EXPECT_EQ(replay.at("currentFilePath"), "\\My Documents\\known.kez") << "replay keeps the file";

    const json hard = Json("hard.json").at("board");
    // The harder puzzle is generated, so only the range of its clue count can be checked.
    EXPECT_GE(ClueCount(hard), 14);
    EXPECT_LE(ClueCount(hard), 28);
    EXPECT_EQ(hard.at("currentFilePath"), "");

    EXPECT_FALSE(std::filesystem::exists(File("never.json"))) << "nothing runs after the exit";
    // The scheme and the number pad were changed just before the exit, so the file must hold this
    // session's values. It is compared whole, empty lines included.
    EXPECT_EQ(ReadFile(std::filesystem::path(root) / "Program Files" / "Keza" / "keza.txt"),
              "1\n1\n2\n\n\n\n\n\n\n\n");
}

// The locale becomes the end of each test's name, as in SaveAsSaveAndOpenKeepTheGame/ja; such
// names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, MenuCommands, ::testing::Values(kJapanese, kEnglish),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
