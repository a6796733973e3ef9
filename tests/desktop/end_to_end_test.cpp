// The installed program in a real window: installs into a staging folder (DESTDIR),
// starts an X server of its own (Xvfb), runs the installed keza there with a home,
// data and config folders of its own, and plays as a user does with xdotool: waits
// for the window, makes it larger, clicks an open cell and types a digit. The
// window's pixels are compared with the same device running headless in this
// process, pixel for pixel at the window's zoom, centred. While the game's clock
// sends its keep-awake mouse events the server's screen saver stays off and the
// pointer stays where the user left it. Closing the window (WM_DELETE_WINDOW, as a
// window manager's close button sends it) ends the program with 0; its device root
// was made at the first start and the window's settings were saved.
// Then the menu: F2 opens it, the arrows open the Color submenu and a click on Red
// turns the board red; Open with a name typed into the file dialog loads a game of
// one open cell, whose last digit ends it with "Good job!". With the clock stopped
// the screen saver may start again, and the game's own settings keep the scheme.
// Every step has a time limit; a failing comparison leaves the window's picture in
// the build folder (end_to_end_window.png). Four starts in a row deal four different
// first games.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/board_state.h"
#include "host/desktop/desktop_settings.h"
#include "host/desktop/screen_view.h"
#include "host/start.h"
#include "platform/control.h"
#include "platform/shell/shell_state.h"
#include "resources/resource.h"
#include "tests/desktop/x_client.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/clean_start.h"
#include "tests/support/read_file.h"
#include "ui/layout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using keza::board;

// The installed program, in the build's bin folder under the prefix /usr (a Debian
// package's build puts it in games/).
constexpr const char* kInstalledKeza = "usr/" KEZA_INSTALL_BINDIR "/keza";
constexpr int kZoom = 2;
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kLargeWidth = 760;  // fits the screen three times, with 20 pixels to spare
constexpr int kLargeHeight = 1000;
constexpr int kLargeZoom = 3;
constexpr int kColourItem = 9;  // Color is the ninth item of the menu
constexpr COLORREF kRedBackground = 0x00C0C0FF;

// A game whose one open cell is (5, 5), where the cursor stands after a load; its
// answer there is 5.
constexpr const char* kOneOpenCell =
    "534678912\n672195348\n198342567\n859761423\n426803791\n713924856\n961537284\n287419635\n345286179\n";

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

// A child process: argv run with the environment given, output to log.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& log, int keepOpen = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepOpen) close(fd);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    execvpe(args[0], args.data(), env.data());
    _exit(127);
}

// Waits up to the limit for the child to end; its exit status, or -1 when it has not
// ended (or was killed by a signal).
int Reap(pid_t& pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            pid = -1;
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        if (done < 0 || std::chrono::steady_clock::now() > until) return -1;
        std::this_thread::sleep_for(10ms);
    }
}

using test_support::ReadFile;

