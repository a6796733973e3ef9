// The file dialogs: GetOpenFileNameW and GetSaveFileNameW run a modal that fills the
// screen below the navigation bar (which shows the title): the folder, its sub-folders
// and matching files in a list that scrolls, a notice line, the name field, OK and
// Cancel. Taps choose entries and buttons; typed characters and Backspace edit the
// name, Enter is OK, Esc is Cancel. A queued answer is taken as if typed and confirmed,
// so a refused one leaves the dialog waiting. Every dialog shown is recorded.
// Sizes are given for a 240-pixel-wide screen and multiplied by Scale().
#include <algorithm>
#include <cwchar>
#include <deque>

#include "platform/control.h"
#include "platform/dialogs/dialog_colours.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_names.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

constexpr wchar_t kCancelAnswer[] = L"cancel";
constexpr size_t kMaxFieldLength = 4096;  // bounds the name field whatever nMaxFile says
constexpr wchar_t kEllipsis = L'\u2026';

constexpr COLORREF kFolderLineColour = RGB(228, 232, 240);
constexpr COLORREF kRuleColour = RGB(160, 160, 160);
constexpr COLORREF kChosenRowColour = RGB(200, 220, 255);
constexpr COLORREF kFolderIconColour = RGB(232, 184, 64);
constexpr COLORREF kIconEdgeColour = RGB(96, 96, 96);
constexpr COLORREF kTrackColour = RGB(232, 232, 232);
constexpr COLORREF kThumbColour = RGB(128, 128, 128);
constexpr COLORREF kNoticeColour = RGB(192, 0, 0);

// Sizes at scale 1.
// One pixel above the system font's 12: at 12 (and 24) pixels the Japanese face's
// hinting draws the underscore with no height, and the proposed names hold one.
constexpr int kTextHeight = 13;
constexpr int kFolderLineHeight = 22;
constexpr int kRowHeight = 20;
constexpr int kMargin = 4;
constexpr int kIconWidth = 14;
constexpr int kIconHeight = 11;
constexpr int kScrollBarWidth = 12;
constexpr int kMinThumb = 8;
constexpr int kNoticeHeight = 16;
constexpr int kFieldHeight = 22;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 12;
constexpr int kBottomGap = 6;
constexpr int kCaretHeight = 14;

// The strings of one language. kEnglish and kJapanese fill the fields by position, so a field
// added or moved here must be added or moved in both lists at the same place, or the strings after
// it land under the wrong names.
struct Texts {
    const wchar_t* openTitle;
    const wchar_t* saveTitle;
    const wchar_t* nameLabel;
    const wchar_t* ok;
    const wchar_t* cancel;
    const wchar_t* noName;
    const wchar_t* badName;
    const wchar_t* tooLong;
    const wchar_t* noFolder;
    const wchar_t* noFile;
    const wchar_t* isFolder;
};

constexpr Texts kEnglish = {L"Open", L"Save As", L"Name:", L"OK", L"Cancel",
                            L"Type a file name.", L"This name cannot be used.", L"The name is too long.",
                            L"The folder does not exist.", L"The file does not exist.",
                            L"A folder has this name."};
constexpr Texts kJapanese = {L"開く", L"名前を付けて保存", L"名前:", L"OK", L"キャンセル",
                             L"ファイル名を入力してください。", L"この名前は使えません。",
                             L"名前が長すぎます。", L"フォルダがありません。", L"ファイルがありません。",
                             L"同じ名前のフォルダがあります。"};

// Looked up from the profile at each call, so nothing here keeps a language from one device to the
// next.
const Texts& DeviceTexts() { return CurrentProfile().locale == Locale::Japanese ? kJapanese : kEnglish; }

const wchar_t* NoticeText(NameVerdict verdict) {
    const Texts& texts = DeviceTexts();
    switch (verdict) {
        case NameVerdict::NoName: return texts.noName;
        case NameVerdict::BadName: return texts.badName;
        case NameVerdict::TooLong: return texts.tooLong;
        case NameVerdict::NoFolder: return texts.noFolder;
        case NameVerdict::NoFile: return texts.noFile;
        case NameVerdict::IsFolder: return texts.isFolder;
        // Chosen and Folder end here: they are no refusals, and the empty text leaves the notice
        // line blank.
        default: return L"";
    }
}

