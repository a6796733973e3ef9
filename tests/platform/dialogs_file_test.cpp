// The file dialogs: what they read of the record (filter, initial folder, proposed
// name, default extension, title), what they list, taps, keys and typed names, the
// names they refuse and why, OFN_FILEMUSTEXIST in the open dialog only, cancel, queued
// answers and records, timers while open; and pictures of both dialogs in English and
// Japanese written to the build folder (screenshots/dialog-*.png).
#include <cwchar>
#include <filesystem>
#include <fstream>

#include "platform/dialogs/dialogs.h"
#include "tests/platform/window_fixture.h"
#include "tests/support/case_names.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Two command ids let a test choose the dialog through the program's own window, so the dialog is
// opened from inside a message handler as in a real program.
constexpr UINT kOpenCommand = 100;
constexpr UINT kSaveCommand = 101;
// A period of 998 ms makes the expected count exact: advancing the clock by five periods gives
// five ticks.
constexpr UINT kTimer = 32613;
constexpr UINT kPeriod = 998;
// Stands in result until a dialog call comes back. It differs from FALSE and TRUE, so a dialog
// still open cannot be mistaken for a cancelled or an accepted one.
constexpr int kNotReturned = -99;
// A filter is a run of pairs, description then pattern, each ended by a 0, and an empty string
// ends the run.
constexpr wchar_t kGameFilter[] = L"Kezaファイル(*.kez)\0*.kez\0";  // the literal adds the last 0
// Both dialogs get these same flags, so where open and save treat a missing file differently, it
// comes from the kind of dialog and not from the record.
constexpr DWORD kGameFlags = 0x00081804;
constexpr COLORREF kButtonFace = RGB(224, 224, 224);

// The notices are compared as whole strings, so these must match the English wording of the dialog
// to the letter.
constexpr wchar_t kNoName[] = L"Type a file name.";
constexpr wchar_t kBadName[] = L"This name cannot be used.";
constexpr wchar_t kTooLong[] = L"The name is too long.";
constexpr wchar_t kNoFolder[] = L"The folder does not exist.";
constexpr wchar_t kNoFile[] = L"The file does not exist.";
constexpr wchar_t kIsFolder[] = L"A folder has this name.";