void Kill(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

using x_client::Picture;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder = device_test::MakeTempFolder();
        ASSERT_FALSE(folder.empty());
        Install();
        StartServer();
    }

    void TearDown() override {
        Kill(game);
        xServer.Close();
        Kill(server);
        device::Stop();
        std::error_code error;
        fs::remove_all(folder, error);
    }

    // cmake --install of the build into a staging folder, as a package build does; the
    // installed tool prints a sheet with the module installed beside it.
    void Install() {
        stage = fs::path(folder) / "stage";
        std::vector<std::string> environment = Environment();
        environment.push_back("DESTDIR=" + stage.string());
        pid_t install = Spawn({"timeout", "120", KEZA_CMAKE_COMMAND, "--install", KEZA_BINARY_DIR, "--prefix", "/usr"},
                              environment, folder + "/install.log");
        ASSERT_EQ(Reap(install, 130s), 0) << ReadFile(folder + "/install.log");
        const std::string desktopEntry = "usr/share/applications/" KEZA_APP_ID ".desktop";
        const std::string metadata = "usr/share/metainfo/" KEZA_APP_ID ".metainfo.xml";
        for (const std::string& file : {std::string(kInstalledKeza), std::string(kInstalledKeza) + "-puzzles", desktopEntry,
                                        metadata, std::string("usr/share/icons/hicolor/48x48/apps/keza.png"),
                                        std::string("usr/share/man/man6/keza.6"),
                                        std::string("usr/share/man/man6/keza-puzzles.6"),
                                        std::string("usr/" KEZA_PRINT_MODULE_DIR "/keza-print.so")}) {
            EXPECT_TRUE(fs::exists(stage / file)) << file;
        }
        // The installed tool finds its printing module where the install put it.
        pid_t print = Spawn({"timeout", "60", (stage / kInstalledKeza).string() + "-puzzles", "print", "--count", "1",
                             "--seed", "1", "--jobs", "1", "--output", folder + "/sheet.pdf"},
                            Environment(), folder + "/print.log");
        EXPECT_EQ(Reap(print, 70s), 0) << ReadFile(folder + "/print.log");
        EXPECT_TRUE(fs::exists(folder + "/sheet.pdf"));
        pid_t validate = Spawn({"timeout", "30", "desktop-file-validate", (stage / desktopEntry).string()},
                               Environment(), folder + "/validate.log");
        EXPECT_EQ(Reap(validate, 40s), 0) << ReadFile(folder + "/validate.log");
    }

    // An X server of its own; it picks a free display number and reports it.
    void StartServer() {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        server = Spawn({"Xvfb", "-displayfd", std::to_string(report[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp"},
                       Environment(), folder + "/xvfb.log", report[1]);
        close(report[1]);
        std::string number;
        pollfd wait{report[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 20000) > 0 && read(report[0], &c, 1) == 1 && c != '\n') number += c;
        close(report[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb gave no display: " << ReadFile(folder + "/xvfb.log");
        displayName = ":" + number;
        ASSERT_TRUE(xServer.Open(displayName)) << displayName;
    }

    // This process's environment without the desktop's own display and video driver.
    static std::vector<std::string> Environment() {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            bool dropped = false;
            for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "HOME=", "XDG_DATA_HOME=",
                                     "XDG_CONFIG_HOME=", "LANG=", "LC_ALL=", "LC_MESSAGES="}) {
                dropped = dropped || text.rfind(name, 0) == 0;
            }
            if (!dropped) environment.push_back(text);
        }
        return environment;
    }

    std::vector<std::string> GameEnvironment() const {
        std::vector<std::string> environment;
        // In a sanitized build the game still stops on any memory error, but not on
        // leaks: the desktop's own libraries that SDL loads at run time (X11, D-Bus)
        // leave allocations that cannot be told apart once unloaded. The game's own
        // code is leak-checked by the suites that run it in process.
        for (const std::string& entry : Environment()) {
            if (entry.rfind("ASAN_OPTIONS=", 0) != 0) environment.push_back(entry);
        }
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        for (const std::string& entry : {"DISPLAY=" + displayName, "HOME=" + folder + "/home",
                                         "XDG_DATA_HOME=" + folder + "/data", "XDG_CONFIG_HOME=" + folder + "/config",
                                         std::string("LANG=C.UTF-8"), std::string("KEZA_NO_BROWSER=1")}) {
            environment.push_back(entry);
        }
        return environment;
    }

    // An xdotool command against this test's server; its output.
    std::string Xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"timeout", "20", "xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = Environment();
        environment.push_back("DISPLAY=" + displayName);
        const std::string log = folder + "/xdotool.log";
        pid_t tool = Spawn(argv, environment, log);
        const int status = Reap(tool, 30s);
        EXPECT_EQ(status, 0) << "xdotool " << arguments.front() << ": " << ReadFile(log);
        return ReadFile(log);
    }

    // The same device without a window, in this process: the layout, and what the
    // screen shows after the same input.
    void StartReference() {
        device::Profile profile;
        profile.width = kWidth;
        profile.height = kHeight;
        profile.root = folder + "/reference";
        WriteFile(fs::path(profile.root) / "My Documents" / "one.kez", kOneOpenCell);
        ASSERT_TRUE(test_support::StartCleanDevice(profile));
        device::Start(host::RunGame);
        ASSERT_FALSE(device::Exited());
    }

    Picture Screenshot() { return xServer.Grab(window); }

    // Where device pixel (0, 0) lies in the window, and the zoom: the largest whole
    // factor that fits, centred.
    struct Placement {
        int zoom;
        int left;
        int top;
    };
    static Placement Place(const Picture& picture) {
        const int zoom = host::FittingZoom(picture.width, picture.height, kWidth, kHeight);
        return {zoom, (picture.width - kWidth * zoom) / 2, (picture.height - kHeight * zoom) / 2};
    }

    // The window shows the reference screen's pixels in the area (screen coordinates):
    // every one as a zoom x zoom square of its colour. The count of those that differ.
    int Differences(const Picture& picture, RECT area) {
        if (picture.pixels.empty()) return -1;
        const Placement at = Place(picture);
        int differ = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF expected = device::ScreenPixel(x, y);
                for (int d = 0; d < at.zoom * at.zoom; ++d) {
                    differ += picture.At(at.left + x * at.zoom + d % at.zoom, at.top + y * at.zoom + d / at.zoom) !=
                              expected;
                }
            }
        }
        return differ;
    }

    // Waits until the window shows the reference's pixels in the area; on failure its
    // picture is kept for a look.
    bool Shows(RECT area, std::chrono::milliseconds limit = 10s) {
        Picture last;
        const bool shown = Eventually(
            [&] {
                last = Screenshot();
                return Differences(last, area) == 0;
            },
            limit);
        if (!shown) KeepPicture(last);
        return shown;
    }

    // The area of the reference's open message box: the rows and columns that hold
    // its caption's colour, down to the box's foot (the caption is its top).
    static RECT BoxArea() {
        constexpr COLORREF kCaption = RGB(0, 48, 128);
        RECT area{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (device::ScreenPixel(x, y) != kCaption) continue;
                area = {std::min<LONG>(area.left, x), std::min<LONG>(area.top, y), std::max<LONG>(area.right, x + 1),
                        std::max<LONG>(area.bottom, y + 1)};
            }
        }
        if (area.right <= area.left) return {0, 0, 0, 0};
        area.bottom = std::min<LONG>(kHeight, area.bottom + 40);
        return area;
    }

    static void KeepPicture(const Picture& picture) {
        if (picture.pixels.empty()) return;
        std::vector<Uint32> argb;
        for (COLORREF c : picture.pixels) argb.push_back(0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), picture.width, picture.height, 32,
                                                                  picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        IMG_SavePNG(surface, (std::string(KEZA_BINARY_DIR) + "/end_to_end_window.png").c_str());
        SDL_FreeSurface(surface);
    }

    // Screen rectangle of cell (x, y), its grid lines included.
    static RECT CellArea(int x, int y) {
        const int size = board.cellSize;
        const int left = board.boardLeft + (x - 1) * size;
        const int top = device::BarHeight() + board.boardTop + (y - 1) * size;
        return {left, top, left + size + 1, top + size + 1};
    }

    // A cell that is open in the window's game and in the reference's, not under the
    // cursor: its glyph square shows what the reference's open cell shows.
    bool FindOpenCell(int& cellX, int& cellY) {
        const Picture picture = Screenshot();
        const int side = keza::DigitSize();
        for (int y = 1; y <= 9; ++y) {
            for (int x = 1; x <= 9; ++x) {
                if (board.givens[x][y] != 0 || (board.cursor.x == x && board.cursor.y == y)) continue;
                const POINT glyph = keza::DigitOrigin(x, y);
                const int top = device::BarHeight() + glyph.y;
                if (Differences(picture, {glyph.x, top, glyph.x + side, top + side}) == 0) {
                    cellX = x;
                    cellY = y;
                    return true;
                }
            }
        }
        return false;
    }

    // The window's position of a screen point (the middle of its zoomed pixel).
    POINT WindowPoint(int x, int y) {
        const Placement at = Place(Screenshot());
        return {at.left + x * at.zoom + at.zoom / 2, at.top + y * at.zoom + at.zoom / 2};
    }

    std::string folder;
    fs::path stage;
    pid_t server = -1;
    pid_t game = -1;
    std::string displayName;
    x_client::Connection xServer;
    unsigned long window = 0;
};

