// The fuzz targets' device and game, and the board rules they check after each input.
#include "fuzz/fuzz_device.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "app/startup.h"
#include "board/board_state.h"
#include "platform/control.h"
#include "platform/device.h"
#include "platform/system/root.h"

namespace fuzz {

namespace {

int moduleToken;  // its address is the game's instance handle, as on the program thread

void RemoveRoot() {
    std::error_code error;
    if (!Root().empty()) std::filesystem::remove_all(Root(), error);
}

}  // namespace

const std::string& Root() {
    // Never destroyed: the handler that removes the folder at exit still reads it.
    static const std::string& root = *[] {
        // Headless devices never start a browser; this makes sure of it.
        setenv("KEZA_NO_BROWSER", "1", 1);
        // fuzz/run.sh names a folder of its own per target, emptied here: libFuzzer
        // may end without running exit handlers, which would leave temporary roots.
        if (const char* given = getenv("KEZA_FUZZ_ROOT"); given != nullptr && given[0] == '/') {
            std::error_code error;
            std::filesystem::remove_all(given, error);
            std::filesystem::create_directories(given, error);
            if (!std::filesystem::is_directory(given)) {
                std::fprintf(stderr, "keza-fuzz: cannot make the device root %s\n", given);
                std::abort();
            }
            return new std::string(given);
        }
        char pattern[] = "/tmp/keza-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::perror("keza-fuzz: cannot make the device root");
            std::abort();
        }
        std::atexit(RemoveRoot);
        return new std::string(pattern);
    }();
    return root;
}

void MakeDevice() {
    device::Profile profile;
    profile.root = Root();
    profile.ticks = 1000;
    profile.hasTime = true;
    profile.time = SYSTEMTIME{2024, 3, 4, 7, 9, 5, 3, 0};
    device::Reset(profile);
    keza::ResetBoardState();
}

void MakeGame() {
    MakeDevice();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&moduleToken);
    Check(keza::StartUp() == 0, "the module path fits");
    keza::board.scale = GetSystemMetrics(SM_CXSCREEN) < 480 ? 1 : 2;
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = keza::MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = keza::windowClassName;
    Check(RegisterClassW(&windowClass) != 0, "the window class registers");
    keza::board.instanceHandle = instance;
    HWND window = CreateWindowExW(0, keza::windowClassName, keza::windowTitle, WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                                  nullptr);
    Check(window != nullptr && keza::board.mainWindow == window, "the main window is made");
}

bool WriteDeviceFile(const wchar_t* devicePath, const uint8_t* data, size_t size) {
    std::string hostPath;
    if (!device::HostPath(devicePath, hostPath)) return false;
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.good();
}

void RemoveDeviceFile(const wchar_t* devicePath) {
    std::string hostPath;
    std::error_code error;
    if (device::HostPath(devicePath, hostPath)) std::filesystem::remove(hostPath, error);
}

void Check(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "keza-fuzz: broken: %s\n", rule);
    std::abort();
}

void CheckBoard() {
    const keza::BoardState& b = keza::board;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            Check(b.cells[x][y] >= 0 && b.cells[x][y] <= 9, "cells hold 0..9");
            Check(b.givens[x][y] >= 0 && b.givens[x][y] <= 9, "givens hold 0..9");
            Check(b.answer[x][y] >= 0 && b.answer[x][y] <= 9, "answer holds 0..9");
            for (int d = 1; d <= 9; ++d) {
                Check(b.notes[x][y][d] == 0 || b.notes[x][y][d] == 1, "notes are 0 or 1");
                Check(b.candidates[x][y][d] == 0 || b.candidates[x][y][d] == 1, "candidates are 0 or 1");
            }
        }
    }
    Check(b.cursor.x >= 1 && b.cursor.x <= 9 && b.cursor.y >= 1 && b.cursor.y <= 9, "the cursor is on the board");
}

}  // namespace fuzz