// An area without width or height means the thing is not on the screen; list rows scrolled out of
// view are reported this way.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Show sends a command to the test program, whose handler calls the dialog function and stays in
// it until the dialog is answered. Meanwhile the test goes on, looks at the dialog through
// device::CurrentFileDialog and answers it by taps, keys or queued choices. After that, result and
// returned hold what the program got back. The members that fill the record have to be set before
// Show, as the record is built anew for every call.
class FileDialogs : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A host folder apart from the device root. Symlinks made by the tests point here, to
        // check that the dialogs do not reach it.
        outside = device_test::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
    }
    void TearDown() override {
        // The base fixture is taken down before the folder goes. The error_code form of remove_all
        // keeps a failed removal from throwing out of the teardown.
        WindowTest::TearDown();
        std::error_code error;
        fs::remove_all(outside, error);
    }

    // A host file or folder below the device root.
    void Touch(const std::string& below) {
        // Missing parent folders are made first, because opening a stream for writing does not
        // create them. The stream is a temporary, so the file is written and closed by the end of
        // the statement.
        fs::create_directories((fs::path(root) / below).parent_path());
        std::ofstream(fs::path(root) / below) << "x\n";
    }
    void Folder(const std::string& below) { fs::create_directories(fs::path(root) / below); }

    // The record as the game fills it, on buffer holding the proposed name.
    OPENFILENAMEW GameRecord(HWND owner) {
        // The whole buffer is filled with a marker first, so a write beyond the permitted length
        // shows as a missing '#'. With proposed "ab" it begins a, b, 0, #, #. The proposed name
        // must be shorter than the 512 characters of the buffer.
        std::wmemset(buffer, L'#', std::size(buffer));
        proposed.copy(buffer, proposed.size());
        // std::wstring::copy writes no terminator, so it is added here.
        buffer[proposed.size()] = L'\0';
        OPENFILENAMEW record{};
        // A plain number and not sizeof, so the value does not change with the pointer width of
        // the host.
        record.lStructSize = 76;
        record.hwndOwner = owner;
        record.lpstrFilter = filter;
        record.nFilterIndex = filterIndex;
        record.lpstrFile = buffer;
        // A test may set maxFile below the true size of the buffer; the part beyond it then still
        // exists and can be checked for stray writes.
        record.nMaxFile = maxFile;
        record.lpstrInitialDir = initialDir;
        record.lpstrTitle = title;
        record.Flags = kGameFlags;
        record.lpstrDefExt = defExt;
        return record;
    }

    // Makes one dialog call and keeps both outcomes: the return value and the text left in the
    // buffer. The buffer is read after a cancel as well, which is how tests see that the proposed
    // name is still there.
    BOOL Call(bool save, HWND owner) {
        OPENFILENAMEW record = GameRecord(owner);
        const BOOL chosen = save ? GetSaveFileNameW(&record) : GetOpenFileNameW(&record);
        // wcsnlen stops at the end of the array, so a buffer left without a terminator cannot lead
        // the read past it.
        returned = std::wstring(buffer, wcsnlen(buffer, std::size(buffer)));
        return chosen;
    }

    // The test program: command kOpenCommand or kSaveCommand shows that dialog.
    void StartProgram(bool withTimer = false) {
        // The handlers are in place before device::Start, as WM_CREATE comes while the window is
        // being made and the timer is set from it.
        Record().handlers[WM_CREATE] = [withTimer](HWND window, WPARAM, LPARAM) -> LRESULT {
            if (withTimer) SetTimer(window, kTimer, kPeriod, nullptr);
            return 0;
        };
        Record().handlers[WM_COMMAND] = [this](HWND window, WPARAM wParam, LPARAM) -> LRESULT {
            const UINT id = LOWORD(wParam);
            if (id != kOpenCommand && id != kSaveCommand) return 0;
            // inside is true just for the length of the call. Timer and paint handlers that run
            // while it is set were therefore dispatched by the dialog's own message loop, and they
            // count themselves as such.
            inside = true;
            result = Call(id == kSaveCommand, window);
            inside = false;
            return 0;
        };
        Record().handlers[WM_TIMER] = [this](HWND window, WPARAM, LPARAM) -> LRESULT {
            ticksInside += inside ? 1 : 0;
            // Each tick makes the window dirty, so that paints are due as well while a dialog is
            // open.
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        };
        Record().handlers[WM_PAINT] = [this](HWND window, WPARAM, LPARAM) -> LRESULT {
            paintsInside += inside ? 1 : 0;
            PAINTSTRUCT paint;
            // BeginPaint validates the dirty area. Without this pair the window would stay dirty
            // and WM_PAINT would be sent again and again.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        };
        device::Start(TestProgram);
        ASSERT_FALSE(device::Exited());
    }

    void Show(bool save) {
        // Cleared before the command so that the result of an earlier dialog is not read as this
        // one's. The text in returned is not cleared: until the call ends it is still that of the
        // dialog before.
        result = kNotReturned;
        device::Command(save ? kSaveCommand : kOpenCommand);
    }

    static std::vector<std::wstring> Names(const device::FileDialogView& view) {
        std::vector<std::wstring> names;
        // Folders get a trailing backslash, so a folder called beta.kez and a file of that name
        // compare as different.
        for (const device::FileDialogEntry& entry : view.entries) names.push_back(entry.name + (entry.folder ? L"\\" : L""));
        return names;
    }

    static void TapIn(const RECT& area) {
        // A fatal assertion leaves just this helper and not the test that called it, so the tap is
        // skipped while the test runs on.
        ASSERT_FALSE(Empty(area));
        device::Tap((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }

    static void TapEntry(const std::wstring& name) {
        // The view is fetched anew for every tap, since walking into a folder, scrolling or
        // turning the screen moves the rows. The name is given without the backslash that Names
        // adds. A row that is scrolled away is found, but then fails in TapIn for its empty area.
        for (const device::FileDialogEntry& entry : device::CurrentFileDialog().entries) {
            if (entry.name == name) {
                TapIn(entry.area);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << device::ToUtf8(name);
    }

    static void Type(const std::wstring& text) {
        // Sends characters without key presses; the dialog takes text from characters and uses
        // keys for editing and answering.
        for (wchar_t c : text) device::TypeChar(c);
    }

    std::string outside;
    // Its content is undefined until GameRecord fills it, which happens at the start of every
    // Call.
    wchar_t buffer[512];
    // 19 characters, without an extension, so that tests see the default extension being added.
    std::wstring proposed = L"Keza03072024_090503";
    LPCWSTR filter = kGameFilter;
    DWORD filterIndex = 1;
    DWORD maxFile = 512;
    LPCWSTR initialDir = nullptr;
    LPCWSTR title = L"Keza";
    LPCWSTR defExt = L"kez";
    int result = kNotReturned;
    std::wstring returned;
    bool inside = false;
    int ticksInside = 0;
    // At least one paint is asked for rather than one per tick, since Windows merges pending
    // paints.
    int paintsInside = 0;
};

TEST_F(FileDialogs, TheSaveDialogShowsWhatTheRecordAsks) {
    Touch("My Documents/old.kez");
    // Does not match the *.kez filter, so its absence from the list shows that the filter is at
    // work.
    Touch("My Documents/notes.txt");
    proposed = L"けざ20240307_090503";
    StartProgram();
    // Taken before the dialog opens, to be compared with the active window during the dialog and
    // after it.
    HWND main = device::MainWindow();
    Show(true);
    ASSERT_TRUE(device::FileDialogWaiting());
    EXPECT_TRUE(device::BoxWaiting()) << "an open dialog counts as a waiting box";
    EXPECT_EQ(result, kNotReturned);
    EXPECT_EQ(device::WindowText(GetActiveWindow()), L"Keza") << "the title heads the screen";
    EXPECT_NE(GetActiveWindow(), main);
    const device::FileDialogView view = device::CurrentFileDialog();
    EXPECT_TRUE(view.save);
    EXPECT_EQ(view.folder, L"\\My Documents");
    EXPECT_EQ(view.name, proposed);
    EXPECT_EQ(Names(view), (std::vector<std::wstring>{L"..\\", L"old.kez"})) << "only the filter's files";
    EXPECT_TRUE(view.notice.empty());
    ASSERT_EQ(device::Dialogs().size(), 1u);
    EXPECT_TRUE(device::Dialogs()[0].save);
    EXPECT_EQ(device::Dialogs()[0].proposed, proposed);
    EXPECT_EQ(device::Dialogs()[0].answer, L"") << "open";

    // Return accepts the name as the OK button does; the call comes back within this key press.
    device::Key(VK_RETURN, device::KeyData(VK_RETURN));
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, L"\\My Documents\\けざ20240307_090503.kez") << "the default extension is added";
    EXPECT_FALSE(device::FileDialogWaiting());
    EXPECT_FALSE(device::CurrentFileDialog().open);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(device::Dialogs()[0].answer, returned);
    EXPECT_FALSE(fs::exists(fs::path(root) / "My Documents/けざ20240307_090503.kez")) << "a dialog writes nothing";
}

TEST_F(FileDialogs, InitialFolderFilterIndexAndTitleAreTaken) {
    Touch("Program Files/Keza/Keza.htm");
    Touch("Program Files/Keza/keza.txt");
    Touch("Program Files/Keza/b.kez");
    // The index in the record counts pairs from 1. The second pair holds two patterns parted by a
    // semicolon and a blank, and its *.TXT has to match keza.txt, so the blank is skipped and case
    // is ignored.
    static const wchar_t kTwoPairs[] = L"Pages\0*.htm\0Games and texts\0*.kez; *.TXT\0";
    // Index 7 is past the two pairs and falls back to the first, a null filter lists every file,
    // and a null title gives "Open". A folder that does not exist, a path without a leading
    // backslash and a path with ".." in it all fall back to \My Documents. A trailing backslash is
    // dropped. Names sort without regard to case: b.kez stands before Keza.htm, which plain
    // character order would put first.
    const struct {
        LPCWSTR initial;
        LPCWSTR filter;
        DWORD index;
        LPCWSTR title;
        const wchar_t* folder;
        std::vector<std::wstring> names;
        const wchar_t* shownTitle;
    } cases[] = {
        {L"\\Program Files\\Keza", kTwoPairs, 2, L"Keza", L"\\Program Files\\Keza", {L"..\\", L"b.kez", L"keza.txt"}, L"Keza"},
        {L"\\Program Files\\Keza\\", kTwoPairs, 1, nullptr, L"\\Program Files\\Keza", {L"..\\", L"Keza.htm"}, L"Open"},
        {L"\\Program Files\\Keza", kTwoPairs, 7, L"T", L"\\Program Files\\Keza", {L"..\\", L"Keza.htm"}, L"T"},
        {L"\\Program Files\\Keza", nullptr, 1, L"T", L"\\Program Files\\Keza", {L"..\\", L"b.kez", L"Keza.htm", L"keza.txt"}, L"T"},
        {L"\\Nowhere", kGameFilter, 1, L"T", L"\\My Documents", {L"..\\"}, L"T"},
        {L"Program Files", kGameFilter, 1, L"T", L"\\My Documents", {L"..\\"}, L"T"},
        {L"\\My Documents\\..\\Program Files", kGameFilter, 1, L"T", L"\\My Documents", {L"..\\"}, L"T"},
        {L"\\", kGameFilter, 1, L"T", L"\\", {L"My Documents\\", L"Program Files\\"}, L"T"},
    };
    StartProgram();
    for (const auto& c : cases) {
        initialDir = c.initial;
        filter = c.filter;
        filterIndex = c.index;
        title = c.title;
        Show(false);
        const device::FileDialogView view = device::CurrentFileDialog();
        EXPECT_EQ(view.folder, c.folder) << device::ToUtf8(c.initial);
        EXPECT_EQ(Names(view), c.names) << device::ToUtf8(c.initial) << " filter pair " << c.index;
        EXPECT_EQ(device::WindowText(GetActiveWindow()), c.shownTitle);
        // The dialog has to be closed before the next round, because the program is still inside
        // its command handler until then.
        device::Key(VK_ESCAPE, device::KeyData(VK_ESCAPE));
        EXPECT_EQ(result, 0);
    }
}

TEST_F(FileDialogs, TheListHoldsFoldersThenMatchingFilesSortedAndNothingTheDeviceCannotName) {
    // Of these only b.kez and A.KEZ are listed. The others start with a dot, do not end in ".kez",
    // or, like the last, hold a backslash, which a host may allow in a name but which parts
    // folders on the device.
    for (const char* file : {"b.kez", "A.KEZ", "c.txt", ".hidden.kez", "kez", "zz.kez.bak", "\\back.kez"}) {
        Touch(std::string("My Documents/") + file);
    }
    // The filter is for files: zeta and Alpha are listed though they do not match it. beta.kez
    // matches but is a folder and has to stand among the folders; .cache is left out for its dot.
    for (const char* folder : {"zeta", "Alpha", ".cache", "beta.kez"}) Folder(std::string("My Documents/") + folder);
    std::ofstream(fs::path(outside) / "away.kez") << "x\n";
    // The link's own name matches the filter, so it would be listed if the dialog went by names
    // alone.
    fs::create_symlink(fs::path(outside) / "away.kez", fs::path(root) / "My Documents/away.kez");
    fs::create_symlink(fs::path(outside), fs::path(root) / "My Documents/elsewhere");
    fs::create_symlink(fs::path(root) / "My Documents/b.kez", fs::path(root) / "My Documents/link.kez");
    // The byte 0xFF occurs nowhere in valid UTF-8, so this host name has no wide form that could
    // be shown or given back to the program.
    std::ofstream(fs::path(root) / "My Documents" / "bad\xff.kez") << "x\n";
    StartProgram();
    Show(false);
    // Symlinks are not followed by the device, so none is listed, even one that stays inside.
    EXPECT_EQ(Names(device::CurrentFileDialog()),
              (std::vector<std::wstring>{L"..\\", L"Alpha\\", L"beta.kez\\", L"zeta\\", L"A.KEZ", L"b.kez"}));
}

TEST_F(FileDialogs, TapsChooseFilesAndWalkFoldersButNeverAboveTheRoot) {
    Touch("My Documents/games/one.kez");
    Touch("My Documents/two.kez");
    StartProgram();
    Show(false);
    TapEntry(L"two.kez");
    EXPECT_EQ(device::CurrentFileDialog().name, L"two.kez") << "a tapped file's name goes into the field";
    // Tapping a folder enters it at once, without OK.
    TapEntry(L"games");
    EXPECT_EQ(device::CurrentFileDialog().folder, L"\\My Documents\\games");
    EXPECT_EQ(device::CurrentFileDialog().name, L"two.kez") << "walking keeps the name";
    EXPECT_EQ(Names(device::CurrentFileDialog()), (std::vector<std::wstring>{L"..\\", L"one.kez"}));
    // From \My Documents\games the first step up leads to \My Documents and the second to the
    // root.
    TapEntry(L"..");
    TapEntry(L"..");
    const device::FileDialogView atRoot = device::CurrentFileDialog();
    EXPECT_EQ(atRoot.folder, L"\\");
    EXPECT_EQ(Names(atRoot), (std::vector<std::wstring>{L"My Documents\\", L"Program Files\\"}))
        << "no way up from the root, and the device's own hidden folder is not shown";
    // The root lists no ".." to tap, so the step up is tried as a name instead. It is refused with
    // a notice and the folder stays the same.
    device::QueueFileChoice(L"..");
    EXPECT_EQ(device::CurrentFileDialog().notice, kBadName);
    EXPECT_EQ(device::CurrentFileDialog().folder, L"\\");

    TapEntry(L"My Documents");
    TapEntry(L"games");
    TapEntry(L"one.kez");
    TapIn(device::CurrentFileDialog().ok);
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, L"\\My Documents\\games\\one.kez");

    Show(true);
    TapIn(device::CurrentFileDialog().cancel);
    EXPECT_EQ(result, 0);
    // The new call filled the buffer afresh, so this is its own proposed name and not the path
    // chosen by the dialog before.
    EXPECT_EQ(returned, proposed);
    EXPECT_EQ(device::Dialogs().back().answer, L"cancel");
}

TEST_F(FileDialogs, TheKeyboardEditsTheName) {
    StartProgram();
    Show(true);
    // Seven steps back take off "_090503", which leaves the 12 characters "Keza03072024".
    for (int i = 0; i < 7; ++i) device::Key(VK_BACK, device::KeyData(VK_BACK));
    EXPECT_EQ(device::CurrentFileDialog().name, L"Keza03072024");
    // Control characters, halves of surrogate pairs and characters past the basic plane are not typed.
    for (wchar_t c : {L'\t', L'\x7F', L'\x85', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0x1F600)}) {
        device::TypeChar(c);
    }
    Type(L" é日");
    EXPECT_EQ(device::CurrentFileDialog().name, L"Keza03072024 é日");
    device::Key('5', device::KeyData('5'));  // a key is no character
    EXPECT_EQ(device::CurrentFileDialog().name, L"Keza03072024 é日");
    EXPECT_EQ(Count(WM_KEYDOWN), 0u) << "keys go to the dialog, not to the window";
    device::Key(VK_RETURN, device::KeyData(VK_RETURN));
    EXPECT_EQ(returned, L"\\My Documents\\Keza03072024 é日.kez");

    Show(true);
    // Three more than the name is long, to show that going back in an empty field does no harm.
    for (size_t i = 0; i < proposed.size() + 3; ++i) device::Key(VK_BACK, device::KeyData(VK_BACK));
    EXPECT_EQ(device::CurrentFileDialog().name, L"");
    device::Key(VK_RETURN, device::KeyData(VK_RETURN));
    EXPECT_EQ(device::CurrentFileDialog().notice, kNoName);
    device::TypeChar(L'a');
    EXPECT_EQ(device::CurrentFileDialog().notice, L"") << "typing clears the notice";
    device::Key(VK_ESCAPE, device::KeyData(VK_ESCAPE));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(returned, proposed) << "cancel leaves the buffer as it was";
}

TEST_F(FileDialogs, AnUnderscoreInANameShows) {
    // The proposed names hold one; in this monospaced face it is as wide as a blank,
    // so the two screens differ only by its ink.
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{480, 640}}) {
        MakeDevice(width, height);
        // A fresh recorder for every device size; StartProgram then sets its handlers again.
        Record() = Recorder{};
        StartProgram();
        Show(true);
        device::TypeChar(L' ');
        const std::vector<COLORREF> blank = device::ScreenPixels();
        // The blank is taken off first, so the underscore is drawn in the same cell and after the
        // same text.
        device::Key(VK_BACK, device::KeyData(VK_BACK));
        device::TypeChar(L'_');
        // Compared inside EXPECT_TRUE so that a failure prints the screen size and not two whole
        // screens of pixels.
        EXPECT_TRUE(device::ScreenPixels() != blank) << width << "x" << height;
        device::QueueFileCancel();
        device::Stop();
    }
}

