// The keza executable running a game under a script: the first dump shows a fresh
// normal game, a tap and a key put a digit where they should, five seconds of device
// time show on the clock, and two runs of one script give byte-identical dumps.
// The executable's name (or the script's exe key) chooses the diagnostic mode, and
// the device line of a script overrides the host's options; its clock can start at
// the host's and wraps at 2^32.
#include <set>
#include <string>
#include <vector>

#include "platform/control.h"
#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;
using host_test::ReadFile;
using nlohmann::json;

// Digit of column x, row y (1-based) of a dumped grid: string y, character x.
int Digit(const json& grid, int x, int y) {
    // Rows come first in the dump, so the indexes swap: Digit(grid, 3, 2) reads character 2 of
    // string 1. An empty cell is '0' and gives 0; a coordinate outside 1 to 9 makes at() throw.
    return grid.at(y - 1).get<std::string>().at(static_cast<size_t>(x - 1)) - '0';
}

// Every row, column and box of the grid holds 1..9 once.
bool IsCompleteSolution(const json& grid) {
    for (int i = 0; i < 9; ++i) {
        std::set<int> row, column, box;
        for (int j = 0; j < 9; ++j) {
            row.insert(Digit(grid, j + 1, i + 1));
            column.insert(Digit(grid, i + 1, j + 1));
            // Here i numbers the box and j the cell inside it, both row by row from 0. For i = 4
            // and j = 5, x is 3 + 2 + 1 = 6 and y is 3 + 1 + 1 = 5, the right-hand cell in the
            // middle row of the centre box.
            box.insert(Digit(grid, 3 * (i % 3) + j % 3 + 1, 3 * (i / 3) + j / 3 + 1));
        }
        for (const std::set<int>* unit : {&row, &column, &box}) {
            // Nine different whole numbers with least 1 and greatest 9 can only be 1 to 9. A
            // repeated digit leaves the set smaller than nine, and an empty cell makes its least
            // member 0.
            if (unit->size() != 9 || *unit->begin() != 1 || *unit->rbegin() != 9) return false;
        }
    }
    return true;
}

// Column x and row y, both from 1, so {0, 0} is free to mean that no cell was found.
struct Cell {
    int x;
    int y;
};

// The first open cell in scan order that is not the cursor's.
Cell OpenCell(const json& board) {
    const auto cursor = board.at("cursor");
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // The cursor's own cell is passed over so that the tap has to move the cursor;
            // otherwise the later check of the cursor would hold even if the tap did nothing.
            if (Digit(board.at("givens"), x, y) == 0 && !(cursor[0] == x && cursor[1] == y)) return {x, y};
        }
    }
    return {0, 0};
}

// Screen coordinates of a cell's centre: the client area starts below the navigation bar.
std::string TapLine(const json& board, Cell cell) {
    // The dump gives the board's place in client coordinates, while a tap is in screen
    // coordinates, so y also needs the bar's height, 26 at scale 1. With cells of 20 and a
    // boardLeft of 10, say, column 3 has its centre at x = 10 + 40 + 10 = 60.
    const int size = board.at("cellSize");
    const int x = board.at("boardLeft").get<int>() + (cell.x - 1) * size + size / 2;
    const int y = 26 * board.at("scale").get<int>() + board.at("boardTop").get<int>() + (cell.y - 1) * size +
                  size / 2;
    return "tap " + std::to_string(x) + " " + std::to_string(y);
}

// Each test writes a script, runs the executable on it as a process of its own and judges the run
// by its exit status, its error text and the JSON dumps it leaves.
class GameScript : public HostTest {
protected:
    // A game started on the 240 x 320 screen with the clock at 1000, dumped.
    json Probe() {
        // The tests use this run to learn the puzzle before they write a script that plays it.
        // That works because the same device line gives the same first game. A failed run is only
        // recorded here and does not stop the caller, which still gets whatever Json returns.
        const std::string script = Script("probe.txt", {kDeviceLine, "start", "dump " + File("probe.json")});
        const RunResult result = RunScript(script);
        EXPECT_EQ(result.status, 0) << result.errors;
        return Json("probe.json");
    }
    using RunResult = host_test::RunResult;
    // The fixed clock is what makes games repeatable, as the first puzzle is seeded from the
    // device's time. A script that uses cells or answers from Probe must begin with this same
    // line.
    const std::string kDeviceLine = "device screen=240x320 ticks=1000";
};

