// Starting the help page's browser: every call is recorded; on a real-time device
// the page's host path goes to $BROWSER or else xdg-open as one argument, never
// through a shell; a headless device, KEZA_NO_BROWSER, an unknown program or a page
// outside the root start nothing, and a browser that cannot start fails the call.
// Stand-in browsers (xdg-open on PATH, a script in $BROWSER) write what they were given.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/system/root.h"
#include "platform/system/system.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/case_names.h"
#include "tests/support/read_file.h"

namespace {

// Runs the help-page start against shell scripts that stand in for browsers. The fixture puts its
// own tools folder first on PATH, so a search for a browser finds a script there before an
// installed program. A test starts a page with OpenPage, then StartedWith polls for the marker
// file a script leaves; the call's result, the last error and device::Processes() show the rest.
// The environment belongs to the whole process, so SetUp saves three variables before changing
// them and TearDown puts them back.
class SystemProcess : public device_test::DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        tools = device_test::MakeTempFolder();
        marker = tools + "/started";
        // Both scripts have the marker's path written into them, so tools and marker must be set
        // before this point.
        WriteStandIn("xdg-open");
        WriteStandIn("browser");
        SaveVariable("PATH", savedPath, hadPath);
        SaveVariable("KEZA_NO_BROWSER", savedNoBrowser, hadNoBrowser);
        SaveVariable("BROWSER", savedBrowser, hadBrowser);
        // The system folders stay on PATH because the scripts run mv, which is looked up there.
        setenv("PATH", (tools + ":/usr/bin:/bin").c_str(), 1);
        unsetenv("KEZA_NO_BROWSER");
        unsetenv("BROWSER");
    }
    void TearDown() override {
        RestoreVariable("PATH", savedPath, hadPath);
        RestoreVariable("KEZA_NO_BROWSER", savedNoBrowser, hadNoBrowser);
        RestoreVariable("BROWSER", savedBrowser, hadBrowser);
        // With an error code, a failed removal does not throw, so the base class still gets its
        // TearDown.
        std::error_code error;
        std::filesystem::remove_all(tools, error);
        DeviceRootTest::TearDown();
    }

    // A script in the tools folder that writes its name, its argument count and each
    // argument on a line of its own into the marker file, in one step.
    void WriteStandIn(const std::string& name) {
        const std::string path = tools + "/" + name;
        std::ofstream script(path);
        // The text goes to a ".new" file that mv then renames within the same folder, so a test
        // that sees the marker never reads it half written. Called with the single argument /p,
        // xdg-open leaves "xdg-open\n1\n/p\n".
        script << "#!/bin/sh\n{ printf '%s\\n' '" << name
               << "' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << marker
               << ".new'\nmv '" << marker << ".new' '" << marker << "'\n";
        script.close();
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    // The had flag tells an unset variable from an empty one, so RestoreVariable can unset it
    // again instead of leaving it set to "". The value is copied because a later setenv may
    // invalidate the pointer from getenv.
    static void SaveVariable(const char* name, std::string& value, bool& had) {
        const char* current = getenv(name);
        had = current != nullptr;
        value = had ? current : "";
    }
    static void RestoreVariable(const char* name, const std::string& value, bool had) {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
    }

    BOOL OpenPage(const wchar_t* application, const std::wstring& page, PROCESS_INFORMATION& info) {
        // CreateProcessW takes a writable command line, so the constant page name is copied first.
        std::wstring commandLine = page;
        STARTUPINFOW startup{};
        startup.cb = 68;  // the handheld's record size, a version mark only
        // Cleared before the call, so the tests of a failing start can check that hProcess is
        // still null.
        info = PROCESS_INFORMATION{};
        return CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info);
    }

    // What the stand-in browser was given, once it has run; empty when it never ran.
    std::string StartedWith(std::chrono::milliseconds patience) {
        auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return test_support::ReadFile(marker);
    }

    std::string tools;
    std::string marker;
    std::string savedPath, savedNoBrowser, savedBrowser;
    bool hadPath = false, hadNoBrowser = false, hadBrowser = false;
};

