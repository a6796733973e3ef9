// Open, Save and Save As on a started game: the proposed names in both languages from
// a fixed device time, the dialogs' record, a cancelled dialog, the chosen file saved
// or loaded with currentFilePath following it, Save with and without a file, a save
// that fails (said in a message box in the game's language, the old file whole, the
// current file unchanged), and file names found whatever their case.
#include <cstring>
#include <cwchar>
#include <string>

#include "files/open_save.h"
#include "files/puzzle_file.h"
#include "generator/lifecycle.h"
#include "tests/files/files_fixture.h"

namespace {

using files_test::FileLines;
using files_test::FilesTest;
using keza::GridText;
using files_test::Joined;
using files_test::PathBuffer;
using keza::board;

std::wstring CurrentFile() { return board.currentFilePath; }

TEST_F(FilesTest, ProposedNamesFollowTheLanguageFromTheLocalTime) {
    struct Case {
        SYSTEMTIME time;
        int32_t languageOffset;
        const wchar_t* name;
    } cases[] = {
        {{2024, 3, 0, 7, 9, 5, 3, 0}, 0, L"けざ20240307_090503"},
        {{2024, 3, 0, 7, 9, 5, 3, 0}, 10, L"Keza03072024_090503"},
        {{2023, 12, 0, 31, 23, 59, 8, 0}, 0, L"けざ20231231_235908"},
        {{2023, 12, 0, 31, 23, 59, 8, 0}, 10, L"Keza12312023_235908"},
    };
    for (const Case& c : cases) {
        profile.hasTime = true;
        profile.time = c.time;
        MakeDevice();
        board.languageOffset = c.languageOffset;
        PathBuffer name(L"");
        keza::FormatDefaultFileName(name.text);
        EXPECT_EQ(name.Text(), c.name);
    }
}

TEST_F(FilesTest, BothDialogsGetTheSameRecord) {
    StartGame();
    PathBuffer name(L"Keza03072024_090503");
    OPENFILENAMEW record;
    std::memset(&record, 0xA5, sizeof record);  // every field must be written
    keza::FillFileDialogRecord(&record, name.text);
    EXPECT_EQ(record.lStructSize, 76u);
    EXPECT_EQ(record.hwndOwner, board.mainWindow);
    EXPECT_EQ(record.hInstance, nullptr);
    ASSERT_NE(record.lpstrFilter, nullptr);
    const std::wstring filter(record.lpstrFilter, 23);
    EXPECT_EQ(filter, std::wstring(L"Kezaファイル(*.kez)\0*.kez\0\0", 23));
    EXPECT_EQ(record.lpstrCustomFilter, nullptr);
    EXPECT_EQ(record.nMaxCustFilter, 0u);
    EXPECT_EQ(record.nFilterIndex, 1u);
    EXPECT_EQ(record.lpstrFile, name.text);
    EXPECT_EQ(record.nMaxFile, 512u);
    EXPECT_EQ(record.lpstrFileTitle, nullptr);
    EXPECT_EQ(record.nMaxFileTitle, 0u);
    EXPECT_EQ(record.lpstrInitialDir, nullptr);
    EXPECT_EQ(std::wstring(record.lpstrTitle), L"Keza");
    EXPECT_EQ(record.Flags, 0x00081804u);
    EXPECT_EQ(record.nFileOffset, 0u);
    EXPECT_EQ(record.nFileExtension, 0u);
    EXPECT_EQ(std::wstring(record.lpstrDefExt), L"kez");
    EXPECT_EQ(record.lCustData, 0);
    EXPECT_EQ(record.lpfnHook, nullptr);
    EXPECT_EQ(record.lpTemplateName, nullptr);
    EXPECT_EQ(name.Text(), L"Keza03072024_090503") << "the proposed name stays for the dialog";
}

TEST_F(FilesTest, ACancelledDialogChangesNothing) {
    StartGame();
    for (const int save : {keza::kOpenFile, keza::kSaveFileAs}) {
        board.currentFilePath[0] = L'\0';
        const app_test::BoardSnapshot before;
        device::QueueFileCancel();
        keza::OpenOrSaveAs(save);
        EXPECT_TRUE(before.Unchanged()) << save;
        EXPECT_TRUE(files_test::FolderNames(Documents()).empty()) << save;
    }
    // Save without a current file asks for a name: cancelled, it writes nothing.
    const app_test::BoardSnapshot before;
    device::QueueFileCancel();
    keza::SaveCurrentFile();
    EXPECT_TRUE(before.Unchanged());
    EXPECT_TRUE(files_test::FolderNames(Documents()).empty());
    EXPECT_TRUE(device::Boxes().empty());
}

TEST_F(FilesTest, SaveAsWritesTheChosenFileAndMakesItCurrent) {
    StartGame();
    WriteDocument("chosen.kez", "an older game\n");
    PathBuffer name(DevicePath("chosen"));
    keza::UseChosenFile(name.text, keza::kSaveFileAs);
    EXPECT_EQ(CurrentFile(), DevicePath("chosen.kez")) << "with the extension the rule added";
    EXPECT_EQ(files_test::ReadFile(Document("chosen.kez")).substr(0, 10),
              files_test::RowOf(GridText(board.givens), 1) + "\n")
        << "overwritten without a question";
    EXPECT_TRUE(device::Boxes().empty());

    // Save then writes the game there again, without a dialog.
    board.elapsedSeconds = 4321;
    keza::SaveCurrentFile();
    EXPECT_EQ(files_test::ReadFile(Document("chosen.kez")).substr(101, 5), "4321\n");
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"chosen.kez"});

    // A new game has no file.
    keza::NewGame(keza::kNormalGame);
    EXPECT_EQ(CurrentFile(), L"");
}

