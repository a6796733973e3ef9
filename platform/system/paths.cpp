// Where the device's files are: the default root folder on the host, the module path
// and file attributes (the root itself and the paths beneath it are root.cpp's and
// beneath.cpp's).
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base_internal.h"
#include "platform/system/root.h"
#include "platform/system/system.h"

namespace device {

namespace {

const wchar_t kModuleFolder[] = L"\\Program Files\\Keza\\";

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
    struct stat info;
    if (path == nullptr || !device::StatPath(path, info) || !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
