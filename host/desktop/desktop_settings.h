// The desktop window's own settings, kept between runs apart from the game's files:
// the screen profile and the zoom, in $XDG_CONFIG_HOME/keza/desktop.conf (or
// ~/.config/keza/desktop.conf). The file holds "key=value" lines ("screen=WxH",
// "zoom=N"); "#" starts a comment; unknown keys and bad values are ignored.
#pragma once

#include <string>

namespace host {

constexpr int kMaxZoom = 16;

struct DesktopSettings {
    int width = 0;  // 0 x 0: no screen profile kept
    int height = 0;
    int zoom = 0;  // 0: none kept
};

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME names a folder.
std::string DesktopSettingsPath();
// What the file holds; a missing, unreadable or malformed file gives what it could read.
DesktopSettings ReadDesktopSettings(const std::string& path);
// Writes the settings in place of the file at once (a new file renamed over it), making
// its folder when needed. False with the reason in error when it could not.
bool WriteDesktopSettings(const std::string& path, const DesktopSettings& settings, std::string& error);

}  // namespace host