TEST_F(FileDialogs, TheFieldHoldsNoMoreThanTheBufferCould) {
    // Room for 7 characters and the terminator: "ab" takes five more, c to g, and h, i and j are
    // dropped.
    maxFile = 8;
    proposed = L"ab";
    StartProgram();
    Show(true);
    Type(L"cdefghij");
    EXPECT_EQ(device::CurrentFileDialog().name, L"abcdefg");
    device::Key(VK_ESCAPE, device::KeyData(VK_ESCAPE));
    // Built with an explicit length so that the terminator is part of the comparison: cancel
    // leaves a, b, 0 in place.
    EXPECT_EQ(std::wstring(buffer, 3), std::wstring(L"ab\0", 3));
    EXPECT_EQ(buffer[8], L'#') << "nothing is written past nMaxFile";
}

// A name queued for (or typed into) a save dialog in \My Documents, and what OK makes of it.
struct NameCase {
    const wchar_t* name;
    const wchar_t* path;  // the chosen path, or nullptr when refused
    const wchar_t* notice;
};

// Found by GoogleTest through its name and the namespace of NameCase; it shows the name itself in
// reports instead of the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << device::ToUtf8(c.name) << '"'; }

class SaveNames : public FileDialogs, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveNames, OkMakesAFullPathOrSaysWhyNot) {
    // These serve single cases: Other and sub are folders that names may lead into, game.kez is a
    // folder where "game" with its extension would be a file, and out is a link that leaves the
    // device root.
    Folder("Other");
    Folder("My Documents/sub");
    Folder("My Documents/game.kez");
    fs::create_symlink(fs::path(outside), fs::path(root) / "out");
    const NameCase& c = GetParam();
    StartProgram();
    Show(true);
    device::QueueFileChoice(c.name);
    // An accepted name has closed the dialog by now, so the checks below are for refused names.
    if (c.path != nullptr) {
        EXPECT_NE(result, 0);
        EXPECT_EQ(returned, c.path);
        EXPECT_EQ(device::Dialogs().back().answer, c.path);
        return;
    }
    EXPECT_TRUE(device::FileDialogWaiting()) << "a refused name leaves the dialog open";
    EXPECT_EQ(result, kNotReturned);
    const device::FileDialogView view = device::CurrentFileDialog();
    EXPECT_EQ(view.notice, c.notice);
    EXPECT_EQ(view.name, c.name) << "the field keeps what was refused";
    EXPECT_EQ(view.folder, L"\\My Documents");
    device::QueueFileCancel();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(returned, proposed);
    // Holds for "\out\planted" in particular: refusing it made no file behind the link.
    EXPECT_TRUE(fs::is_empty(outside));
}