TEST_F(EndToEnd, InstalledProgramPlaysInARealWindow) {
    StartReference();
    const std::string log = folder + "/keza.log";
    game = Spawn({"timeout", "120", (stage / kInstalledKeza).string(), "--zoom", std::to_string(kZoom)},
                 GameEnvironment(), log);

    // The window appears and shows the device: the navigation bar and an open cell's
    // glyph square as the reference draws them, at the zoom asked for.
    const std::string found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Keza$"});
    window = std::strtoul(found.c_str(), nullptr, 10);
    ASSERT_NE(window, 0u) << found << ReadFile(log);
    ASSERT_TRUE(Shows({0, 0, kWidth, device::BarHeight()})) << ReadFile(log);
    xServer.SetScreenSaverTimeout(1);
    const Picture first = Screenshot();
    EXPECT_EQ(first.width, kWidth * kZoom);
    EXPECT_EQ(first.height, kHeight * kZoom);

    // The user makes the window larger: the screen is drawn at the largest whole
    // factor that fits, 3, centred in it, and the clicks below land through it.
    const std::string id = std::to_string(window);
    Xdotool({"windowmove", id, "0", "0"});
    Xdotool({"windowsize", id, std::to_string(kLargeWidth), std::to_string(kLargeHeight)});
    ASSERT_TRUE(Eventually([&] { return Screenshot().width == kLargeWidth; }, 10s));
    ASSERT_TRUE(Shows({0, 0, kWidth, device::BarHeight()})) << "at zoom 3, 20 pixels in from each side";
    EXPECT_EQ(Place(Screenshot()).zoom, kLargeZoom);

    // A click on an open cell and a digit typed: the cell shows the digit's glyph and
    // the cursor frame exactly as the reference does after the same tap and key.
    int x = 0;
    int y = 0;
    ASSERT_TRUE(FindOpenCell(x, y)) << "no cell is open in both games";
    const RECT cell = CellArea(x, y);
    const int middleX = (cell.left + cell.right) / 2;
    const int middleY = (cell.top + cell.bottom) / 2;
    const POINT click = WindowPoint(middleX, middleY);
    Xdotool({"mousemove", "--window", id, std::to_string(click.x), std::to_string(click.y), "click", "1"});
    Xdotool({"key", "5"});
    device::Tap(middleX, middleY);
    device::Key('5', device::KeyData('5'));
    ASSERT_EQ(board.cells[x][y], 5) << "the reference took the digit";
    EXPECT_TRUE(Shows(cell)) << "cell " << x << "," << y << " shows the 5 as the reference does";

    // The game's clock ticks send keep-awake mouse events: the server's screen saver,
    // due after a second without input, stays off, and the pointer stays put.
    const POINT before = xServer.Pointer();
    std::this_thread::sleep_for(2500ms);
    EXPECT_FALSE(xServer.ScreenBlanked());
    const POINT after = xServer.Pointer();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);

    // F2 opens the menu, the arrows open its Color submenu, and a click on Red turns
    // the board red, as the same keys and tap do on the reference.
    std::vector<std::string> toColour{"key", "--delay", "50", "F2"};
    for (int item = 1; item < kColourItem; ++item) toColour.push_back("Down");
    toColour.push_back("Right");
    Xdotool(toColour);
    device::Key(VK_F2, device::KeyData(VK_F2));
    for (int item = 1; item < kColourItem; ++item) device::Key(VK_DOWN, device::KeyData(VK_DOWN));
    device::Key(VK_RIGHT, device::KeyData(VK_RIGHT));
    const std::vector<device::MenuBox> menus = device::OpenMenuBoxes();
    ASSERT_EQ(menus.size(), 2u) << "the menu and its Color submenu are open";
    EXPECT_TRUE(Shows(menus[1].frame)) << "the window shows the Color submenu";
    const RECT red = menus[1].rows.at(1);
    const POINT redMiddle{(red.left + red.right) / 2, (red.top + red.bottom) / 2};
    const POINT redClick = WindowPoint(redMiddle.x, redMiddle.y);
    Xdotool({"mousemove", "--window", id, std::to_string(redClick.x), std::to_string(redClick.y), "click", "1"});
    device::Tap(redMiddle.x, redMiddle.y);
    ASSERT_EQ(board.colourScheme, 1) << "the reference chose Red";
    EXPECT_TRUE(Shows(cell)) << "the cell shows Red's colours";
    EXPECT_EQ(device::ScreenPixel(cell.left + 2, cell.top + 2), kRedBackground);

    // Open: the menu's fourth item, a name typed over the proposed one, Enter. The
    // game of one open cell is loaded with the cursor on it; its digit ends the game.
    WriteFile(folder + "/data/keza/device/My Documents/one.kez", kOneOpenCell);
    Xdotool({"key", "--delay", "50", "F2", "Down", "Down", "Down", "Return"});
    Xdotool({"key", "--delay", "20", "--repeat", "30", "BackSpace"});
    Xdotool({"type", "--delay", "30", "one"});
    Xdotool({"key", "Return"});
    device::QueueFileChoice(L"\\My Documents\\one.kez");
    device::Command(IDM_OPEN);
    ASSERT_EQ(board.givens[5][5], 0) << "the reference loaded the game";
    EXPECT_TRUE(Shows(CellArea(5, 5))) << "the loaded game's open cell under the cursor";
    Xdotool({"key", "5"});
    device::Key('5', device::KeyData('5'));
    ASSERT_TRUE(device::BoxWaiting()) << "the reference shows Good job!";
    ASSERT_EQ(device::Boxes().back().text, L"Good job!");
    const RECT box = BoxArea();
    ASSERT_GT(box.right, box.left);
    EXPECT_TRUE(Shows(box)) << "the window shows the Good job! box";
    Xdotool({"key", "Return"});
    device::QueueAnswer(IDOK);
    EXPECT_EQ(board.timerRunning, 0);

    // With the clock stopped no keep-awake events come, and the screen saver may
    // start again.
    EXPECT_TRUE(Eventually([&] { return xServer.ScreenBlanked(); }, 12s)) << "the screen saver starts again";

    // Closing the window ends the game by its own destruction, with 0.
    xServer.RequestClose(window);
    EXPECT_EQ(Reap(game, 15s), 0) << ReadFile(log);
    EXPECT_EQ(ReadFile(log), "") << "nothing on standard error or output";

    // The device root was made at the first start, at its default place.
    EXPECT_TRUE(fs::is_directory(folder + "/data/keza/device/Program Files/Keza"));
    EXPECT_TRUE(fs::is_directory(folder + "/data/keza/device/My Documents"));
    const host::DesktopSettings saved = host::ReadDesktopSettings(folder + "/config/keza/desktop.conf");
    EXPECT_EQ(saved.zoom, kLargeZoom) << "the zoom it was left at";
    EXPECT_EQ(saved.width, kWidth);
    EXPECT_EQ(saved.height, kHeight);
    // The game saved its own settings at the close: no pad, keep-awake on, Red.
    EXPECT_EQ(ReadFile(folder + "/data/keza/device/Program Files/Keza/keza.txt"), "0\n1\n1\n\n\n\n\n\n\n\n");
}

