// The named mutex that keeps a second copy of the program out: seen by a second
// handle in the same process and by another process on the same device root, never
// by one on another root, and given up by CloseHandle and by a device reset.
#include <gtest/gtest.h>

#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"

namespace {

class SystemMutex : public device_test::DeviceRootTest {
protected:
    // What a second program on that root sees when it creates the mutex.
    long ErrorInChild(const std::string& childRoot) {
        return device_test::RunInChild([&]() -> long {
            device::Profile second;
            second.root = childRoot;
            device::ResetSystem(second);
            HANDLE handle = CreateMutexW(nullptr, TRUE, L"Keza");
            return handle != nullptr ? static_cast<long>(GetLastError()) : -2;
        });
    }
};

TEST_F(SystemMutex, SecondHandleInTheSameProcessFindsIt) {
    HANDLE first = CreateMutexW(nullptr, TRUE, L"Keza");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    SetLastError(ERROR_INVALID_PARAMETER);
    HANDLE second = CreateMutexW(nullptr, TRUE, L"Keza");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HANDLE other = CreateMutexW(nullptr, TRUE, L"KEZA");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "names differ in case";

    // The second handle held nothing: closing it leaves the mutex in place.
    EXPECT_TRUE(CloseHandle(second));
    CreateMutexW(nullptr, TRUE, L"Keza");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(CloseHandle(first));
    CreateMutexW(nullptr, TRUE, L"Keza");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseHandle(other));
}

TEST_F(SystemMutex, AnotherProcessOnTheSameRootFindsIt) {
    HANDLE held = CreateMutexW(nullptr, TRUE, L"Keza");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ErrorInChild(root), ERROR_ALREADY_EXISTS);
    // The child's reset closed its copies of the parent's files, not the parent's lock.
    EXPECT_EQ(ErrorInChild(root), ERROR_ALREADY_EXISTS);

    const std::string otherRoot = device_test::MakeTempFolder();
    EXPECT_EQ(ErrorInChild(otherRoot), ERROR_SUCCESS);
    std::filesystem::remove_all(otherRoot);

    EXPECT_TRUE(CloseHandle(held));
    EXPECT_EQ(ErrorInChild(root), ERROR_SUCCESS);
}

TEST_F(SystemMutex, ResetGivesUpTheProcesssMutexes) {
    CreateMutexW(nullptr, TRUE, L"Keza");
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    device::ResetSystem(profile);
    EXPECT_EQ(ErrorInChild(root), ERROR_SUCCESS);
    CreateMutexW(nullptr, TRUE, L"Keza");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(SystemMutex, UnusualNamesStayInsideTheRoot) {
    const std::wstring names[] = {L"../../escape", L"けざ", std::wstring(400, L'n')};
    for (const std::wstring& name : names) {
        HANDLE first = CreateMutexW(nullptr, TRUE, name.c_str());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
        CreateMutexW(nullptr, TRUE, name.c_str());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << name.substr(0, 20);
    }
    // One lock file each, all of them directly in the device's own folder (beside the
    // root's own lock).
    int locks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/.device")) {
        if (entry.is_directory() || entry.path().filename() == "root.lock") continue;
        EXPECT_EQ(entry.path().filename().string().rfind("mutex-", 0), 0u) << entry.path();
        ++locks;
    }
    EXPECT_EQ(locks, 3);
}

TEST_F(SystemMutex, CloseHandleRefusesWhatItDoesNotKnow) {
    HANDLE unnamed = CreateMutexW(nullptr, FALSE, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(CloseHandle(unnamed));
    EXPECT_FALSE(CloseHandle(unnamed));
    int notAHandle = 0;
    EXPECT_FALSE(CloseHandle(&notAHandle));
    EXPECT_FALSE(CloseHandle(nullptr));
}

}  // namespace
