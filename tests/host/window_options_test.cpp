// The keza executable's window options: --help lists every host option and the
// window's settings file; a headless run never reads that file; the desktop window
// starts on the kept screen profile unless --screen is given, and keeps what it ran
// with when it is closed (SDL's dummy driver, closed by SIGTERM as the desktop's
// session end would).
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "host/desktop/desktop_settings.h"
#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;
using host_test::ReadFile;

class WindowOptions : public HostTest {
protected:
    std::string Config() const { return (folder / "config").string(); }
    void KeepSettings(const std::string& text) {
        std::filesystem::create_directories(folder / "config/keza");
        std::ofstream(folder / "config/keza/desktop.conf", std::ios::binary) << text;
    }
    host::DesktopSettings Kept() const {
        return host::ReadDesktopSettings((folder / "config/keza/desktop.conf").string());
    }

    // The window on the dummy driver, closed once its program has made its window.
    int RunWindowUntilClosed(std::vector<std::string> arguments) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("XDG_CONFIG_HOME", Config().c_str(), 1);
            freopen("/dev/null", "w", stdout);
            freopen((folder / "stderr.txt").c_str(), "w", stderr);
            arguments.insert(arguments.begin(), host_test::KezaBinary());
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Its window file appears once the game has created its window.
        const std::filesystem::path published = std::filesystem::path(root) / ".device/windows" / std::to_string(pid);
        for (int i = 0; i < 1000 && !std::filesystem::exists(published); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(std::filesystem::exists(published));
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(WindowOptions, HelpListsEveryHostOption) {
    FILE* output = popen((Quote(host_test::KezaBinary()) + " --help").c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, output) != nullptr) text += buffer;
    EXPECT_EQ(pclose(output), 0);
    for (const char* word : {"--screen WxH", "--zoom N", "--root DIR", "--locale ja|en", "--headless --script FILE",
                             "--help", "480x640", "desktop.conf"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word << " in:\n" << text;
    }
}

TEST_F(WindowOptions, HeadlessRunsNeverReadTheWindowSettings) {
    KeepSettings("screen=480x640\nzoom=3\n");
    const std::string script = Script("probe.txt", {"start", "dump " + File("probe.json")});
    const host_test::RunResult result =
        Run({"XDG_CONFIG_HOME=" + Config(), host_test::KezaBinary(), "--headless", "--script", script, "--root", root},
            "env");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(Json("probe.json").at("device").at("screen"), nlohmann::json::parse("[240, 320]"));
    EXPECT_EQ(Kept().width, 480) << "and never write it";
}

TEST_F(WindowOptions, TheWindowStartsOnTheKeptScreenUnlessOneIsGiven) {
    KeepSettings("screen=480x640\nzoom=1\n");
    EXPECT_EQ(RunWindowUntilClosed({"--root", root}), 0) << ReadFile(folder / "stderr.txt");
    EXPECT_EQ(Kept().width, 480);
    EXPECT_EQ(Kept().height, 640);
    EXPECT_EQ(Kept().zoom, 1);

    EXPECT_EQ(RunWindowUntilClosed({"--root", root, "--screen", "320x240", "--zoom", "2"}), 0)
        << ReadFile(folder / "stderr.txt");
    EXPECT_EQ(Kept().width, 320);
    EXPECT_EQ(Kept().height, 240);
    EXPECT_EQ(Kept().zoom, 2);
}

}  // namespace