// Open is also what is left when the dialog ends unanswered, for example off the program's thread;
// ShowFileDialog then returns FALSE and its record keeps an empty answer.
enum class Outcome { Open, Chosen, Cancelled };

// Lives on the stack of ShowFileDialog. The open list holds its address, the modal's callbacks
// refer to it and FileDialogWaiting compares the address of its modal, so it must not be copied or
// moved while it is open.
struct Dialog {
    bool save = false;
    NameRules rules;  // rules.folder is the folder shown
    std::vector<std::wstring> patterns;
    // Bounds typing only. A queued path goes into the name whatever its length, and is judged by
    // ResolveName against rules.capacity.
    size_t fieldLimit = 0;
    std::vector<FolderEntry> entries;  // the way up first, when there is one
    std::wstring name;
    NameVerdict notice = NameVerdict::Chosen;  // Chosen: no notice
    int firstRow = 0;
    Outcome outcome = Outcome::Open;
    std::wstring chosen;
    Modal modal;
};

struct QueuedChoice {
    bool cancel = false;
    std::wstring path;
};

struct FileDialogState {
    std::vector<DialogRecord> records;
    std::deque<QueuedChoice> queued;  // for the next dialogs
    QueuedChoice direct;              // for the waiting one, handed over by a FileAnswer event
    std::vector<Dialog*> open;        // innermost last
};

// Allocated at first use and not freed, so the state stays usable while the process shuts down,
// whatever the order in which other statics are destroyed.
FileDialogState& State() {
    static FileDialogState* state = new FileDialogState;
    return *state;
}

constexpr wchar_t kUpName[] = L"..";

// The folder flag is part of the test because the entry for the way up is made by ReadFolder as a
// folder; the name alone would also match a file entry.
bool IsUp(const FolderEntry& entry) { return entry.folder && entry.name == kUpName; }

// ---- layout ----

struct DialogLayout {
    RECT frame;
    RECT folderLine;
    RECT list;       // the rows, without the scroll bar
    RECT scrollBar;  // empty when every entry fits
    RECT thumb;
    int rowHeight;
    int rows;        // rows that fit
    RECT notice;
    RECT nameLabel;
    RECT nameField;
    RECT ok;
    RECT cancel;
    int textHeight;
};

int EntryCount(const Dialog& dialog) { return static_cast<int>(dialog.entries.size()); }

