// The device's file system: its root folder on the host, the mapping of device paths
// ("\My Documents\a.kez", backslashes, always from the root) to host paths, the
// module path and file attributes. A path that would leave the root, by ".." or by
// a symlink that points out of it, is refused and so looks like a missing file.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base_internal.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

// The longest host path the device hands to the host's file calls.
constexpr size_t kMaxHostPath = 4096;

const wchar_t kModuleFolder[] = L"\\Program Files\\Keza\\";
const char* const kRootFolders[] = {"Program Files/Keza", "My Documents", ".device/windows"};

std::string root;

std::string RealPath(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::string();
    std::string result(resolved);
    free(resolved);
    return result;
}

bool Inside(const std::string& path, const std::string& folder) {
    if (path == folder) return true;
    if (folder == "/") return true;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The device path's components with "." and empty ones left out and ".." taken back;
// false when ".." would climb above the root.
bool SplitDevicePath(const std::wstring& devicePath, std::vector<std::string>& parts) {
    std::wstring part;
    auto take = [&]() {
        if (part.empty() || part == L".") {
        } else if (part == L"..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(ToUtf8(part));
        }
        part.clear();
        return true;
    };
    for (wchar_t c : devicePath) {
        // The host would take a slash as a separator too, so it is one here.
        if (c == L'\\' || c == L'/') {
            if (!take()) return false;
        } else {
            part += c;
        }
    }
    return take();
}

std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/tmp";
}

}  // namespace

std::string DefaultRoot() {
    // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
    const char* data = getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/keza/device";
    return HomeFolder() + "/.local/share/keza/device";
}

void ResetPaths(const Profile& profile) {
    std::filesystem::path folder(profile.root.empty() ? DefaultRoot() : profile.root);
    std::error_code error;
    folder = std::filesystem::absolute(folder, error).lexically_normal();
    root = folder.string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    for (const char* below : kRootFolders) {
        std::filesystem::create_directories(folder / below, error);
    }
}

std::string Root() {
    if (root.empty()) return CurrentProfile().root.empty() ? DefaultRoot() : CurrentProfile().root;
    return root;
}

bool HostPath(const std::wstring& devicePath, std::string& hostPath) {
    if (devicePath.empty() || devicePath[0] != L'\\') return false;
    if (devicePath.find(L'\0') != std::wstring::npos) return false;
    std::vector<std::string> parts;
    if (!SplitDevicePath(devicePath, parts)) return false;

    const std::string base = Root();
    std::string full = base;
    for (const std::string& part : parts) full += "/" + part;
    if (full.size() > kMaxHostPath) return false;

    const std::string realRoot = RealPath(base);
    if (realRoot.empty()) return false;

    // The longest prefix that exists must resolve inside the root; whatever follows
    // it does not exist yet and holds no "..", so it cannot lead anywhere else.
    for (size_t count = parts.size() + 1; count-- > 0;) {
        std::string prefix = base;
        for (size_t i = 0; i < count; ++i) prefix += "/" + parts[i];
        struct stat info;
        if (lstat(prefix.c_str(), &info) != 0) continue;
        // A dangling symlink would be followed by a later create: refuse it.
        std::string resolved = RealPath(prefix);
        if (resolved.empty() || !Inside(resolved, realRoot)) return false;
        for (size_t i = count; i < parts.size(); ++i) resolved += "/" + parts[i];
        if (resolved.size() > kMaxHostPath) return false;
        hostPath = resolved;
        return true;
    }
    return false;
}

std::wstring ModulePath() {
    return std::wstring(kModuleFolder) + FromUtf8(CurrentProfile().exeName) + L".exe";
}

}  // namespace device

DWORD GetModuleFileNameW(HINSTANCE /*module*/, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::wstring path = device::ModulePath();
    if (path.size() < size) {
        path.copy(buffer, path.size());
        buffer[path.size()] = L'\0';
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size());
    }
    // As on the handheld: the cut path, terminated, and the buffer's size as result.
    path.copy(buffer, size - 1);
    buffer[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

DWORD GetFileAttributesW(LPCWSTR path) {
    std::string hostPath;
    struct stat info;
    if (path == nullptr || !device::HostPath(path, hostPath) || stat(hostPath.c_str(), &info) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
