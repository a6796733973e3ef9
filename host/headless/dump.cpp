// The state dump. Grids are written as 9 strings, string y holding cells[1..9][y]
// (row 1 first, column 1 leftmost); notes and candidates as 9 rows of 9 strings of
// the set digits ascending; wide texts as UTF-8. Handles become booleans (set or not),
// so nothing in the dump depends on where the process put its objects.
#include "host/headless/dump.h"

#include <cwchar>
#include <fstream>

#include "board/board_state.h"
#include "platform/control.h"
#include "platform/device.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;
using keza::board;

constexpr char kUnknownDigit = '?';  // a grid value outside 0..9

// The arrays are indexed column first, so y runs in the outer loop to make each string a row:
// cells[3][1] is the third character of the first string. Index 0 in either direction is skipped.
Json Grid(const int32_t (&grid)[10][10]) {
    Json rows = Json::array();
    for (int y = 1; y <= 9; ++y) {
        std::string row;
        for (int x = 1; x <= 9; ++x) {
            const int32_t v = grid[x][y];
            // 7 becomes '7', while -1 or 12 becomes the unknown mark. One character is added
            // whatever the value, so a row stays nine long and a character's position still tells
            // its column.
            row += v >= 0 && v <= 9 ? static_cast<char>('0' + v) : kUnknownDigit;
        }
        rows.push_back(row);
    }
    return rows;
}

// Any nonzero entry counts as set. A cell with entries 2 and 5 set gives "25", one with none gives
// an empty string, so the 9 by 9 shape holds either way.
Json Cube(const int32_t (&cube)[10][10][10]) {
    Json rows = Json::array();
    for (int y = 1; y <= 9; ++y) {
        Json row = Json::array();
        for (int x = 1; x <= 9; ++x) {
            std::string digits;
            for (int d = 1; d <= 9; ++d) {
                if (cube[x][y][d] != 0) digits += static_cast<char>('0' + d);
            }
            row.push_back(digits);
        }
        rows.push_back(row);
    }
    return rows;
}

// Writes the whole array, whatever part of it is in use, so leftover values show up in the dump
// too.
Json Numbers(const int32_t (&values)[keza::kGuessStackSize]) {
    return Json(std::vector<int32_t>(std::begin(values), std::end(values)));
}

// A fixed-size buffer that may lack its terminator is read only up to its end.
template <size_t N>
std::string Text(const wchar_t (&buffer)[N]) {
    // Text ends at the first terminator, so characters left behind it from a longer, earlier
    // string do not reach the dump.
    return device::ToUtf8(std::wstring(buffer, wcsnlen(buffer, N)));
}

// The four edges in this order, not a position and a size.
Json Rect(const RECT& rect) { return Json::array({rect.left, rect.top, rect.right, rect.bottom}); }

// The JSON type keeps keys in the order they are first assigned, so the order of these lines is
// the order in the file. Moving a line changes the dump's bytes even when the state is the same.
Json BoardDump() {
    Json b;
    b["cells"] = Grid(board.cells);
    b["givens"] = Grid(board.givens);
    b["answer"] = Grid(board.answer);
    b["notes"] = Cube(board.notes);
    b["candidates"] = Cube(board.candidates);
    b["cursor"] = Json::array({board.cursor.x, board.cursor.y});
    // Row comes first here, whereas the cursor above is written x first.
    b["foundCell"] = Json::array({board.foundCell.row, board.foundCell.column});
    b["guessDigit"] = Numbers(board.guessStack.guessDigit);
    b["guessY"] = Numbers(board.guessStack.guessY);
    b["guessX"] = Numbers(board.guessStack.guessX);
    b["guessDepth"] = Numbers(board.guessStack.guessDepth);
    b["lastRemovedNote"] = board.lastRemovedNote;
    b["elapsedSeconds"] = board.elapsedSeconds;
    b["timerRunning"] = board.timerRunning;
    b["paintMode"] = board.paintMode;
    b["currentFilePath"] = Text(board.currentFilePath);
    b["keypadShown"] = board.keypadShown;
    b["keepAwake"] = board.keepAwake;
    b["colourScheme"] = board.colourScheme;
    b["languageOffset"] = board.languageOffset;
    b["diagnosticMode"] = board.diagnosticMode;
    b["settingsPath"] = Text(board.settingsPath);
    b["scale"] = board.scale;
    b["customLayout"] = board.customLayout;
    b["cellSize"] = board.cellSize;
    b["boardLeft"] = board.boardLeft;
    b["boardTop"] = board.boardTop;
    b["keypadTop"] = board.keypadTop;
    b["backgroundColour"] = board.backgroundColour;
    b["gridColour"] = board.gridColour;
    b["highlightColour"] = board.highlightColour;
    b["givenDigitsBitmap"] = board.givenDigitsBitmap != nullptr;
    b["entryDigitsBitmap"] = board.entryDigitsBitmap != nullptr;
    b["noteDigitsBitmap"] = board.noteDigitsBitmap != nullptr;
    b["keypadBitmap"] = board.keypadBitmap != nullptr;
    b["instanceHandle"] = board.instanceHandle != nullptr;
    b["mainWindow"] = board.mainWindow != nullptr;
    b["menuBar"] = board.menuBar != nullptr;
    b["menuHandle"] = board.menuHandle != nullptr;
    b["timerLabel"] = board.timerLabel != nullptr;
    b["timerFont"] = board.timerFont != nullptr;
    return b;
}