// Computes every area from the screen and the dialog as they are now; drawing, taps and
// CurrentFileDialog all call it, so what is seen and what is hit agree, also after a turn. The
// folder line is placed from the top, buttons, field and notice upwards from the bottom, and the
// list gets the rest. On 240 by 320 at scale 1 the buttons start at y 292, the field spans 264 to
// 286, the notice 246 to 262, and the list ends at 244.
DialogLayout LayOut(const Dialog& dialog) {
    const int s = Scale();
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    const int margin = kMargin * s;
    DialogLayout l{};
    l.textHeight = kTextHeight * s;
    l.rowHeight = kRowHeight * s;
    l.frame = {0, BarHeight(), width, height};
    l.folderLine = {0, l.frame.top, width, l.frame.top + kFolderLineHeight * s};

    const int buttonTop = height - (kBottomGap + kButtonHeight) * s;
    const int rowWidth = 2 * kButtonWidth * s + kButtonGap * s;
    // Centres the two buttons with their gap: at width 240 the pair is 72 + 12 + 72 = 156 wide, so
    // OK spans x 42 to 114 and Cancel 126 to 198.
    const int buttonLeft = (width - rowWidth) / 2;
    l.ok = {buttonLeft, buttonTop, buttonLeft + kButtonWidth * s, buttonTop + kButtonHeight * s};
    l.cancel = {l.ok.right + kButtonGap * s, buttonTop, l.ok.right + kButtonGap * s + kButtonWidth * s,
                buttonTop + kButtonHeight * s};

    const int fieldBottom = buttonTop - kBottomGap * s;
    const int fieldTop = fieldBottom - kFieldHeight * s;
    const int labelWidth = TextWidth(DeviceTexts().nameLabel, l.textHeight) + margin;
    l.nameLabel = {margin, fieldTop, margin + labelWidth, fieldBottom};
    l.nameField = {l.nameLabel.right, fieldTop, width - margin, fieldBottom};
    l.notice = {margin, fieldTop - (kNoticeHeight + 2) * s, width - margin, fieldTop - 2 * s};

    // On a very low screen the list keeps about one row's height below the folder line, even if it
    // then runs into the notice.
    const int listBottom = std::max<int>(l.notice.top - 2 * s, l.folderLine.bottom + l.rowHeight);
    l.list = {0, l.folderLine.bottom + s, width, listBottom};
    // Counts whole rows: a list 195 pixels high holds nine of 20, with 15 pixels left over. The
    // smallest list is a line's width short of a full row, which would divide to 0, hence the
    // floor of 1.
    l.rows = std::max(1, static_cast<int>(l.list.bottom - l.list.top) / l.rowHeight);
    const int count = EntryCount(dialog);
    // This condition also keeps the divisor count - l.rows below above zero.
    if (count > l.rows) {
        l.scrollBar = {width - kScrollBarWidth * s, l.list.top, width, l.list.bottom};
        // The rows end where the bar begins, so a tap belongs to one of the two.
        l.list.right = l.scrollBar.left;
        const int track = l.scrollBar.bottom - l.scrollBar.top;
        // The thumb's share of the track is the share of the entries in view: a 195-pixel track
        // with 9 of 30 rows gives 58. With 500 entries it would be 3, so the minimum of 8 applies.
        const int thumb = std::max(kMinThumb * s, track * l.rows / count);
        // The travel left to the thumb is spread over the possible first rows. In the example it
        // is 195 - 58 = 137 for 21 steps: first row 10 puts the thumb 65 pixels down, and the
        // last, 21, puts it exactly at the track's end.
        const int top = l.scrollBar.top + (track - thumb) * dialog.firstRow / (count - l.rows);
        l.thumb = {l.scrollBar.left + s, top, l.scrollBar.right - s, top + thumb};
    }
    return l;
}

// The largest firstRow that still fills the list, 21 for 30 entries in 9 rows; 0 when everything
// fits, so it can serve as the upper bound of a clamp from 0.
int LastFirstRow(const Dialog& dialog, const DialogLayout& layout) {
    return std::max(0, EntryCount(dialog) - layout.rows);
}

// The screen rectangle of entry index, empty when it is scrolled out of view.
RECT RowArea(const Dialog& dialog, const DialogLayout& layout, int index) {
    const int row = index - dialog.firstRow;
    if (row < 0 || row >= layout.rows) return RECT{0, 0, 0, 0};
    const int top = layout.list.top + row * layout.rowHeight;
    return {layout.list.left, top, layout.list.right, top + layout.rowHeight};
}

// ---- drawing ----

