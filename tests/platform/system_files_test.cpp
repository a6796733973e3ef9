// Renaming, deleting and temporary files on the device: a rename replaces an existing
// file only when asked to, never touches a folder in the way, and no call reaches
// outside the device root (by "..", or through a symlink that leads out); the file
// listener hears of each change made and of no refused one. Temporary files get names
// of their own and left-over ones go; the device's own durable writer leaves no
// temporary and replaces a symlink instead of writing through it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/internal.h"
#include "platform/system/root.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/read_file.h"

namespace {

namespace fs = std::filesystem;

using test_support::ReadFile;

// The tests work with two host folders: the device root from the base fixture and outside, a
// second temporary folder that device paths must not reach. Files are laid down through the host's
// file system, Host turning a path relative to the root into a host path, while the calls under
// test take device paths with backslashes. Where an error code is checked, the last error is set
// to ERROR_SUCCESS first, so that one left by an earlier call cannot pass.
class SystemFiles : public device_test::DeviceRootTest {
protected:
    // The base comes first, as it prepares the root. With an empty outside, the paths built from
    // it would be relative to the working folder, so a failure here must stop the test before its
    // body runs.
    void SetUp() override {
        DeviceRootTest::SetUp();
        outside = device_test::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
    }
    // The overload with an error code does not throw when a removal fails, so the base's clean-up
    // still runs.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(outside, error);
        DeviceRootTest::TearDown();
    }

    // The argument must not start with a slash: joining an absolute path would drop the root and
    // name a place on the host itself.
    fs::path Host(const std::string& relative) const { return fs::path(root) / relative; }
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string outside;
};

TEST_F(SystemFiles, RenameMovesAFile) {
    Write(Host("My Documents/a.tmp"), "new");
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));
    EXPECT_EQ(ReadFile(Host("My Documents/a.kez")), "new");
    // Without the flag, onto a name that is free, as well.
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.kez", L"\\Program Files\\Keza\\b.kez", 0));
    EXPECT_EQ(ReadFile(Host("Program Files/Keza/b.kez")), "new");
}

TEST_F(SystemFiles, AnExistingFileIsReplacedOnlyWhenAsked) {
    Write(Host("My Documents/a.tmp"), "new");
    Write(Host("My Documents/a.kez"), "old");
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadFile(Host("My Documents/a.kez")), "old");
    EXPECT_EQ(ReadFile(Host("My Documents/a.tmp")), "new");

    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\a.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadFile(Host("My Documents/a.kez")), "new");
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));
}