// Each of the 86 characters takes 3 bytes, and 86 * 3 = 258 is more than 255 although the
// character count is small: the limit is on encoded bytes.
const std::wstring kLongComponent(86, L'あ');  // 258 bytes of UTF-8, past a host file name
// 251 characters and ".kez": a host file name at its limit, 255 bytes, whose temporary
// (a short name of its own beside it) still fits; one more is past the limit.
const std::wstring kLongestName(251, L'n');
// Statics of one file are initialised from top to bottom, so kLongestName has to stand above this
// line.
const std::wstring kLongestPath = L"\\My Documents\\" + kLongestName + L".kez";
const std::wstring kPastLongestName(252, L'n');

// The extension is added when the last part has none: "game2" gets one, "game.txt" and "a b.c d"
// keep theirs. A leading backslash starts from the root, other names from the folder shown. "." or
// ".." as a part, an empty part, a slash and control characters are refused by form, even where
// the path would end inside the root. A trailing backslash asks for a folder, so "nothing\"
// reports a missing one. The case names are generated because GoogleTest needs unique names
// without such characters.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveNames,
    ::testing::Values(NameCase{L"game2", L"\\My Documents\\game2.kez", nullptr},
                      NameCase{L"game.txt", L"\\My Documents\\game.txt", nullptr},
                      NameCase{L"sub\\deep", L"\\My Documents\\sub\\deep.kez", nullptr},
                      NameCase{L"\\Other\\x", L"\\Other\\x.kez", nullptr},
                      NameCase{L"\\top", L"\\top.kez", nullptr},
                      NameCase{L"a b.c d", L"\\My Documents\\a b.c d", nullptr},
                      NameCase{L"", nullptr, kNoName},
                      NameCase{L"a/b", nullptr, kBadName},
                      NameCase{L"..\\x", nullptr, kBadName},
                      NameCase{L"\\..\\x", nullptr, kBadName},
                      NameCase{L"\\My Documents\\..\\..\\x", nullptr, kBadName},
                      NameCase{L"sub\\.\\x", nullptr, kBadName},
                      NameCase{L"sub\\\\x", nullptr, kBadName},
                      NameCase{L"a\x01z", nullptr, kBadName},
                      NameCase{L"a\x7Fz", nullptr, kBadName},
                      NameCase{L"\\out\\planted", nullptr, kBadName},
                      NameCase{L"\\Nowhere\\x", nullptr, kNoFolder},
                      NameCase{L"nothing\\", nullptr, kNoFolder},
                      NameCase{L"game", nullptr, kIsFolder},
                      NameCase{kLongComponent.c_str(), nullptr, kTooLong},
                      NameCase{kLongestName.c_str(), kLongestPath.c_str(), nullptr},
                      NameCase{kPastLongestName.c_str(), nullptr, kTooLong}),
    [](const auto& info) { return test_support::NumberedCaseName(info.index, info.param.name); });