// The text cut to the width with an ellipsis, keeping its end (paths, the name being
// typed) or its start (entries).
std::wstring Fit(const std::wstring& text, int width, int pixelHeight, bool keepEnd) {
    // Tried whole first, so text that fits is not cut to make room for an ellipsis.
    if (TextWidth(text, pixelHeight) <= width) return text;
    auto cut = [&](size_t keep) {
        return keepEnd ? kEllipsis + text.substr(text.size() - keep) : text.substr(0, keep) + kEllipsis;
    };
    size_t low = 0;  // the most characters known to fit
    size_t high = text.size();
    // A binary search, as each try measures text. Of 10 characters where 6 fit beside the
    // ellipsis, it tries 5 (fits), 7 (too wide) and 6 (fits), and stops with low 6 and high 7.
    // Zero is not measured: where even one character is too wide, the result is the ellipsis
    // alone.
    while (low + 1 < high) {
        const size_t middle = (low + high) / 2;
        if (TextWidth(cut(middle), pixelHeight) <= width) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return cut(low);
}

void DrawFrameBox(Surface& screen, const RECT& area, COLORREF face) {
    // The frame is the rim left over from this first fill, Scale() pixels wide, so the order of
    // the two fills matters.
    FillSurface(screen, area, kFrameColour);
    FillSurface(screen, Inset(area, Scale()), face);
}

// A folder (a body with a tab) or a file (a page), centred in the height of row.
void DrawIcon(Surface& screen, int left, const RECT& row, bool folder) {
    const int s = Scale();
    const int top = (row.top + row.bottom - kIconHeight * s) / 2;
    if (folder) {
        FillSurface(screen, {left, top, left + 6 * s, top + 2 * s}, kIconEdgeColour);
        DrawFrameBox(screen, {left, top + 2 * s, left + kIconWidth * s, top + kIconHeight * s}, kFolderIconColour);
    } else {
        // The page is 10 wide and set in by 2, which centres it in the folder icon's 14; texts
        // after either icon can start at the same x. It also stands one pixel taller at each end.
        const int pageLeft = left + 2 * s;
        DrawFrameBox(screen, {pageLeft, top - s, pageLeft + 10 * s, top + kIconHeight * s + s}, kBodyColour);
        FillSurface(screen, {pageLeft + 2 * s, top + 3 * s, pageLeft + 8 * s, top + 4 * s}, kIconEdgeColour);
        FillSurface(screen, {pageLeft + 2 * s, top + 6 * s, pageLeft + 8 * s, top + 7 * s}, kIconEdgeColour);
    }
}

void DrawRule(Surface& screen, int y, int left, int right) {
    FillSurface(screen, {left, y, right, y + Scale()}, kRuleColour);
}

// Called through the modal's draw callback. The body is filled first and the parts are painted
// over it, each row's highlight before its icon and text.
void DrawDialog(Surface& screen, const Dialog& dialog) {
    const int s = Scale();
    const int margin = kMargin * s;
    const DialogLayout l = LayOut(dialog);
    const int h = l.textHeight;
    FillSurface(screen, l.frame, kBodyColour);

    FillSurface(screen, l.folderLine, kFolderLineColour);
    DrawIcon(screen, margin, l.folderLine, true);
    const RECT folderText{margin + (kIconWidth + kMargin) * s, l.folderLine.top, l.folderLine.right - margin,
                          l.folderLine.bottom};
    // The end of the path is kept, since the innermost folder is what tells the user where they
    // are.
    DrawTextLine(screen, folderText, Fit(dialog.rules.folder, folderText.right - folderText.left, h, true), h,
                 kTextColour, Align::Left);
    DrawRule(screen, l.folderLine.bottom, 0, l.frame.right);

    for (int index = dialog.firstRow; index < EntryCount(dialog); ++index) {
        const RECT row = RowArea(dialog, l, index);
        // Rows are visited downwards from the first one shown, so the first empty area means that
        // all later entries are out of view too.
        if (IsEmpty(row)) break;
        const FolderEntry& entry = dialog.entries[index];
        // There is no stored selection: a file is marked when the name field equals its name
        // exactly, whether the name was tapped or typed.
        if (!entry.folder && entry.name == dialog.name) FillSurface(screen, row, kChosenRowColour);
        DrawIcon(screen, row.left + margin, row, entry.folder);
        const RECT text{row.left + margin + (kIconWidth + kMargin) * s, row.top, row.right - margin, row.bottom};
        DrawTextLine(screen, text, Fit(entry.name, text.right - text.left, h, false), h, kTextColour, Align::Left);
    }
    if (!IsEmpty(l.scrollBar)) {
        FillSurface(screen, l.scrollBar, kTrackColour);
        FillSurface(screen, l.thumb, kThumbColour);
    }
    DrawRule(screen, l.list.bottom, 0, l.frame.right);

    DrawTextLine(screen, l.notice, NoticeText(dialog.notice), h, kNoticeColour, Align::Left);
    DrawTextLine(screen, l.nameLabel, DeviceTexts().nameLabel, h, kTextColour, Align::Left);
    DrawFrameBox(screen, l.nameField, kBodyColour);
    const RECT inside{l.nameField.left + 3 * s, l.nameField.top, l.nameField.right - 3 * s, l.nameField.bottom};
    const int caretWidth = s;
    // Two caret widths are held back, one as a gap after the text and one for the caret itself. In
    // a field 100 pixels wide inside at scale 1, the text gets at most 98 and the caret stands at
    // 99 at the latest.
    const std::wstring shown = Fit(dialog.name, inside.right - inside.left - 2 * caretWidth, h, true);
    DrawTextLine(screen, inside, shown, h, kTextColour, Align::Left);
    const int caretX = std::min<int>(inside.left + TextWidth(shown, h) + caretWidth, inside.right - caretWidth);
    const int caretTop = (l.nameField.top + l.nameField.bottom - kCaretHeight * s) / 2;
    FillSurface(screen, {caretX, caretTop, caretX + caretWidth, caretTop + kCaretHeight * s}, kTextColour);

    for (const auto& [area, label] : {std::pair{l.ok, DeviceTexts().ok}, std::pair{l.cancel, DeviceTexts().cancel}}) {
        DrawFrameBox(screen, area, kButtonColour);
        DrawTextLine(screen, area, label, h, kTextColour, Align::Centre);
    }
}

// ---- what the dialog does ----

void ReadFolder(Dialog& dialog) {
    dialog.entries.clear();
    // A folder that is its own parent is the top of the device and gets no way up.
    if (dialog.rules.folder != ParentFolder(dialog.rules.folder)) dialog.entries.push_back({kUpName, true});
    const std::vector<FolderEntry> listed = ListFolder(dialog.rules.folder, dialog.patterns);
    dialog.entries.insert(dialog.entries.end(), listed.begin(), listed.end());
    // The old scroll position belonged to another list and could lie past the end of this one.
    dialog.firstRow = 0;
}

// Leaves the name field alone, so a proposed name survives while the user taps through folders to
// find a place for it. A notice about the former folder is dropped.
void Enter(Dialog& dialog, const std::wstring& folder) {
    dialog.rules.folder = folder;
    dialog.notice = NameVerdict::Chosen;
    ReadFolder(dialog);
}

// Both marks are needed: outcome is what ShowFileDialog goes by, even when the modal was not run,
// and done makes FileDialogWaiting stop reporting the dialog as waiting.
void Close(Dialog& dialog, Outcome outcome) {
    dialog.outcome = outcome;
    dialog.modal.done = true;
}

// The OK button, Enter and handed-over answers all come through here, so each is judged by the
// same rules.
void Confirm(Dialog& dialog) {
    std::wstring path;
    const NameVerdict verdict = ResolveName(dialog.name, dialog.rules, path);
    switch (verdict) {
        case NameVerdict::Chosen:
            dialog.chosen = path;
            Close(dialog, Outcome::Chosen);
            break;
        case NameVerdict::Folder:
            // The typed name was that of a folder and has been used up by opening it; the dialog
            // stays open with an empty field.
            dialog.name.clear();
            Enter(dialog, path);
            break;
        default:
            // The refused name stays in the field to be corrected; the next edit clears the
            // notice.
            dialog.notice = verdict;
            break;
    }
}

void Take(Dialog& dialog, const QueuedChoice& choice) {
    if (choice.cancel) {
        Close(dialog, Outcome::Cancelled);
        return;
    }
    dialog.name = choice.path;
    Confirm(dialog);
}

// Characters of the device's keyboard: the basic plane without control characters
// and without halves of surrogate pairs.
bool Typeable(UINT c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0xFFFF; }

void Type(Dialog& dialog, UINT character) {
    // At the limit a character is dropped silently, and a notice already shown stays.
    if (!Typeable(character) || dialog.name.size() >= dialog.fieldLimit) return;
    dialog.name += static_cast<wchar_t>(character);
    dialog.notice = NameVerdict::Chosen;
}

void Scroll(Dialog& dialog, int rows) {
    const DialogLayout layout = LayOut(dialog);
    // A page down from row 15 with 9 rows in view asks for 24, but 30 entries allow 21 at most, so
    // the last page is shown full.
    dialog.firstRow = std::clamp(dialog.firstRow + rows, 0, LastFirstRow(dialog, layout));
}

void Activate(Dialog& dialog, const FolderEntry& entry) {
    // Must be tested before the plain folder case, as the way up is a folder entry too; otherwise
    // \".." would be joined to the path as if it were a sub-folder.
    if (IsUp(entry)) {
        Enter(dialog, ParentFolder(dialog.rules.folder));
    } else if (entry.folder) {
        Enter(dialog, JoinPath(dialog.rules.folder, entry.name));
    } else {
        // Tapping a file fills the name field only; it takes OK or Enter to choose it.
        dialog.name = entry.name;
        dialog.notice = NameVerdict::Chosen;
    }
}

void TapAt(Dialog& dialog, int x, int y) {
    const DialogLayout layout = LayOut(dialog);
    if (Contains(layout.ok, x, y)) {
        Confirm(dialog);
    } else if (Contains(layout.cancel, x, y)) {
        Close(dialog, Outcome::Cancelled);
    } else if (Contains(layout.scrollBar, x, y)) {
        // A tap beside the thumb moves by one page, a tap on the thumb does nothing. Both tests
        // use the layout from before the scroll, so the second cannot react to a thumb the first
        // has moved.
        if (y < layout.thumb.top) Scroll(dialog, -layout.rows);
        if (y >= layout.thumb.bottom) Scroll(dialog, layout.rows);
    } else if (Contains(layout.list, x, y)) {
        const int index = dialog.firstRow + (y - static_cast<int>(layout.list.top)) / layout.rowHeight;
        // Two kinds of blank space are ruled out: below the last entry, and the strip under the
        // last whole row. In a list 195 pixels high a tap 185 down computes row 9, which is not
        // drawn although an entry may exist for it; RowArea is empty there.
        if (index < EntryCount(dialog) && !IsEmpty(RowArea(dialog, layout, index))) {
            const FolderEntry entry = dialog.entries[index];  // a copy: entering a folder replaces the list
            Activate(dialog, entry);
        }
    }
}

void HandleInput(Dialog& dialog, const InputEvent& event) {
    // A turned screen may leave fewer rows than before.
    dialog.firstRow = std::min(dialog.firstRow, LastFirstRow(dialog, LayOut(dialog)));
    switch (event.kind) {
        case InputEvent::Character:
            // Control characters are refused by Typeable, so Enter, Backspace and Esc act through
            // KeyDown alone, even if a host sends them as characters as well.
            Type(dialog, event.code);
            break;
        case InputEvent::KeyDown:
            if (event.code == VK_BACK && !dialog.name.empty()) {
                dialog.name.pop_back();
                dialog.notice = NameVerdict::Chosen;
            }
            if (event.code == VK_RETURN) Confirm(dialog);
            if (event.code == VK_ESCAPE) Close(dialog, Outcome::Cancelled);
            if (event.code == VK_UP) Scroll(dialog, -1);
            if (event.code == VK_DOWN) Scroll(dialog, 1);
            break;
        case InputEvent::TapDown:
            TapAt(dialog, event.x, event.y);
            break;
        case InputEvent::FileAnswer:
            // The event has no room for a path, so Answer leaves the choice in the shared state
            // before it delivers the event.
            Take(dialog, State().direct);
            break;
        default:
            break;
    }
}

// Keeps the dialog in the list of open ones however it ends, a stopped program's
// unwinding included.
struct OpenDialog {
    Dialog* dialog;
    explicit OpenDialog(Dialog* opened) : dialog(opened) { State().open.push_back(dialog); }
    ~OpenDialog() {
        auto& open = State().open;
        // Removes this dialog by address instead of popping the last, so the list stays right even
        // if another entry follows it.
        open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
    }
};

// To be called for a chosen dialog only: the path and its terminator must fit lpstrFile, and
// nothing is checked again here.
void Finish(const Dialog& dialog, OPENFILENAMEW& record) {
    const std::wstring& path = dialog.chosen;  // fits: ResolveName checked it against nMaxFile
    path.copy(record.lpstrFile, path.size());
    record.lpstrFile[path.size()] = L'\0';
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, the start of the path. For
    // \My Documents\a.txt the name begins at 14 and the dot is at 15, so the offsets stored are 14
    // and 16.
    const size_t nameAt = path.rfind(L'\\') + 1;
    const size_t dot = path.rfind(L'.');
    record.nFileOffset = static_cast<WORD>(std::min<size_t>(nameAt, 0xFFFF));
    // A dot before the name belongs to a folder: in \a.b\c the dot is at 2 and the name at 5, so
    // the extension offset is 0. Offsets are capped because the fields are 16 bits wide.
    record.nFileExtension =
        static_cast<WORD>(dot != std::wstring::npos && dot >= nameAt ? std::min<size_t>(dot + 1, 0xFFFF) : 0);
    if (record.lpstrFileTitle != nullptr && record.nMaxFileTitle > 0) {
        // The title is cut to leave room for the terminator: a capacity of 8 keeps 7 characters.
        // The test for a capacity above 0 keeps this subtraction from wrapping.
        const std::wstring title = path.substr(nameAt, record.nMaxFileTitle - 1);
        title.copy(record.lpstrFileTitle, title.size());
        record.lpstrFileTitle[title.size()] = L'\0';
    }
}

BOOL ShowFileDialog(OPENFILENAMEW* record, bool save) {
    // A capacity of 0 would leave no room for a terminator and make nMaxFile - 1 below wrap. A
    // call refused here leaves no record and uses up no queued answer.
    if (record == nullptr || record->lpstrFile == nullptr || record->nMaxFile == 0) return FALSE;
    FileDialogState& state = State();
    Dialog dialog;
    dialog.save = save;
    dialog.patterns = FilterPatterns(record->lpstrFilter, record->nFilterIndex);
    dialog.rules.folder = StartFolder(record->lpstrInitialDir);
    dialog.rules.defExt = record->lpstrDefExt != nullptr ? record->lpstrDefExt : L"";
    dialog.rules.capacity = record->nMaxFile;
    dialog.rules.fileMustExist = !save && (record->Flags & OFN_FILEMUSTEXIST) != 0;
    dialog.rules.pathMustExist = (record->Flags & OFN_PATHMUSTEXIST) != 0;
    dialog.rules.replaceable = save;
    // One character is kept for the terminator: a buffer of 260 lets 259 be typed, and one of
    // 65536 stops at 4096.
    dialog.fieldLimit = std::min<size_t>(record->nMaxFile - 1, kMaxFieldLength);
    // The search for the terminator ends at nMaxFile, so a buffer without one is not read past its
    // end.
    dialog.name.assign(record->lpstrFile, wcsnlen(record->lpstrFile, record->nMaxFile));
    ReadFolder(dialog);

    // An index, not a reference: the vector may move its records when it grows, and a reset may
    // empty it while the dialog is open.
    const size_t index = state.records.size();
    // Recorded before a queued answer is taken, as that overwrites the name that was proposed.
    state.records.push_back({save, dialog.name, L""});
    MarkScreenChanged();
    OpenDialog open(&dialog);
    // An accepted answer closes the dialog before it is ever run as a modal. A refused one is used
    // up all the same, and the dialog then opens with that name and its notice.
    if (!state.queued.empty()) {
        const QueuedChoice queued = state.queued.front();
        state.queued.pop_front();
        Take(dialog, queued);
    }
    // Off the program's thread the modal is not run, and a dialog without an accepted answer ends
    // as if nobody had answered.
    if (dialog.outcome == Outcome::Open && OnProgramThread()) {
        const Texts& texts = DeviceTexts();
        dialog.modal.title = record->lpstrTitle != nullptr ? record->lpstrTitle
                                                           : (save ? texts.saveTitle : texts.openTitle);
        dialog.modal.waitingForAnswer = true;
        // Both callbacks refer to the local dialog, so they must not be called after this function
        // returns.
        dialog.modal.draw = [&dialog](Surface& screen) { DrawDialog(screen, dialog); };
        dialog.modal.onInput = [&dialog](const InputEvent& event) { HandleInput(dialog, event); };
        RunModal(dialog.modal);
    }
    // A reset while the dialog was open leaves no record to complete.
    if (index < state.records.size()) {
        if (dialog.outcome == Outcome::Chosen) state.records[index].answer = dialog.chosen;
        if (dialog.outcome == Outcome::Cancelled) state.records[index].answer = kCancelAnswer;
    }
    MarkScreenChanged();
    // Until here the caller's record has only been read; a cancelled or unanswered dialog leaves
    // lpstrFile as it was.
    if (dialog.outcome != Outcome::Chosen) return FALSE;
    Finish(dialog, *record);
    return TRUE;
}

// Gives the choice to the dialog that waits now, else keeps it for the next one to open. The
// direct slot must be filled before the event is delivered, because HandleInput reads it from
// there.
void Answer(const QueuedChoice& choice) {
    if (FileDialogWaiting()) {
        State().direct = choice;
        DeliverInput({InputEvent{InputEvent::FileAnswer}});
        return;
    }
    State().queued.push_back(choice);
}

}  // namespace

