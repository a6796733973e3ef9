// The device root and its path mapping: device paths land below the root, the root's
// folders exist after a reset, and nothing leads out of it, neither ".." nor a
// symlink, for reading, writing or file attributes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/system/root.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class SystemPaths : public device_test::DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        outside = device_test::MakeTempFolder();
        std::ofstream(outside + "/secret.txt") << "secret\n";
        realRoot = fs::canonical(root).string();
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(outside, error);
        DeviceRootTest::TearDown();
    }

    std::string outside;
    std::string realRoot;
};

TEST_F(SystemPaths, ResetMakesTheRootAndItsFolders) {
    const std::string fresh = root + "/nested/device";
    device::Profile other;
    other.root = fresh;
    device::ResetSystem(other);
    EXPECT_EQ(device::Root(), fresh);
    EXPECT_TRUE(fs::is_directory(fresh + "/Program Files/Keza"));
    EXPECT_TRUE(fs::is_directory(fresh + "/My Documents"));
}

TEST_F(SystemPaths, DevicePathsMapBelowTheRoot) {
    struct Case {
        const wchar_t* device;
        std::string host;
    } cases[] = {
        {L"\\", realRoot},
        {L"\\My Documents\\a.kez", realRoot + "/My Documents/a.kez"},
        {L"\\Program Files\\Keza\\keza.txt", realRoot + "/Program Files/Keza/keza.txt"},
        {L"\\My Documents\\.\\\\x.kez", realRoot + "/My Documents/x.kez"},
        {L"\\My Documents\\..\\kezaen.txt", realRoot + "/kezaen.txt"},
        {L"\\My Documents\\けざ20240307_090503.kez", realRoot + "/My Documents/\xE3\x81\x91\xE3\x81\x96" "20240307_090503.kez"},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_TRUE(device::HostPath(c.device, host)) << c.device;
        EXPECT_EQ(host, c.host) << c.device;
    }
}

TEST_F(SystemPaths, PathsLeavingTheRootAreRefused) {
    fs::create_symlink(outside, root + "/out");
    fs::create_symlink(outside + "/secret.txt", root + "/My Documents/secret.txt");
    fs::create_symlink(outside + "/planted.txt", root + "/My Documents/dangling.txt");
    const std::wstring cases[] = {
        L"\\..\\..\\etc\\passwd",
        L"\\..",
        L"\\My Documents\\..\\..\\x",
        L"\\a\\..\\..\\x",
        L"\\out",
        L"\\out\\secret.txt",
        L"\\out\\new.txt",
        L"\\My Documents\\secret.txt",
        L"\\My Documents\\dangling.txt",
        L"/etc/passwd",
        L"My Documents\\a.kez",
        L"",
        L"\\My Documents\\a.kez\0\\..\\..\\x"s,
        L"\\" + std::wstring(5000, L'a'),
    };
    for (const std::wstring& path : cases) {
        std::string host;
        EXPECT_FALSE(device::HostPath(path, host)) << path.substr(0, 60) << " gave " << host;
        // The program's calls take C strings, which end at a NUL anyway.
        if (path.find(L'\0') != std::wstring::npos) continue;
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << path.substr(0, 60);
        FILE* read = _wfopen(path.c_str(), L"r");
        EXPECT_EQ(read, nullptr) << path.substr(0, 60);
        if (read != nullptr) fclose(read);
        FILE* write = _wfopen(path.c_str(), L"w");
        EXPECT_EQ(write, nullptr) << path.substr(0, 60);
        if (write != nullptr) fclose(write);
    }
    // Nothing was created or changed outside the root.
    EXPECT_FALSE(fs::exists(outside + "/new.txt"));
    EXPECT_FALSE(fs::exists(outside + "/planted.txt"));
    std::ifstream secret(outside + "/secret.txt");
    std::string line;
    std::getline(secret, line);
    EXPECT_EQ(line, "secret");
}

// The longest host path handed to the host is 4096 characters: a device path that
// maps to exactly that many is taken, one character more is refused.
TEST_F(SystemPaths, HostPathsUpToTheLimitAreTaken) {
    constexpr size_t kLimit = 4096;
    const size_t rootLength = device::Root().size();
    ASSERT_EQ(device::Root(), realRoot) << "the test root holds no symlink";
    auto pathOfLength = [&](size_t hostLength) {
        // "\" + parts of 200 characters; each part adds a "/" on the host side.
        std::wstring devicePath;
        size_t length = rootLength;
        while (hostLength - length > 201) {
            devicePath += L"\\" + std::wstring(200, L'd');
            length += 201;
        }
        devicePath += L"\\" + std::wstring(hostLength - length - 1, L'f');
        return devicePath;
    };
    std::string host;
    ASSERT_TRUE(device::HostPath(pathOfLength(kLimit), host));
    EXPECT_EQ(host.size(), kLimit);
    EXPECT_FALSE(device::HostPath(pathOfLength(kLimit + 1), host));
}

// A name longer than the host allows for one file is no file: nothing opens and
// nothing is made, as for a missing one.
TEST_F(SystemPaths, OverLongNamesAreMissingFiles) {
    const std::wstring names[] = {L"\\My Documents\\" + std::wstring(300, L'n') + L".kez",
                                  L"\\" + std::wstring(256, L'n') + L"\\a.kez"};
    for (const std::wstring& path : names) {
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(_wfopen(path.c_str(), L"r"), nullptr);
        EXPECT_EQ(_wfopen(path.c_str(), L"w"), nullptr);
    }
    size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        entries += entry.is_regular_file() && entry.path().parent_path() != fs::path(root) / ".device" ? 1 : 0;
    }
    EXPECT_EQ(entries, 0u);
}

// No symlink is followed, not even one that stays inside the root: a path through one
// is a missing file, so nothing can be swapped for one between a check and its use.
TEST_F(SystemPaths, SymlinksInsideTheRootAreNotFollowed) {
    fs::create_symlink(root + "/My Documents", root + "/docs");
    fs::create_symlink(root + "/My Documents/a.kez", root + "/My Documents/b.kez");
    std::ofstream(root + "/My Documents/a.kez") << "1\n";
    for (const wchar_t* path : {L"\\docs\\a.kez", L"\\docs", L"\\My Documents\\b.kez"}) {
        std::string host;
        EXPECT_FALSE(device::HostPath(path, host)) << path;
        EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_EQ(_wfopen(path, L"r"), nullptr) << path;
    }
    FILE* written = _wfopen(L"\\My Documents\\b.kez", L"w");
    EXPECT_EQ(written, nullptr);
    if (written != nullptr) fclose(written);
    EXPECT_TRUE(fs::is_symlink(root + "/My Documents/b.kez"));
    std::ifstream file(root + "/My Documents/a.kez");
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "1") << "nothing was written through the link";
}

TEST_F(SystemPaths, FileAttributesTellFoldersFromFiles) {
    std::ofstream(root + "/kezaen.txt") << "\n";
    struct Case {
        const wchar_t* path;
        DWORD attributes;
    } cases[] = {
        {L"\\", FILE_ATTRIBUTE_DIRECTORY},
        {L"\\My Documents", FILE_ATTRIBUTE_DIRECTORY},
        {L"\\Program Files\\Keza\\", FILE_ATTRIBUTE_DIRECTORY},
        {L"\\kezaen.txt", FILE_ATTRIBUTE_NORMAL},
        {L"\\Program Files\\Keza\\KEZBMP1.bmp", INVALID_FILE_ATTRIBUTES},
        {L"\\kezaen.txt\\x", INVALID_FILE_ATTRIBUTES},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFileAttributesW(c.path), c.attributes) << c.path;
    EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