// A saved file is written beside itself first: a save dialog refuses a name in a folder
// that leaves no room for the temporary file's name (246 characters at most), which the
// open dialog still opens.
TEST_F(FileDialogs, ASaveNeedsAFolderThatLeavesRoomForTheTemporary) {
    // "\My Documents\" has 14 characters, and 14 + 232 = 246, the longest folder a save accepts;
    // deeper has 247.
    const std::wstring fits = L"\\My Documents\\" + std::wstring(232, L'f');  // 246 characters
    const std::wstring deeper = fits + L"g";
    // Makes the last folder of deeper on the host: 232 times f and then g.
    Touch("My Documents/" + std::string(233, 'f').replace(232, 1, "g") + "/there.kez");
    Folder("My Documents/" + std::string(232, 'f'));
    StartProgram();
    Show(true);
    // The name itself is one letter, so the length of the folder alone causes the refusal.
    device::QueueFileChoice(deeper + L"\\a");
    EXPECT_EQ(device::CurrentFileDialog().notice, kTooLong);
    // The refused choice left the dialog open, so this one answers the same dialog.
    device::QueueFileChoice(fits + L"\\a");
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, fits + L"\\a.kez");
    Show(false);
    device::QueueFileChoice(deeper + L"\\there");
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, deeper + L"\\there.kez");
}