TEST_F(GameScript, FreshGameThenATapAKeyAndFiveSeconds) {
    const json probe = Probe();
    ASSERT_FALSE(probe.is_discarded());
    const json& start = probe.at("board");
    const Cell cell = OpenCell(start);
    ASSERT_NE(cell.x, 0);
    const int digit = Digit(start.at("answer"), cell.x, cell.y);

    // The tag keeps the script and dumps of the two runs apart, so that the second run cannot
    // overwrite the files it is compared with. Nothing else differs between the runs.
    auto scriptFor = [&](const std::string& tag) {
        return Script("game-" + tag + ".txt",
                      {"# a game, a tap, a key, five seconds", kDeviceLine, "start",
                       "dump " + File("start-" + tag + ".json"), TapLine(start, cell),
                       "key " + std::to_string('0' + digit) + "   # the digit key",
                       "wait 5000", "dump " + File("later-" + tag + ".json")});
    };
    RunResult first = RunScript(scriptFor("1"));
    ASSERT_EQ(first.status, 0) << first.errors;
    RunResult second = RunScript(scriptFor("2"));
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(ReadFile(File("start-1.json")), ReadFile(File("start-2.json")));
    EXPECT_EQ(ReadFile(File("later-1.json")), ReadFile(File("later-2.json")));
    // Two empty files would also be byte for byte the same, so the first dump is compared with the
    // probe as well. This also shows that the cell and digit chosen from the probe belong to the
    // game just played.
    EXPECT_EQ(Json("start-1.json"), probe);

    // The fresh game.
    int clues = 0;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const int given = Digit(start.at("givens"), x, y);
            // Before any entry the cells hold the clues and nothing else, and below each clue must
            // agree with the answer.
            EXPECT_EQ(Digit(start.at("cells"), x, y), given);
            if (given != 0) {
                ++clues;
                EXPECT_EQ(Digit(start.at("answer"), x, y), given);
            }
        }
    }
    EXPECT_GE(clues, 21);
    EXPECT_LE(clues, 37);
    EXPECT_TRUE(IsCompleteSolution(start.at("answer")));
    EXPECT_EQ(start.at("cursor"), json::array({5, 5}));
    EXPECT_EQ(start.at("elapsedSeconds"), 0);
    EXPECT_EQ(start.at("timerRunning"), 1);
    EXPECT_EQ(probe.at("device").at("label"), "*");

    // After the tap, the key and five seconds.
    const json later = Json("later-1.json");
    const json& b = later.at("board");
    const json& d = later.at("device");
    EXPECT_EQ(b.at("cursor"), json::array({cell.x, cell.y}));
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            // The whole grid is compared, so a digit that landed in a second cell, or a clue that
            // was overwritten, fails too.
            const int expected = x == cell.x && y == cell.y ? digit : Digit(start.at("cells"), x, y);
            EXPECT_EQ(Digit(b.at("cells"), x, y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(b.at("elapsedSeconds"), 5);
    EXPECT_EQ(d.at("label"), "5");
    // 1000 at the start plus the 5000 waited: the start, the tap and the key take no device time.
    EXPECT_EQ(d.at("ticks"), 6000);
    EXPECT_EQ(d.at("mouseEvents"), 10);
}

TEST_F(GameScript, DumpNamesEveryFieldAndTheDevice) {
    const json dump = Probe();
    const json& b = dump.at("board");
    for (const char* name :
         {"cells", "givens", "answer", "notes", "candidates", "cursor", "foundCell", "guessDigit",
          "guessY", "guessX", "guessDepth", "lastRemovedNote", "elapsedSeconds", "timerRunning",
          "paintMode", "currentFilePath", "keypadShown", "keepAwake", "colourScheme", "languageOffset",
          "diagnosticMode", "settingsPath", "scale", "customLayout", "cellSize", "boardLeft", "boardTop",
          "keypadTop", "backgroundColour", "gridColour", "highlightColour", "givenDigitsBitmap",
          "entryDigitsBitmap", "noteDigitsBitmap", "keypadBitmap", "instanceHandle", "mainWindow",
          "menuBar", "menuHandle", "timerLabel", "timerFont"}) {
        EXPECT_TRUE(b.contains(name)) << name;
    }
    // The list above holds 41 different names, so finding them all and counting 41 leaves no room
    // for another. A field added to the dump needs its name in the list and this number raised.
    EXPECT_EQ(b.size(), 41u) << "no field twice, none unknown";
    for (const char* stack : {"guessDigit", "guessY", "guessX", "guessDepth"}) {
        EXPECT_EQ(b.at(stack).size(), 730u) << stack;
    }
    ASSERT_EQ(b.at("notes").size(), 9u);
    EXPECT_EQ(b.at("notes")[0].size(), 9u);
    EXPECT_EQ(b.at("notes")[0][0], "");
    EXPECT_EQ(b.at("settingsPath"), "\\Program Files\\Keza\\keza.txt");
    EXPECT_EQ(b.at("currentFilePath"), "");
    EXPECT_EQ(b.at("diagnosticMode"), 0);
    EXPECT_EQ(b.at("scale"), 1);
    EXPECT_EQ(b.at("backgroundColour"), 0x0080FFFF);
    for (const char* set : {"givenDigitsBitmap", "entryDigitsBitmap", "noteDigitsBitmap", "keypadBitmap",
                            "instanceHandle", "mainWindow", "menuBar", "menuHandle", "timerLabel",
                            "timerFont"}) {
        // Handles and bitmaps are dumped as true when they are set, not by value, so they bring
        // nothing into the dump that could differ between two runs of one script.
        EXPECT_EQ(b.at(set), true) << set;
    }
    // The script does not choose the language, so the test takes it from the dump and expects the
    // soft keys and menu text to match, English at offset 10 and Japanese otherwise.
    const bool english = b.at("languageOffset") == 10;

    const json& d = dump.at("device");
    EXPECT_EQ(d.at("screen"), json::array({240, 320}));
    EXPECT_EQ(d.at("windowRect"), json::array({0, 26, 240, 320}));
    // Client coordinates start at 0 below the bar, so the height is 320 - 26 = 294.
    EXPECT_EQ(d.at("clientRect"), json::array({0, 0, 240, 294}));
    EXPECT_EQ(d.at("ticks"), 1000);
    EXPECT_EQ(d.at("sip"), false);
    EXPECT_EQ(d.at("mouseEvents"), 0);
    EXPECT_EQ(d.at("softKeys"), english ? json::array({"Note/C", "Menu"}) : json::array({"メモ・C", "メニュー"}));
    ASSERT_EQ(d.at("menu").size(), 21u) << "twelve items, two submenus' items and their own items";
    EXPECT_EQ(d.at("menu")[0].at("id"), 32773);
    EXPECT_EQ(d.at("menu")[0].at("text"), english ? "NewGame" : "新規");
    EXPECT_EQ(d.at("boxes"), json::array());
    EXPECT_EQ(d.at("dialogs"), json::array());
    EXPECT_EQ(d.at("processes"), json::array());
    EXPECT_GE(d.at("dcs").at("beginPaint"), 1);
    EXPECT_EQ(d.at("exited"), false);
}

TEST_F(GameScript, ExecutableNamedWithACapitalARunsTheDiagnosticMode) {
    // The link leads to the same binary under another name, so only the name it is run by can
    // switch the mode on. The script has no device line that could name the module instead.
    const std::string link = File("kezaA");
    std::filesystem::create_symlink(host_test::KezaBinary(), link);
    const std::string script = Script("diag.txt", {"start", "dump " + File("diag.json")});
    const RunResult result = Run({"--headless", "--script", script, "--root", root}, link);
    ASSERT_EQ(result.status, 0) << result.errors;
    const json diag = Json("diag.json");
    const json& b = diag.at("board");
    EXPECT_EQ(b.at("diagnosticMode"), 1);
    EXPECT_EQ(b.at("settingsPath"), "\\Program Files\\Keza\\kezaA.txt");

    // The script's exe key names the module instead.
    const RunResult named =
        RunScript(Script("named.txt", {"device exe=kezaa", "start", "dump " + File("named.json")}));
    ASSERT_EQ(named.status, 0) << named.errors;
    // The last letter's case decides: kezaa is an ordinary game where kezaA is a diagnostic one.
    // The settings path keeps the name as it was spelled.
    EXPECT_EQ(Json("named.json").at("board").at("diagnosticMode"), 0);
    EXPECT_EQ(Json("named.json").at("board").at("settingsPath"), "\\Program Files\\Keza\\kezaa.txt");
}

TEST_F(GameScript, DeviceLineOverridesTheHostOptions) {
    const std::string plain = Script("plain.txt", {"start", "dump " + File("plain.json")});
    RunResult result =
        Run({"--screen", "480x640", "--zoom", "2", "--headless", "--script", plain, "--root", root});
    ASSERT_EQ(result.status, 0) << result.errors;
    // The zoom of 2 leaves the device's own screen at 480 x 640. The scale of 2 comes with that
    // screen size, as the 320 x 240 run below has scale 1.
    EXPECT_EQ(Json("plain.json").at("device").at("screen"), json::array({480, 640}));
    EXPECT_EQ(Json("plain.json").at("board").at("scale"), 2);

    const std::string turned =
        Script("turned.txt", {"device screen=320x240 ticks=77", "start", "dump " + File("turned.json")});
    result = Run({"--screen", "480x640", "--headless", "--script", turned, "--root", root});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(Json("turned.json").at("device").at("screen"), json::array({320, 240}));
    // Still 77 at the dump, since device time moves only when the script waits.
    EXPECT_EQ(Json("turned.json").at("device").at("ticks"), 77);
    EXPECT_EQ(Json("turned.json").at("board").at("scale"), 1);
}

// ticks=host starts the device at the host's time since boot, so that each run seeds
// its first game apart; a clock started just short of 2^32 wraps and ticks on.
TEST_F(GameScript, TheDeviceClockCanStartAtTheHostsAndWrapsAt32Bits) {
    std::vector<json> boards;
    for (int run = 0; run < 2; ++run) {
        const std::string name = "host-" + std::to_string(run) + ".json";
        // The device's start time must lie between these two readings. If the count wraps, with
        // before at 2^32 - 6, ticks at 4 and after at 10, the unsigned differences are 10 and 16
        // and the order still holds, where comparing the plain values would fail.
        const DWORD before = device::HostTicks();
        const RunResult result = RunScript(Script("host.txt", {"device ticks=host", "start", "dump " + File(name)}));
        const DWORD after = device::HostTicks();
        ASSERT_EQ(result.status, 0) << result.errors;
        const json dump = Json(name);
        const DWORD ticks = dump.at("device").at("ticks").get<DWORD>();
        // Read by wrapping differences: the host's count may wrap between the two.
        EXPECT_LE(static_cast<DWORD>(ticks - before), static_cast<DWORD>(after - before)) << run;
        boards.push_back(dump.at("board").at("givens"));
    }
    EXPECT_NE(boards[0], boards[1]) << "two starts, two first games";

    // The clock starts 296 ms short of the wrap, so even the first full second ends beyond it, and
    // a timer that compared plain tick values would go wrong at once.
    const RunResult wrapped = RunScript(
        Script("wrap.txt", {"device ticks=4294967000", "start", "wait 2000", "dump " + File("wrap.json")}));
    ASSERT_EQ(wrapped.status, 0) << wrapped.errors;
    const json d = Json("wrap.json").at("device");
    EXPECT_EQ(d.at("ticks"), 1704) << "4294967000 + 2000 - 2^32";
    EXPECT_EQ(d.at("label"), "2") << "the one-second clock ticked twice across the wrap";
}

// Every open cell tapped and given its answer: the last entry completes the board.
std::vector<std::string> SolvingLines(const json& board) {
    std::vector<std::string> lines;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (Digit(board.at("givens"), x, y) != 0) continue;
            // The tap must come before the key, because a digit goes into the cell under the
            // cursor. The cursor's starting cell is tapped like the others if it is open.
            lines.push_back(TapLine(board, {x, y}));
            lines.push_back("key " + std::to_string('0' + Digit(board.at("answer"), x, y)));
        }
    }
    return lines;
}

