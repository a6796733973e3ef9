// What each command identifier does. The colour schemes are one table; the other
// commands each call the one operation that carries them out.
// New game, replay and exit (with their confirmations), Open and Save, the number
// pad and help join this dispatch with the menu bar, the puzzle files and the help
// page; until then their identifiers do nothing, like any unknown identifier.
#include "app/commands.h"

#include "play/entry.h"
#include "play/hint.h"
#include "play/timer.h"
#include "ui/colours.h"
#include "ui/paint.h"

namespace keza {

namespace {

constexpr int kNoteCommand = 32791;  // the left soft key
constexpr int kClearIncorrectCommand = 32778;
constexpr int kHintCommand = 32779;
constexpr int kClearCellNotesCommand = 32793;
constexpr int kClearBoardNotesCommand = 32794;

struct SchemeCommand {
    int id;
    int scheme;
};
constexpr SchemeCommand kSchemeCommands[] = {
    {32781, 0}, {32782, 1}, {32783, 2}, {32784, 3}, {32785, 4}, {32786, 9},
};

}  // namespace

void HandleCommand(int id) {
    for (const SchemeCommand& command : kSchemeCommands) {
        if (command.id == id) {
            ApplyColourScheme(command.scheme);
            return;
        }
    }
    switch (id) {
        case kTimerLabelId:
            ToggleTimer();
            break;
        case kNoteCommand:
            PaintBoard(kPaintEraseCursor);
            ToggleNoteMode();
            PaintBoard(kPaintCursor);
            break;
        case kClearIncorrectCommand:
            ClearIncorrect();
            break;
        case kHintCommand:
            ShowHint();
            break;
        case kClearCellNotesCommand:
            ClearNotes(0);
            break;
        case kClearBoardNotesCommand:
            ClearNotes(1);
            break;
        default:
            break;
    }
}

}  // namespace keza