TEST_F(FileDialogs, AFolderNameOpensTheFolder) {
    Touch("My Documents/sub/in.kez");
    StartProgram();
    Show(true);
    device::QueueFileChoice(L"sub");
    EXPECT_TRUE(device::FileDialogWaiting());
    EXPECT_EQ(device::CurrentFileDialog().folder, L"\\My Documents\\sub");
    // Opening a folder by its name empties the field, as the name has been used up; tapping a
    // folder in the list keeps what the field holds.
    EXPECT_EQ(device::CurrentFileDialog().name, L"");
    device::QueueFileChoice(L"\\");
    EXPECT_EQ(device::CurrentFileDialog().folder, L"\\");
    device::QueueFileChoice(L"new");
    EXPECT_EQ(returned, L"\\new.kez") << "a name is taken in the folder shown";
}

TEST_F(FileDialogs, APathThatWouldNotFitTheBufferIsRefused) {
    // "\My Documents\" is 14 characters and ".kez" 4: a name of 21 gives 39 and its terminator 40.
    maxFile = 40;
    StartProgram();
    Show(true);
    // 14 + 22 + 4 = 40 characters need 41 with the terminator. The 22 alone would fit the field,
    // so it is the full path with its extension that is measured.
    device::QueueFileChoice(std::wstring(22, L'n'));
    EXPECT_EQ(device::CurrentFileDialog().notice, kTooLong);
    device::QueueFileChoice(std::wstring(21, L'n'));
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, L"\\My Documents\\" + std::wstring(21, L'n') + L".kez");
    EXPECT_EQ(returned.size(), 39u);
}

TEST_F(FileDialogs, OnlyTheOpenDialogWantsAnExistingFile) {
    Touch("My Documents/there.kez");
    StartProgram();
    Show(false);
    device::QueueFileChoice(L"missing");
    EXPECT_TRUE(device::FileDialogWaiting());
    EXPECT_EQ(device::CurrentFileDialog().notice, kNoFile);
    // No call has come back in this test yet, so returned still has its initial value.
    EXPECT_EQ(returned, L"");
    device::QueueFileChoice(L"there");
    EXPECT_NE(result, 0);
    EXPECT_EQ(returned, L"\\My Documents\\there.kez");

    Show(true);
    device::QueueFileChoice(L"missing");
    EXPECT_NE(result, 0) << "a save dialog names files it will create";
    EXPECT_EQ(returned, L"\\My Documents\\missing.kez");
}

TEST_F(FileDialogs, QueuedAnswersGoToTheNextDialogsInOrderAndAreRecorded) {
    Touch("My Documents/b.kez");
    StartProgram();
    // The program runs but shows no dialog, so these four wait in the queue. The first save takes
    // "a", the open dialog the cancel, and the second save the escaping path.
    device::QueueFileChoice(L"a");
    device::QueueFileCancel();
    device::QueueFileChoice(L"\\..\\escape");
    device::QueueFileChoice(L"b");
    Show(true);
    EXPECT_EQ(returned, L"\\My Documents\\a.kez");
    EXPECT_FALSE(device::FileDialogWaiting());
    Show(false);
    EXPECT_EQ(result, 0);
    Show(true);
    // A dialog takes one queued answer. After a refusal it does not go on to "b", but waits for
    // whatever is given to it directly.
    EXPECT_TRUE(device::FileDialogWaiting()) << "a refused queued choice leaves the dialog waiting";
    EXPECT_EQ(device::CurrentFileDialog().notice, kBadName);
    EXPECT_EQ(device::CurrentFileDialog().name, L"\\..\\escape");
    device::QueueFileCancel();  // answers the waiting dialog, not the next one
    EXPECT_EQ(result, 0);
    Show(false);
    EXPECT_EQ(returned, L"\\My Documents\\b.kez") << "the last queued choice was kept for this one";
    Show(false);
    EXPECT_TRUE(device::FileDialogWaiting()) << "nothing left in the queue";

    const std::vector<device::DialogRecord> records = device::Dialogs();
    ASSERT_EQ(records.size(), 5u);
    // In order of showing. The refused path leaves no trace of its own: the third record ends as a
    // cancel. The fifth dialog is still open, so its answer is empty.
    const std::pair<bool, std::wstring> expected[] = {{true, L"\\My Documents\\a.kez"},
                                                      {false, L"cancel"},
                                                      {true, L"cancel"},
                                                      {false, L"\\My Documents\\b.kez"},
                                                      {false, L""}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].save, expected[i].first) << i;
        EXPECT_EQ(records[i].proposed, proposed) << i;
        EXPECT_EQ(records[i].answer, expected[i].second) << i;
    }
}

