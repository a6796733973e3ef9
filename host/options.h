// The host program's command line: the device's options (screen, zoom, root, locale),
// the headless run's script, --help and --version. Each refusal is one line on standard error naming
// the option, its quoted bytes outside printable ASCII as \xNN, then the usage.
#pragma once

#include <string>

#include "platform/control.h"

namespace host {

struct HostOptions {
    device::Profile profile;
    bool headless = false;
    std::string script;
    bool help = false;
    bool version = false;
    bool screenGiven = false;
    int zoom = 0;  // 0: not given
};

// 0 when every option was taken, else the status to end with (the refusal said).
int ReadOptions(int argc, char** argv, HostOptions& options);
// Says why the command line cannot run, then the usage; the status to end with.
int RefuseCommandLine(const std::string& message);
// The usage and the options' help, on standard output.
void PrintHelp();

}  // namespace host