// The desktop's device has been on since the machine started, as a handheld has:
// the game's seed differs from one start to the next, and so does the first game.
TEST_F(EndToEnd, EachStartDealsAnotherFirstGame) {
    StartReference();  // for the board's place on the screen
    const RECT first = CellArea(1, 1);
    const RECT last = CellArea(9, 9);
    constexpr int kStarts = 4;
    std::vector<std::vector<COLORREF>> boards;
    for (int start = 0; start < kStarts; ++start) {
        const std::string log = folder + "/keza-" + std::to_string(start) + ".log";
        game = Spawn({"timeout", "60", (stage / "usr/bin/keza").string(), "--zoom", "1"}, GameEnvironment(), log);
        const std::string found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Keza$"});
        window = std::strtoul(found.c_str(), nullptr, 10);
        ASSERT_NE(window, 0u) << found << ReadFile(log);
        ASSERT_TRUE(Shows({0, 0, kWidth, device::BarHeight()})) << ReadFile(log);
        const Picture picture = Screenshot();
        const Placement at = Place(picture);
        std::vector<COLORREF> board;
        for (int y = first.top; y < last.bottom; ++y) {
            for (int x = first.left; x < last.right; ++x) board.push_back(picture.At(at.left + x, at.top + y));
        }
        boards.push_back(board);
        xServer.RequestClose(window);
        ASSERT_EQ(Reap(game, 15s), 0) << ReadFile(log);
    }
    for (int a = 0; a < kStarts; ++a) {
        for (int b = a + 1; b < kStarts; ++b) EXPECT_NE(boards[a], boards[b]) << "starts " << a << " and " << b;
    }
}

}  // namespace