TEST_F(FileDialogs, TimersAndPaintsGoOnWhileADialogIsOpen) {
    StartProgram(true);
    Show(true);
    // The call is still inside the dialog during these 5 * 998 ms, so the five ticks can only come
    // through the dialog's message loop.
    device::Advance(5 * kPeriod);
    EXPECT_EQ(ticksInside, 5);
    EXPECT_GE(paintsInside, 1);
    EXPECT_TRUE(device::FileDialogWaiting());
    // The same point is tapped again after the dialog has closed, so the dialog is the only
    // difference between the two counts.
    device::Tap(5, Bar() + 5);
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 0u) << "taps go to the dialog";
    device::QueueFileCancel();
    EXPECT_EQ(result, 0);
    device::Tap(5, Bar() + 5);
    EXPECT_EQ(Count(WM_LBUTTONDOWN), 1u) << "and to the window again once it closed";
}

TEST_F(FileDialogs, ABoxAnswerQueuedWhileADialogWaitsIsKeptForTheNextBox) {
    StartProgram();
    Show(true);
    // Answers for message boxes and for file dialogs are queued apart, so this neither closes the
    // dialog nor is lost with it.
    device::QueueAnswer(IDNO);
    EXPECT_TRUE(device::FileDialogWaiting());
    device::QueueFileCancel();
    EXPECT_EQ(MessageBoxW(nullptr, L"?", L"Keza", MB_YESNO), IDNO);
}

TEST_F(FileDialogs, TheDialogFollowsTheTurnedScreen) {
    Touch("My Documents/one.kez");
    StartProgram();
    Show(true);
    device::Rotate();
    ASSERT_EQ(device::ScreenWidth(), 320);
    // Read after the turn, as the layout is made again for 320 x 240. OK stands left of Cancel,
    // and the middle between their outer edges must be half the width, 320 / 2 = 160.
    const device::FileDialogView view = device::CurrentFileDialog();
    EXPECT_LE(view.cancel.bottom, 240);
    EXPECT_EQ((view.ok.left + view.cancel.right) / 2, 160) << "the buttons are centred on the wider screen";
    // Two pixels in from the corner, to read the face of the button and not its edge.
    EXPECT_EQ(device::ScreenPixel(view.ok.left + 2, view.ok.top + 2), kButtonFace);
    TapEntry(L"one.kez");
    TapIn(view.ok);
    // one.kez exists already, and the save dialog takes it without a further question.
    EXPECT_EQ(returned, L"\\My Documents\\one.kez");
}

TEST_F(FileDialogs, AListTooLongForTheScreenScrolls) {
    // Counting from 10 keeps the numbers at two digits, so sorting by name gives f10 to f39 in
    // order. With ".." the list has 31 entries.
    for (int i = 0; i < 30; ++i) Touch("My Documents/f" + std::to_string(10 + i) + ".kez");
    StartProgram();
    Show(false);
    device::FileDialogView view = device::CurrentFileDialog();
    ASSERT_EQ(view.entries.size(), 31u);
    ASSERT_FALSE(Empty(view.scrollBar));
    int visible = 0;
    // The list starts at its top, so this count is also the index of the first row below the
    // visible part, and visible - 1 is the last row shown.
    for (const device::FileDialogEntry& entry : view.entries) visible += Empty(entry.area) ? 0 : 1;
    EXPECT_GT(visible, 3);
    EXPECT_LT(visible, 31);
    EXPECT_TRUE(Empty(view.entries.back().area));
    EXPECT_LT(view.entries[visible - 1].area.bottom, view.ok.top);

    device::Key(VK_DOWN, device::KeyData(VK_DOWN));
    view = device::CurrentFileDialog();
    EXPECT_TRUE(Empty(view.entries[0].area)) << "one row down";
    // One row down, rows 1 to visible are shown, so the row that was just below the list has come
    // in.
    EXPECT_FALSE(Empty(view.entries[visible].area));
    device::Key(VK_UP, device::KeyData(VK_UP));
    // The second step finds the list at its top already and must leave it there.
    device::Key(VK_UP, device::KeyData(VK_UP));
    EXPECT_FALSE(Empty(device::CurrentFileDialog().entries[0].area)) << "never above the top";

    // Taps on the bar below its thumb go a page down, to the end and no further.
    for (int i = 0; i < 6; ++i) device::Tap(view.scrollBar.left + 2, view.scrollBar.bottom - 2);
    view = device::CurrentFileDialog();
    EXPECT_FALSE(Empty(view.entries.back().area));
    // At the end the first row shown is 31 - visible, so the one before it is hidden. With 10
    // visible rows, 21 to 30 are shown and row 20 is not.
    EXPECT_TRUE(Empty(view.entries[30 - visible].area)) << "the last page is full";
    TapEntry(L"f39.kez");
    EXPECT_EQ(device::CurrentFileDialog().name, L"f39.kez");
    // A tap above the thumb goes back by one page, which brings row 31 - 2 * visible to the top:
    // 11 when 10 rows are visible. The index needs visible to be at most 15.
    device::Tap(view.scrollBar.left + 2, view.scrollBar.top + 2);
    EXPECT_FALSE(Empty(device::CurrentFileDialog().entries[31 - 2 * visible].area)) << "a page up";
}

