// Renaming and deleting device files: a rename replaces an existing file only when
// asked to, never touches a folder in the way, and neither call reaches outside the
// device root (by "..", or through a symlink that leads out); the file listener hears
// of each change made and of no refused one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/internal.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

namespace fs = std::filesystem;

class SystemFiles : public device_test::DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        outside = device_test::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(outside, error);
        DeviceRootTest::TearDown();
    }

    fs::path Host(const std::string& relative) const { return fs::path(root) / relative; }
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string outside;
};

TEST_F(SystemFiles, RenameMovesAFile) {
    Write(Host("My Documents/a.tmp"), "new");
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));
    EXPECT_EQ(Read(Host("My Documents/a.kez")), "new");
    // Without the flag, onto a name that is free, as well.
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.kez", L"\\Program Files\\Keza\\b.kez", 0));
    EXPECT_EQ(Read(Host("Program Files/Keza/b.kez")), "new");
}

TEST_F(SystemFiles, AnExistingFileIsReplacedOnlyWhenAsked) {
    Write(Host("My Documents/a.tmp"), "new");
    Write(Host("My Documents/a.kez"), "old");
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Read(Host("My Documents/a.kez")), "old");
    EXPECT_EQ(Read(Host("My Documents/a.tmp")), "new");

    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Read(Host("My Documents/a.kez")), "new");
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));
}

TEST_F(SystemFiles, RenameFailures) {
    Write(Host("My Documents/a.tmp"), "new");
    fs::create_directories(Host("My Documents/folder.kez/inside"));
    Write(fs::path(outside) / "victim.kez", "outside");
    fs::create_symlink(outside, Host("My Documents/out"));
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        DWORD error;
    } cases[] = {
        {L"\\My Documents\\missing", L"\\My Documents\\b.kez", ERROR_FILE_NOT_FOUND},
        {L"\\My Documents\\a.tmp", L"\\My Documents\\folder.kez", ERROR_ACCESS_DENIED},
        {L"\\My Documents\\a.tmp", L"\\My Documents\\..\\..\\victim.kez", ERROR_PATH_NOT_FOUND},
        {L"\\My Documents\\a.tmp", L"\\My Documents\\out\\victim.kez", ERROR_PATH_NOT_FOUND},
        {L"\\My Documents\\out\\victim.kez", L"\\My Documents\\stolen.kez", ERROR_PATH_NOT_FOUND},
        {L"My Documents\\a.tmp", L"\\My Documents\\b.kez", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(MoveFileExW(c.from, c.to, MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(MoveFileExW(nullptr, L"\\My Documents\\b.kez", 0));
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", nullptr, 0));
    // Nothing moved.
    EXPECT_EQ(Read(Host("My Documents/a.tmp")), "new");
    EXPECT_TRUE(fs::is_directory(Host("My Documents/folder.kez/inside")));
    EXPECT_EQ(Read(fs::path(outside) / "victim.kez"), "outside");
    EXPECT_FALSE(fs::exists(Host("My Documents/stolen.kez")));
    EXPECT_FALSE(fs::exists(Host("My Documents/b.kez")));
}

TEST_F(SystemFiles, DeleteRemovesAFileAndNothingElse) {
    Write(Host("My Documents/a.tmp"), "new");
    fs::create_directories(Host("My Documents/folder"));
    Write(fs::path(outside) / "victim.kez", "outside");
    fs::create_symlink(outside, Host("My Documents/out"));

    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\a.tmp"));
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));

    struct Case {
        const wchar_t* path;
        DWORD error;
    } cases[] = {
        {L"\\My Documents\\a.tmp", ERROR_FILE_NOT_FOUND},  // already gone
        {L"\\My Documents\\folder", ERROR_ACCESS_DENIED},
        {L"\\My Documents\\..\\..\\victim.kez", ERROR_FILE_NOT_FOUND},
        {L"\\My Documents\\out\\victim.kez", ERROR_FILE_NOT_FOUND},
        {L"a.tmp", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(DeleteFileW(c.path));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(DeleteFileW(nullptr));
    EXPECT_TRUE(fs::is_directory(Host("My Documents/folder")));
    EXPECT_EQ(Read(fs::path(outside) / "victim.kez"), "outside");
}

TEST_F(SystemFiles, TheListenerHearsOfEachChangeMade) {
    int heard = 0;
    device::SetFileListener([&] { ++heard; });
    Write(Host("My Documents/a.tmp"), "new");
    Write(Host("My Documents/b.kez"), "old");
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\b.kez", 0));
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\missing", L"\\My Documents\\c.kez", 0));
    EXPECT_FALSE(DeleteFileW(L"\\My Documents\\missing"));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\b.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\b.kez"));
    EXPECT_EQ(heard, 2);
    device::SetFileListener(nullptr);
    Write(Host("My Documents/a.tmp"), "new");
    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\a.tmp"));
    EXPECT_EQ(heard, 2);
}

}  // namespace