TEST_F(SystemFiles, RenameFailures) {
    Write(Host("My Documents/a.tmp"), "new");
    fs::create_directories(Host("My Documents/folder.kez/inside"));
    Write(fs::path(outside) / "victim.kez", "outside");
    fs::create_symlink(outside, Host("My Documents/out"));
    // The file victim.kez exists behind the link, so the cases through out are refused for leaving
    // the root, not for a missing file. The last case has a good source but no leading backslash,
    // and a device path must be absolute.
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
        // The replace flag is set for every case, so none is refused merely because the target
        // exists.
        EXPECT_FALSE(MoveFileExW(c.from, c.to, MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(MoveFileExW(nullptr, L"\\My Documents\\b.kez", 0));
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", nullptr, 0));
    // Nothing moved.
    EXPECT_EQ(ReadFile(Host("My Documents/a.tmp")), "new");
    EXPECT_TRUE(fs::is_directory(Host("My Documents/folder.kez/inside")));
    EXPECT_EQ(ReadFile(fs::path(outside) / "victim.kez"), "outside");
    EXPECT_FALSE(fs::exists(Host("My Documents/stolen.kez")));
    EXPECT_FALSE(fs::exists(Host("My Documents/b.kez")));
}

TEST_F(SystemFiles, DeleteRemovesAFileAndNothingElse) {
    Write(Host("My Documents/a.tmp"), "new");
    // Empty, so the refusal comes from its being a folder and not from its contents.
    fs::create_directories(Host("My Documents/folder"));
    Write(fs::path(outside) / "victim.kez", "outside");
    fs::create_symlink(outside, Host("My Documents/out"));

    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\a.tmp"));
    EXPECT_FALSE(fs::exists(Host("My Documents/a.tmp")));

    // A path that leaves the root gives ERROR_FILE_NOT_FOUND here, where MoveFileExW gives
    // ERROR_PATH_NOT_FOUND.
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
    EXPECT_EQ(ReadFile(fs::path(outside) / "victim.kez"), "outside");
}

TEST_F(SystemFiles, TheListenerHearsOfEachChangeMade) {
    int heard = 0;
    device::SetFileListener([&] { ++heard; });
    // Written through the host, past the device, so these do not count: heard is still 0 after the
    // three refused calls.
    Write(Host("My Documents/a.tmp"), "new");
    Write(Host("My Documents/b.kez"), "old");
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\b.kez", 0));
    EXPECT_FALSE(MoveFileExW(L"\\My Documents\\missing", L"\\My Documents\\c.kez", 0));
    EXPECT_FALSE(DeleteFileW(L"\\My Documents\\missing"));
    EXPECT_EQ(heard, 0);
    // Replacing b.kez and removing a.tmp is one change to the listener, not two.
    EXPECT_TRUE(MoveFileExW(L"\\My Documents\\a.tmp", L"\\My Documents\\b.kez", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\b.kez"));
    EXPECT_EQ(heard, 2);
    // The listener holds a reference to the local heard and must be gone before the test returns.
    // The deletion below then goes unheard.
    device::SetFileListener(nullptr);
    Write(Host("My Documents/a.tmp"), "new");
    EXPECT_TRUE(DeleteFileW(L"\\My Documents\\a.tmp"));
    EXPECT_EQ(heard, 2);
}

TEST_F(SystemFiles, TemporaryFilesGetNamesOfTheirOwnBesideTheTarget) {
    wchar_t first[MAX_PATH];
    wchar_t second[MAX_PATH];
    const UINT one = GetTempFileNameW(L"\\My Documents", L"kezaXYZ", 0, first);
    // The closing backslash changes nothing: the name has the same form as the first, with no
    // doubled separator.
    const UINT two = GetTempFileNameW(L"\\My Documents\\", L"kez", 0, second);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    EXPECT_NE(one, two);
    wchar_t expected[MAX_PATH];
    swprintf(expected, MAX_PATH, L"\\My Documents\\kez%04X.TMP", one);
    EXPECT_STREQ(first, expected) << "three letters of the prefix, four hexadecimal digits";
    swprintf(expected, MAX_PATH, L"\\My Documents\\kez%04X.TMP", two);
    EXPECT_STREQ(second, expected);
    // Both are made, empty, so that no later call can take their names.
    for (const wchar_t* made : {first, second}) {
        // 14 is the length of the folder part: a backslash, the 12 characters of My Documents and
        // another backslash.
        const std::wstring name(made + 14);
        EXPECT_EQ(ReadFile(Host("My Documents/" + std::string(name.begin(), name.end()))), "");
    }

    // A number given is only formatted.
    EXPECT_EQ(GetTempFileNameW(L"\\My Documents", L"kez", 0x1ABCD, first), 0xABCDu);
    // Only the low 16 bits of the number are used: 0x1ABCD becomes 0xABCD. No file is made for it,
    // so the name is not reserved.
    EXPECT_STREQ(first, L"\\My Documents\\kezABCD.TMP");
    EXPECT_FALSE(fs::exists(Host("My Documents/kezABCD.TMP")));
}

TEST_F(SystemFiles, TemporaryFilesAreRefusedWhereTheyCannotBe) {
    const std::string deep(245, 'f');
    fs::create_directories(Host(deep));
    wchar_t name[MAX_PATH];
    const std::wstring fits = L"\\" + std::wstring(deep.begin(), deep.end());  // 246 characters
    EXPECT_NE(GetTempFileNameW(fits.c_str(), L"kez", 0, name), 0u);
    // The 12 are a backslash, three prefix letters, four digits and .TMP; with the terminator that
    // makes 246 + 12 + 1 = 259 of the 260 characters of MAX_PATH.
    EXPECT_EQ(wcslen(name), 246u + 12u) << "the longest one fits MAX_PATH with its terminator";
    struct Case {
        std::wstring folder;
        const wchar_t* prefix;
        DWORD error;
    } cases[] = {
        {fits + L"g", L"kez", ERROR_BUFFER_OVERFLOW},
        {L"\\My Documents\\missing", L"kez", ERROR_PATH_NOT_FOUND},
        {L"\\..", L"kez", ERROR_PATH_NOT_FOUND},
        {L"\\My Documents", L"a\\b", ERROR_INVALID_PARAMETER},
    };
    // The first folder is one character past the limit of 246 and does not exist either, so its
    // error shows that the length is checked before the folder is looked up.
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetTempFileNameW(c.folder.c_str(), c.prefix, 0, name), 0u) << c.folder.substr(0, 30);
        EXPECT_EQ(GetLastError(), c.error) << c.folder.substr(0, 30);
    }
}

TEST_F(SystemFiles, TemporariesAnEarlierRunLeftGoTheFirstTimeTheFolderGetsOne) {
    const char* const left[] = {"kez0ABC.tmp", "KEZ1234.TMP"};
    // None fits the pattern of kez, four hexadecimal digits and .tmp in either case: one has two
    // digits, one has letters that are not hexadecimal, one has another prefix, and the last is a
    // different kind of name.
    const char* const kept[] = {"kez12.tmp", "kezZZZZ.tmp", "abc1234.tmp", "game.kez"};
    for (const char* name : left) Write(Host(std::string("My Documents/") + name), "torn");
    for (const char* name : kept) Write(Host(std::string("My Documents/") + name), "mine");
    wchar_t made[MAX_PATH];
    ASSERT_NE(GetTempFileNameW(L"\\My Documents", L"kez", 0, made), 0u);
    for (const char* name : left) EXPECT_FALSE(fs::exists(Host(std::string("My Documents/") + name))) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(Host(std::string("My Documents/") + name))) << name;
    // Later ones of the same run are this run's own, and stay.
    wchar_t again[MAX_PATH];
    ASSERT_NE(GetTempFileNameW(L"\\My Documents", L"kez", 0, again), 0u);
    EXPECT_EQ(GetFileAttributesW(made), FILE_ATTRIBUTE_NORMAL);
    // The next run takes both for left-overs.
    device::ResetSystem(profile);
    // ResetSystem makes the device forget that the folder was cleared, so this call clears it
    // again. The new file has a name of the same form and must survive that.
    wchar_t next[MAX_PATH];
    ASSERT_NE(GetTempFileNameW(L"\\My Documents", L"kez", 0, next), 0u);
    EXPECT_EQ(GetFileAttributesW(made), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(again), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(next), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SystemFiles, TheDurableWriterReplacesWholeAndLeavesNoTemporary) {
    const pid_t ended = fork();
    // The child ends at once, which gives the number of a process that no longer runs. _exit skips
    // the exit handlers and buffers copied from the test program.
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child still holds its number and could pass for a running
    // process.
    waitpid(ended, nullptr, 0);
    const std::string folder = (fs::path(outside) / "config").string();
    fs::create_directories(folder);
    const std::string stale = "." + std::string("a.conf.") + std::to_string(ended) + "-abc123.tmp";
    // The parent process is running, so a temporary bearing its number counts as still in use.
    const std::string live = ".a.conf." + std::to_string(getppid()) + "-abc123.tmp";
    Write(fs::path(folder) / stale, "torn");
    Write(fs::path(folder) / live, "being written");
    Write(fs::path(outside) / "victim", "outside");
    fs::create_symlink(fs::path(outside) / "victim", fs::path(folder) / "a.conf");

    std::string error;
    ASSERT_TRUE(device::ReplaceHostFile(folder + "/a.conf", "new\n", error)) << error;
    EXPECT_EQ(ReadFile(fs::path(folder) / "a.conf"), "new\n");
    EXPECT_FALSE(fs::is_symlink(fs::path(folder) / "a.conf")) << "the link is replaced, not written through";
    EXPECT_EQ(ReadFile(fs::path(outside) / "victim"), "outside");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"a.conf", live})) << "an ended process's temporary goes";

    // A missing folder is not made; the call fails and names the path in error.
    EXPECT_FALSE(device::ReplaceHostFile(folder + "/missing/a.conf", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
