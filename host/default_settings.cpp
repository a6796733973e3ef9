// The first settings file the web page's host leaves beside the program, reached beneath
// the root by descriptor: the settings path's folder is opened once and the file is
// looked for and written relative to it, so a symlink swapped in meanwhile leads nowhere.
#include "host/default_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/program_folder.h"
#include "platform/base_control.h"
#include "platform/system/root.h"

namespace host {

// Lines 1 to 3: keypadShown 0, keepAwake 1, colourScheme 0; lines 4 to 10 empty.
const char kDefaultSettings[] = "0\n1\n0\n\n\n\n\n\n\n\n";

namespace {

constexpr wchar_t kSettingsExtension[] = L".txt";  // in place of the module's ".exe"

bool Refuse(const std::string& what) {
    std::fprintf(stderr, "keza: the settings file was not put in %s: %s\n", kProgramFolderText, what.c_str());
    return false;
}

}  // namespace

bool InstallDefaultSettings() {
    if (!device::RootHeld()) return false;
    const std::wstring path = std::wstring(kProgramFolder) + L"\\" +
                              device::FromUtf8(device::CurrentProfile().exeName) + kSettingsExtension;
    device::Entry entry;
    if (!device::FindEntry(path, entry)) {
        return Refuse(errno == ELOOP || errno == ENOTDIR ? "the folder leads out of the device root"
                                                         : std::strerror(errno));
    }
    // The player's own file, or whatever holds its name, is theirs: never replaced.
    if (entry.exists) return true;
    std::string error;
    if (!device::ReplaceFileAt(entry.folder.Get(), entry.name, kDefaultSettings, error)) return Refuse(error);
    return true;
}

}  // namespace host