// The whole value is compared, so only a type equal to MB_YESNO reads as "yesno"; any other is
// written as "ok".
const char* ButtonsName(UINT type) { return type == MB_YESNO ? "yesno" : "ok"; }

const char* AnswerName(int answer) {
    switch (answer) {
        case IDOK: return "ok";
        case IDYES: return "yes";
        case IDNO: return "no";
        // A box still waiting has answer 0 and is written as an empty string, as is any answer not
        // named above.
        default: return "";
    }
}

Json DeviceDump() {
    Json d;
    d["screen"] = Json::array({device::ScreenWidth(), device::ScreenHeight()});
    // Both start at zero, so without a main window the keys are still written, as [0, 0, 0, 0].
    RECT windowRect{};
    RECT clientRect{};
    if (HWND window = device::MainWindow(); window != nullptr) {
        GetWindowRect(window, &windowRect);
        GetClientRect(window, &clientRect);
    }
    d["windowRect"] = Rect(windowRect);
    d["clientRect"] = Rect(clientRect);
    d["ticks"] = GetTickCount();
    d["label"] = board.timerLabel != nullptr ? device::ToUtf8(device::WindowText(board.timerLabel)) : "";
    d["sip"] = device::SipShown();
    // Only the number of recorded events is written, not the events.
    d["mouseEvents"] = device::MouseEvents().size();
    const std::vector<std::wstring> labels = device::SoftKeyLabels();
    // No labels means there is no menu bar. Two empty strings stand in then, so the array has two
    // entries in both cases; otherwise at least two labels are expected.
    d["softKeys"] = labels.empty() ? Json::array({"", ""})
                                   : Json::array({device::ToUtf8(labels[0]), device::ToUtf8(labels[1])});
    // Made an array explicitly, here and for the lists below: a default Json value is null, and an
    // empty list would be written as null instead of [].
    Json menu = Json::array();
    for (const device::MenuItemRecord& item : device::MenuItems()) {
        // A braced list made up of pairs that each start with a string becomes a JSON object, so
        // this adds one object per item.
        menu.push_back({{"id", item.id},
                        {"text", device::ToUtf8(item.text)},
                        {"checked", item.checked},
                        {"grayed", item.grayed}});
    }
    d["menu"] = menu;
    Json boxes = Json::array();
    for (const device::BoxRecord& box : device::Boxes()) {
        boxes.push_back({{"text", device::ToUtf8(box.text)},
                         {"caption", device::ToUtf8(box.caption)},
                         {"buttons", ButtonsName(box.type)},
                         {"answer", AnswerName(box.answer)}});
    }
    d["boxes"] = boxes;
    Json dialogs = Json::array();
    for (const device::DialogRecord& dialog : device::Dialogs()) {
        dialogs.push_back({{"kind", dialog.save ? "save" : "open"},
                           {"proposed", device::ToUtf8(dialog.proposed)},
                           {"answer", device::ToUtf8(dialog.answer)}});
    }
    d["dialogs"] = dialogs;
    Json processes = Json::array();
    for (const device::ProcessRecord& process : device::Processes()) {
        processes.push_back({{"application", device::ToUtf8(process.application)},
                             {"commandLine", device::ToUtf8(process.commandLine)}});
    }
    d["processes"] = processes;
    // Taken once, so both counts below come from the same reading.
    const device::DcCounts dcs = device::DcUse();
    d["dcs"] = {{"beginPaint", dcs.beginPaint}, {"getDC", dcs.getDC}};
    d["exited"] = device::Exited();
    // Written whether or not the game has ended, so it has to be read together with "exited".
    d["exitCode"] = device::ExitCode();
    return d;
}

}  // namespace

Json StateDump() {
    Json dump;
    dump["board"] = BoardDump();
    dump["device"] = DeviceDump();
    return dump;
}

// Opening empties an existing file before the state is gathered, so a write that fails later
// leaves the old dump gone and possibly a partial one in its place.
bool WriteDump(const std::string& hostPath) {
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    // Two-space indent, with non-ASCII text kept as UTF-8 rather than escaped. The replace handler
    // puts U+FFFD where a string holds invalid UTF-8; the default handler would throw, and the
    // script runner would then report the game as failed.
    file << StateDump().dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushing here brings a late write error, such as a full disk, into the result; left to the
    // destructor it would go unnoticed.
    return static_cast<bool>(file.flush());
}

}  // namespace host
