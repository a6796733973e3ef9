// Shared set-up for the desktop host's tests: SDL's dummy video driver (a window
// without a display, asked for by name), a device root and settings file of the
// test's own, and the window tests' recording program and handlers.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>

#include "host/desktop/desktop_host.h"
#include "tests/platform/window_fixture.h"

namespace desktop_test {

struct Outcome {
    int status = -1;
    std::string errors;  // everything written on standard error during the run

    // The host's own lines of errors. The libraries under it may add diagnostics of
    // their own, such as fontconfig's on a machine whose font caches it cannot write.
    std::string HostMessages() const {
        std::istringstream lines(errors);
        std::string line;
        std::string own;
        while (std::getline(lines, line)) {
            if (line.rfind("keza:", 0) == 0) own += line + "\n";
        }
        return own;
    }
};

class DesktopTest : public window_test::WindowTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowTest::SetUp();
        options.settingsPath = root + "/config/keza/desktop.conf";
    }

    Outcome Run(const device::Program& program) {
        testing::internal::CaptureStderr();
        Outcome outcome;
        outcome.status = host::RunDesktop(profile, options, program);
        outcome.errors = testing::internal::GetCapturedStderr();
        return outcome;
    }

    // Puts an event in the window's queue, as the desktop would; any thread may.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void PushClose() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        Push(event);
    }

    host::DesktopOptions options;
};

}  // namespace desktop_test