TEST_F(FileDialogs, WithNobodyToAnswerADialogReturnsZeroAndAQueuedChoiceIsStillTaken) {
    // On the test's own thread, with no program started.
    EXPECT_EQ(Call(true, nullptr), FALSE);
    EXPECT_EQ(returned, proposed);
    ASSERT_EQ(device::Dialogs().size(), 1u);
    // An empty answer tells a dialog that nobody answered from one that was cancelled, which
    // records "cancel".
    EXPECT_EQ(device::Dialogs()[0].answer, L"") << "nobody answered";
    EXPECT_FALSE(device::FileDialogWaiting());

    device::QueueFileChoice(L"taken");
    EXPECT_EQ(Call(true, nullptr), TRUE);
    EXPECT_EQ(returned, L"\\My Documents\\taken.kez");
    device::QueueFileChoice(L"missing");
    EXPECT_EQ(Call(false, nullptr), FALSE) << "refused, and nobody can type another";
    EXPECT_EQ(device::Dialogs().back().answer, L"");
}

TEST_F(FileDialogs, StopEndsAProgramWhoseDialogWaits) {
    StartProgram();
    Show(false);
    ASSERT_TRUE(device::FileDialogWaiting());
    device::Stop();
    // The program was ended inside the dialog, so the assignment in its command handler was never
    // reached.
    EXPECT_EQ(result, kNotReturned);
    EXPECT_FALSE(device::FileDialogWaiting());
    EXPECT_FALSE(device::CurrentFileDialog().open);
    EXPECT_EQ(device::Dialogs()[0].answer, L"");
}

TEST_F(FileDialogs, ABrokenRecordShowsNothing) {
    OPENFILENAMEW record{};
    EXPECT_EQ(GetOpenFileNameW(nullptr), FALSE);
    EXPECT_EQ(GetSaveFileNameW(&record), FALSE) << "no buffer";
    // nMaxFile is still 0 from the initialisation, so the buffer is there but has no room.
    record.lpstrFile = buffer;
    EXPECT_EQ(GetSaveFileNameW(&record), FALSE) << "nMaxFile 0";
    // The refusal comes before a dialog is recorded, not just before it is shown.
    EXPECT_TRUE(device::Dialogs().empty());
}

// Both dialogs in both languages, for a person to look at; the Japanese ones propose a
// Japanese name and list Japanese file names.
TEST_F(FileDialogs, Screenshots) {
    const fs::path pictures = fs::path(KEZA_BINARY_DIR) / "screenshots";
    fs::create_directories(pictures);
    const struct {
        device::Locale locale;
        const char* language;
        const wchar_t* proposed;
        int width;
        int height;
    } shots[] = {{device::Locale::English, "en", L"Keza03072024_090503", 240, 320},
                 {device::Locale::Japanese, "ja", L"けざ20240307_090503", 240, 320},
                 {device::Locale::Japanese, "ja-480x640", L"けざ20240307_090503", 480, 640}};
    for (const auto& shot : shots) {
        // The locale goes into the profile before the device is made. The program has been stopped
        // by then, at the end of the round before.
        profile.locale = shot.locale;
        MakeDevice(shot.width, shot.height);
        Record() = Recorder{};
        Folder("My Documents/練習");
        Folder("My Documents/Archive");
        Touch("My Documents/けざ20240101_120000.kez");
        Touch("My Documents/Keza01012024_120000.kez");
        Touch("My Documents/上級の問題.kez");
        Touch("My Documents/readme.txt");
        proposed = shot.proposed;
        StartProgram();
        for (bool save : {false, true}) {
            Show(save);
            ASSERT_TRUE(device::FileDialogWaiting());
            if (!save) device::QueueFileChoice(L"missing");  // refused: the notice line shows
            const std::string name = std::string("dialog-") + (save ? "save-" : "open-") + shot.language + ".png";
            const fs::path picture = pictures / name;
            // A picture left by an earlier run would satisfy the size check below even if nothing
            // were written now.
            fs::remove(picture);
            EXPECT_TRUE(device::SaveScreenPng(picture.string()));
            EXPECT_GT(fs::file_size(picture), 0u) << name;
            const device::FileDialogView view = device::CurrentFileDialog();
            // The two-pixel inset grows with the scale of the screen, so the point stays on the
            // button's face at 480 x 640 as well.
            EXPECT_EQ(device::ScreenPixel(view.ok.left + 2 * device::Scale(), view.ok.top + 2 * device::Scale()),
                      kButtonFace);
            // The open dialog was given a missing file and shows its notice; the save dialog got
            // no name and shows none.
            EXPECT_EQ(view.notice.empty(), save);
            device::QueueFileCancel();
            EXPECT_EQ(result, 0);
        }
        device::Stop();
    }
}

// A long list a page down, with a tapped file, for a person to look at.
TEST_F(FileDialogs, ScreenshotOfAScrolledList) {
    // The last digit of the year repeats after ten files, but the seconds run from 10 to 39 and
    // keep the names distinct: i = 13 gives Keza01012023_120023.kez.
    for (int i = 0; i < 30; ++i) Touch("My Documents/Keza0101202" + std::to_string(i % 10) + "_1200" + std::to_string(10 + i) + ".kez");
    StartProgram();
    Show(false);
    const RECT bar = device::CurrentFileDialog().scrollBar;
    ASSERT_FALSE(Empty(bar));
    device::Tap(bar.left + 2, bar.bottom - 2);
    // Row 12 has to be in view after one page down; otherwise its area is empty and TapIn reports
    // a failure.
    TapEntry(device::CurrentFileDialog().entries[12].name);
    const fs::path picture = fs::path(KEZA_BINARY_DIR) / "screenshots" / "dialog-list-en.png";
    fs::create_directories(picture.parent_path());
    EXPECT_TRUE(device::SaveScreenPng(picture.string()));
    EXPECT_EQ(device::CurrentFileDialog().name, device::CurrentFileDialog().entries[12].name);
}

}  // namespace
}  // namespace window_test