// The last line gets its line break too, so that more script lines can be joined straight on.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(GameScript, BoxWithoutAnAnswerEndsTheRunWithThree) {
    const json probe = Probe();
    const std::string solving = Lines(SolvingLines(probe.at("board")));
    const std::string unanswered =
        ScriptText("unanswered.txt",
                   kDeviceLine + "\nstart\n" + solving + "dump " + File("never.json") + "\n");
    const RunResult result = RunScript(unanswered);
    // The last key completes the board and opens the box. With no answer queued the run ends there
    // with status 3, and the error text quotes the box.
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.errors.find("Good job!"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(File("never.json"))) << "later lines are not run";

    // The answer is queued before the game starts and waits until a box opens, which here happens
    // only after the last entry.
    const std::string answered = ScriptText(
        "answered.txt", kDeviceLine + "\nanswer ok\nstart\n" + solving + "dump " + File("done.json") + "\n");
    const RunResult done = RunScript(answered);
    ASSERT_EQ(done.status, 0) << done.errors;
    const json dump = Json("done.json");
    EXPECT_EQ(dump.at("device").at("boxes"),
              json::parse(R"([{"text": "Good job!", "caption": "Keza", "buttons": "ok", "answer": "ok"}])"));
    EXPECT_EQ(dump.at("board").at("timerRunning"), 0);
    // The probe's answer serves for this run as well, since both start from the same device line.
    EXPECT_EQ(dump.at("board").at("cells"), probe.at("board").at("answer"));
}

}  // namespace