bool FileDialogWaiting() {
    const FileDialogState& state = State();
    const std::vector<Modal*>& modals = Windows().modals;
    if (state.open.empty() || modals.empty()) return false;
    const Modal* innermost = modals.back();
    // The innermost dialog must also be the innermost modal: a message box opened above it takes
    // the input, and an answer given then is queued. A dialog already done, or not yet running as
    // a modal, does not count either.
    return innermost == &state.open.back()->modal && !innermost->done && innermost->waitingForAnswer;
}

FileDialogView CurrentFileDialog() {
    FileDialogView view;
    const FileDialogState& state = State();
    if (state.open.empty()) return view;
    const Dialog& dialog = *state.open.back();
    const DialogLayout layout = LayOut(dialog);
    view.open = true;
    view.save = dialog.save;
    view.folder = dialog.rules.folder;
    // Entries out of view are listed too, with an empty area, so an index here is the same as in
    // the dialog's own list.
    for (int index = 0; index < EntryCount(dialog); ++index) {
        const FolderEntry& entry = dialog.entries[index];
        view.entries.push_back({entry.name, entry.folder, RowArea(dialog, layout, index)});
    }
    view.name = dialog.name;
    view.notice = NoticeText(dialog.notice);
    view.ok = layout.ok;
    view.cancel = layout.cancel;
    view.scrollBar = layout.scrollBar;
    return view;
}

void QueueFileChoice(const std::wstring& devicePath) { Answer({false, devicePath}); }

void QueueFileCancel() { Answer({true, L""}); }

std::vector<DialogRecord> Dialogs() { return State().records; }

void TypeChar(wchar_t character) {
    InputEvent event{InputEvent::Character};
    event.code = static_cast<UINT>(character);
    DeliverInput({event});
}

void ResetFileDialogs() {
    FileDialogState& state = State();
    state.records.clear();
    // Answers left over from the old device must not reach the first dialogs of the new one.
    state.queued.clear();
    state.direct = QueuedChoice{};
    // The open list empties itself as the dialogs' frames unwind.
}

}  // namespace device

BOOL GetOpenFileNameW(OPENFILENAMEW* record) { return device::ShowFileDialog(record, false); }

BOOL GetSaveFileNameW(OPENFILENAMEW* record) { return device::ShowFileDialog(record, true); }