TEST_F(SystemProcess, HeadlessDeviceRecordsTheHelpPageAndStartsNothing) {
    PROCESS_INFORMATION info;
    ASSERT_TRUE(OpenPage(L"iexplore.exe", L"\\Program Files\\Keza\\KezaEn.htm", info));
    ASSERT_EQ(device::Processes().size(), 1u);
    EXPECT_EQ(device::Processes()[0].application, L"iexplore.exe");
    EXPECT_EQ(device::Processes()[0].commandLine, L"\\Program Files\\Keza\\KezaEn.htm");
    ASSERT_NE(info.hProcess, nullptr);
    ASSERT_NE(info.hThread, nullptr);
    // The two handles are separate and each is closed once; a second close of hProcess is refused.
    EXPECT_NE(info.hProcess, info.hThread);
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_FALSE(CloseHandle(info.hProcess));

    ASSERT_TRUE(OpenPage(L"iexplore.exe", L"\\Program Files\\Keza\\Keza.htm", info));
    EXPECT_EQ(device::Processes().size(), 2u) << "each start is recorded";
    EXPECT_EQ(StartedWith(std::chrono::milliseconds(300)), "");
}

TEST_F(SystemProcess, RealTimeDevicePassesTheHostPathAsOneArgument) {
    device::Profile desktop;
    desktop.realTime = true;
    ResetWith(desktop);
    // A shell would split this name at the semicolon and run touch, leaving a file "x" in the
    // working directory, which is checked below. The page itself is never created: the start needs
    // only a path that maps below the root.
    const std::wstring page = L"\\Program Files\\Keza\\a;b $(touch x) 'c'.htm";
    PROCESS_INFORMATION info;
    // The capitals differ from the other tests' "iexplore.exe": the program name is matched
    // whatever its case.
    ASSERT_TRUE(OpenPage(L"IExplore.exe", page, info));
    std::string host;
    ASSERT_TRUE(device::HostPath(page, host));
    EXPECT_EQ(StartedWith(std::chrono::seconds(10)), "xdg-open\n1\n" + host + "\n");
    EXPECT_FALSE(std::filesystem::exists("x"));
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

struct BrowserCase {
    const char* browser;            // $BROWSER, with TOOLS for the stand-ins' folder
    std::vector<std::string> given;  // the stand-in's name and arguments, PAGE for the host path
};

class SystemBrowser : public SystemProcess, public ::testing::WithParamInterface<BrowserCase> {};

// The root itself holds blanks, quotes and shell syntax: the host path still arrives
// whole, as one argument, and nothing in it is run.
TEST_P(SystemBrowser, BrowserVariableNamesTheProgramAndItsArguments) {
    const std::string awkwardRoot = root + "/my device; $(touch pwned) 'x' \"y\" & `z` *";
    device::Profile desktop;
    desktop.realTime = true;
    desktop.root = awkwardRoot;
    profile = desktop;
    device::ResetSystem(profile);
    std::string browser = GetParam().browser;
    // Searching from the start each time ends only because the tools path does not itself contain
    // "TOOLS".
    for (size_t at = browser.find("TOOLS"); at != std::string::npos; at = browser.find("TOOLS")) {
        browser.replace(at, 5, tools);
    }
    setenv("BROWSER", browser.c_str(), 1);

    const std::wstring page = L"\\Program Files\\Keza\\KezaEn.htm";
    PROCESS_INFORMATION info;
    ASSERT_TRUE(OpenPage(L"iexplore.exe", page, info));
    std::string host;
    ASSERT_TRUE(device::HostPath(page, host));
    // Makes sure the awkward root really is part of the path the browser receives; otherwise the
    // test would prove nothing about quoting.
    ASSERT_EQ(host.rfind(awkwardRoot, 0), 0u);

    // The first entry is the script's own name, so it is left out of the count: {"browser",
    // "--new-window", "PAGE"} gives "browser\n2\n--new-window\n", then the host path on its own
    // line.
    std::string expected = GetParam().given[0] + "\n" + std::to_string(GetParam().given.size() - 1) + "\n";
    for (size_t i = 1; i < GetParam().given.size(); ++i) {
        std::string argument = GetParam().given[i];
        // The search goes on behind the inserted host path, so a "PAGE" inside that path would not
        // be replaced again.
        for (size_t at = argument.find("PAGE"); at != std::string::npos; at = argument.find("PAGE", at + host.size())) {
            argument.replace(at, 4, host);
        }
        expected += argument + "\n";
    }
    EXPECT_EQ(StartedWith(std::chrono::seconds(10)), expected);
    EXPECT_FALSE(std::filesystem::exists(root + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

// In these cases the first entry of the colon-separated list that is not blank is used, and a bare
// name is found through PATH. Blanks separate arguments, %s takes the page and %% becomes %.
// Without a %s the page is added as the last argument, and an empty variable counts as unset.
INSTANTIATE_TEST_SUITE_P(
    Entries, SystemBrowser,
    ::testing::Values(BrowserCase{"TOOLS/browser", {"browser", "PAGE"}},
                      BrowserCase{"browser", {"browser", "PAGE"}},
                      BrowserCase{"TOOLS/browser:TOOLS/xdg-open", {"browser", "PAGE"}},
                      BrowserCase{":  :TOOLS/browser", {"browser", "PAGE"}},
                      BrowserCase{"  TOOLS/browser   --new-window ", {"browser", "--new-window", "PAGE"}},
                      BrowserCase{"TOOLS/browser --url=%s 100%%", {"browser", "--url=PAGE", "100%"}},
                      BrowserCase{"", {"xdg-open", "PAGE"}}),
    [](const auto& info) { return test_support::NumberedCaseName(info.index, info.param.browser); });

TEST_F(SystemProcess, BrowserThatCannotStartFailsTheCall) {
    device::Profile desktop;
    desktop.realTime = true;
    ResetWith(desktop);
    setenv("BROWSER", (tools + "/missing-browser").c_str(), 1);
    PROCESS_INFORMATION info;
    // Cleared so that the error read below must come from this call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(OpenPage(L"iexplore.exe", L"\\Program Files\\Keza\\Keza.htm", info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(info.hProcess, nullptr);
    EXPECT_EQ(device::Processes().size(), 1u) << "the attempt is recorded all the same";
    // The xdg-open script is on PATH, so a fallback would have left a marker.
    EXPECT_EQ(StartedWith(std::chrono::milliseconds(300)), "") << "no fallback to xdg-open";
}

// Unlike a browser that cannot start, this counts as success: the call returns true and is
// recorded, but no script runs.
TEST_F(SystemProcess, NoBrowserVariableKeepsTheBrowserClosed) {
    device::Profile desktop;
    desktop.realTime = true;
    ResetWith(desktop);
    setenv("KEZA_NO_BROWSER", "1", 1);
    PROCESS_INFORMATION info;
    EXPECT_TRUE(OpenPage(L"iexplore.exe", L"\\Program Files\\Keza\\Keza.htm", info));
    EXPECT_EQ(StartedWith(std::chrono::milliseconds(300)), "");
    EXPECT_EQ(device::Processes().size(), 1u);
}

TEST_F(SystemProcess, UnknownProgramOrPageOutsideTheRootFails) {
    device::Profile desktop;
    desktop.realTime = true;
    ResetWith(desktop);
    struct Case {
        const wchar_t* application;
        const wchar_t* page;
    } cases[] = {
        {L"notepad.exe", L"\\Program Files\\Keza\\Keza.htm"},
        {nullptr, L"\\Program Files\\Keza\\Keza.htm"},
        {L"iexplore.exe", L"\\..\\..\\etc\\passwd"},
        {L"iexplore.exe", L"Keza.htm"},
    };
    // Each refused call is still recorded, which gives four entries after the loop; the null
    // application is kept as an empty string. The third page climbs out of the root and the fourth
    // lacks the leading backslash of a device path.
    for (const Case& c : cases) {
        PROCESS_INFORMATION info;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(OpenPage(c.application, c.page, info)) << c.page;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_EQ(info.hProcess, nullptr);
    }
    EXPECT_EQ(device::Processes().size(), 4u);
    EXPECT_EQ(device::Processes()[0].application, L"notepad.exe");
    EXPECT_EQ(device::Processes()[1].application, L"");
    EXPECT_EQ(StartedWith(std::chrono::milliseconds(300)), "");
}

}  // namespace