TEST_F(FilesTest, OpenThatLoadsMakesTheFileCurrent) {
    StartGame();
    WriteDocument("opened.kez", Joined(FileLines(files_test::kClues, "99", "1")));
    PathBuffer name(DevicePath("opened"));
    keza::UseChosenFile(name.text, keza::kOpenFile);
    EXPECT_EQ(CurrentFile(), DevicePath("opened.kez"));
    EXPECT_EQ(GridText(board.givens), files_test::Zeros(files_test::kClues));
    EXPECT_EQ(board.elapsedSeconds, 99);

    // Save writes the current game over the opened file without a dialog.
    board.cells[1][1] = 6;
    keza::SaveCurrentFile();
    EXPECT_EQ(files_test::ReadFile(Document("opened.kez")).substr(106, 10), "650083017\n");
}

TEST_F(FilesTest, OpenThatEndsInANewGameLeavesNoCurrentFile) {
    StartGame();
    const std::string refused = Joined(FileLines(files_test::SearchCannotFinish()));
    WriteDocument("stuck.kez", refused);
    struct Case {
        const char* name;
        size_t boxes;  // the failure message, once, or none
    } cases[] = {{"stuck.kez", 1}, {"missing.kez", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wcscpy(board.currentFilePath, DevicePath("earlier.kez").c_str());
        const size_t boxes = device::Boxes().size();
        if (c.boxes > 0) device::QueueAnswer(IDOK);
        PathBuffer name(DevicePath(c.name));
        keza::UseChosenFile(name.text, keza::kOpenFile);
        EXPECT_EQ(device::Boxes().size(), boxes + c.boxes);
        ExpectNewGameInsteadOf(files_test::SearchCannotFinish());
        EXPECT_EQ(CurrentFile(), L"");
    }
    // A following Save asks for a name (cancelled here) and the opened file stays.
    device::QueueFileCancel();
    keza::SaveCurrentFile();
    EXPECT_EQ(files_test::ReadFile(Document("stuck.kez")), refused);
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"stuck.kez"});
}

