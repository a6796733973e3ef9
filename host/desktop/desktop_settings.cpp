// Reading and writing the desktop window's settings file. A file larger than any the
// program writes is not read; it is replaced at the next save.
#include "host/desktop/desktop_settings.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/values.h"
#include "platform/system/root.h"

namespace host {

namespace {

constexpr std::uintmax_t kMaxFileSize = 4096;
constexpr char kFileName[] = "desktop.conf";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void TakeLine(const std::string& line, DesktopSettings& settings) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return;
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (key == "screen") {
        int width = 0;
        int height = 0;
        if (ParseScreen(value, width, height)) {
            settings.width = width;
            settings.height = height;
        }
    } else if (key == "zoom") {
        long long zoom = 0;
        if (ParseNumber(value, 1, kMaxZoom, zoom)) settings.zoom = static_cast<int>(zoom);
    }
}

}  // namespace

std::string DesktopSettingsPath() {
    // Relative values are not taken, as the XDG base directory rules ask.
    const char* config = getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/keza/" + kFileName;
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/keza/" + kFileName;
    return std::string();
}

DesktopSettings ReadDesktopSettings(const std::string& path) {
    DesktopSettings settings;
    std::error_code failed;
    if (path.empty() || !std::filesystem::is_regular_file(path, failed)) return settings;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed || size > kMaxFileSize) return settings;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] == '#') continue;
        TakeLine(line, settings);
    }
    return settings;
}

bool WriteDesktopSettings(const std::string& path, const DesktopSettings& settings, std::string& error) {
    if (path.empty()) {
        error = "no folder for it (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    const std::filesystem::path target(path);
    std::error_code failed;
    std::filesystem::create_directories(target.parent_path(), failed);
    if (failed) {
        error = failed.message();
        return false;
    }
    std::ostringstream text;
    text << "# Keza's desktop window, written when the window closes.\n";
    if (settings.width > 0 && settings.height > 0) text << "screen=" << settings.width << "x" << settings.height << "\n";
    if (settings.zoom > 0) text << "zoom=" << settings.zoom << "\n";

    // Written beside the old file under a name of its own, flushed and renamed over it:
    // a reader sees the old file or the new one, never a part of either, even after a crash.
    return device::ReplaceHostFile(path, text.str(), error);
}

}  // namespace host