// Each way a save can fail, by Save As and by Save: the message in the game's language
// (owned by the main window, "Keza", OK only), the old file whole and no temporary
// left, and the current file as it was: a failed Save As does not make its name the
// game's file, so the next Save asks again; a failed Save keeps the file to try again.
struct FailedSaveCase {
    device::Locale locale;
    const wchar_t* message;
};

class FailedSave : public FilesTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, IsSaidAndKeepsTheOldFileAndTheCurrentFile) {
    profile.locale = GetParam().locale;
    StartGame();
    const std::string old = Joined(FileLines(files_test::kClues));
    enum Store { Full, ReadOnly };
    for (const Store store : {Full, ReadOnly}) {
        for (const bool saveAs : {true, false}) {
            SCOPED_TRACE(std::string(store == Full ? "full store, " : "read-only folder, ") +
                         (saveAs ? "Save As" : "Save"));
            WriteDocument("game.kez", old);
            const std::wstring earlier = saveAs ? L"" : DevicePath("game.kez");
            wcscpy(board.currentFilePath, earlier.c_str());
            const size_t boxes = device::Boxes().size();
            device::QueueAnswer(IDOK);
            {
                files_test::FileSizeLimit limit(store == Full ? 100 : RLIM_INFINITY);
                files_test::ReadOnlyFolder locked(store == ReadOnly ? Documents() : Document("none"));
                if (store == ReadOnly && !locked.Effective()) {
                    GTEST_SKIP() << "this process writes into read-only folders";
                }
                if (saveAs) {
                    PathBuffer name(DevicePath("game"));
                    keza::UseChosenFile(name.text, keza::kSaveFileAs);
                } else {
                    keza::SaveCurrentFile();
                }
            }
            ASSERT_EQ(device::Boxes().size(), boxes + 1);
            const device::BoxRecord box = device::Boxes().back();
            EXPECT_EQ(box.text, GetParam().message);
            EXPECT_EQ(box.caption, L"Keza");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
            EXPECT_EQ(files_test::ReadFile(Document("game.kez")), old);
            EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"game.kez"});
            EXPECT_EQ(CurrentFile(), earlier);
        }
    }
    // The store has room again: Save after the failed Save As asks for a name.
    const size_t dialogs = device::Dialogs().size();
    board.currentFilePath[0] = L'\0';
    device::QueueFileCancel();
    keza::SaveCurrentFile();
    EXPECT_EQ(device::Dialogs().size(), dialogs + 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, FailedSave,
                         ::testing::Values(FailedSaveCase{device::Locale::English, L"Cannot save the file..."},
                                           FailedSaveCase{device::Locale::Japanese, L"ファイルを保存できません..."}),
                         [](const auto& info) {
                             return std::string(info.param.locale == device::Locale::Japanese ? "Japanese" : "English");
                         });

// Open and Save find a file whatever the case of its name, as the handheld does, and a
// save under a name that matches an existing file writes that file.
TEST_F(FilesTest, OpenAndSaveFindTheFileWhateverItsCase) {
    StartGame();
    WriteDocument("Game.kez", Joined(FileLines(files_test::kClues, "77", "1")));
    PathBuffer opened(DevicePath("GAME"));
    keza::UseChosenFile(opened.text, keza::kOpenFile);
    EXPECT_EQ(GridText(board.givens), files_test::Zeros(files_test::kClues));
    EXPECT_EQ(board.elapsedSeconds, 77);

    board.elapsedSeconds = 88;
    keza::SaveCurrentFile();
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"Game.kez"});
    EXPECT_EQ(files_test::ReadFile(Document("Game.kez")).substr(101, 3), "88\n");

    PathBuffer saved(DevicePath("game.kez"));
    board.elapsedSeconds = 99;
    keza::UseChosenFile(saved.text, keza::kSaveFileAs);
    EXPECT_EQ(files_test::FolderNames(Documents()), std::set<std::string>{"Game.kez"});
    EXPECT_EQ(files_test::ReadFile(Document("Game.kez")).substr(101, 3), "99\n");
    EXPECT_TRUE(device::Boxes().empty());
}

}  // namespace
