// Folders and names for the file dialogs: filter patterns and their matching, the
// listing of a folder, and the rules for the name field. A name is checked before the
// device touches the host: characters and components the root cannot hold are refused
// first, then HostPath decides whether the path stays inside the root.
#include "platform/dialogs/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/internal.h"
#include "platform/system/root.h"

namespace device {

namespace {

constexpr wchar_t kSeparator = L'\\';
constexpr wchar_t kDefaultFolder[] = L"\\My Documents";
constexpr size_t kMaxHostNameBytes = 255;  // NAME_MAX of the host's file systems

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Control characters (C0, DEL, C1), the host's separator, and values that are no
// Unicode scalar: none of them can be part of a device file name.
bool BadCharacter(wchar_t c) {
    const auto code = static_cast<unsigned long>(c);
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || c == L'/' || (code >= 0xD800 && code <= 0xDFFF) ||
           code > 0x10FFFF;
}

bool HasBadCharacter(const std::wstring& text) { return std::any_of(text.begin(), text.end(), BadCharacter); }

// The components after the leading backslash; an empty one stands for a doubled backslash.
std::vector<std::wstring> Components(const std::wstring& path) {
    std::vector<std::wstring> parts;
    if (path.size() <= 1) return parts;
    size_t start = 1;
    for (;;) {
        const size_t end = path.find(kSeparator, start);
        parts.push_back(path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return parts;
}

bool GoodComponent(const std::wstring& part) { return !part.empty() && part != L"." && part != L".."; }

// Without its closing backslashes, the root's own excepted.
std::wstring WithoutClosingSeparators(std::wstring path) {
    while (path.size() > 1 && path.back() == kSeparator) path.pop_back();
    return path;
}

// A folder path as the dialog keeps it, or empty when it is not one the device can name.
std::wstring NormalFolder(const std::wstring& path) {
    if (path.empty() || path[0] != kSeparator || HasBadCharacter(path)) return std::wstring();
    const std::wstring folder = WithoutClosingSeparators(path);
    for (const std::wstring& part : Components(folder)) {
        if (!GoodComponent(part)) return std::wstring();
    }
    return IsDeviceFolder(folder) ? folder : std::wstring();
}

bool IsDeviceFile(const std::wstring& path) {
    struct stat info;
    return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool SortsBefore(const FolderEntry& a, const FolderEntry& b) {
    const auto folded = [](wchar_t x, wchar_t y) { return FoldAscii(x) < FoldAscii(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), folded)) return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), folded)) return false;
    return a.name < b.name;
}

}  // namespace

std::vector<std::wstring> FilterPatterns(LPCWSTR filter, DWORD index) {
    std::vector<std::wstring> pairs;  // the pattern string of each pair
    if (filter != nullptr) {
        const wchar_t* at = filter;
        while (*at != L'\0') {
            at += std::wcslen(at) + 1;  // the description
            const std::wstring pattern(at);
            pairs.push_back(pattern);
            if (*at == L'\0') break;  // a description without pattern ends the filter
            at += pattern.size() + 1;
        }
    }
    const size_t chosen = index >= 1 && index <= pairs.size() ? index - 1 : 0;
    std::vector<std::wstring> patterns;
    if (chosen < pairs.size()) {
        const std::wstring& text = pairs[chosen];
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(L';', start);
            if (end == std::wstring::npos) end = text.size();
            std::wstring one = text.substr(start, end - start);
            one.erase(0, one.find_first_not_of(L' '));
            one.erase(one.find_last_not_of(L' ') + 1);
            if (!one.empty()) patterns.push_back(one);
            start = end + 1;
        }
    }
    if (patterns.empty()) patterns.push_back(L"*");
    return patterns;
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
    if (pattern == L"*.*") return true;
    // Greedy matching that goes back to the last star on a mismatch.
    size_t n = 0;
    size_t p = 0;
    size_t star = std::wstring::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            resume = n;
        } else if (star != std::wstring::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(const std::wstring& folder, const std::vector<std::wstring>& patterns) {
    std::vector<FolderEntry> folders;
    std::vector<FolderEntry> files;
    Descriptor opened = OpenFolder(folder);
    DIR* listing = opened.Valid() ? fdopendir(opened.Get()) : nullptr;
    if (listing == nullptr) return folders;
    const int descriptor = opened.Release();  // closed with the listing
    while (const dirent* entry = readdir(listing)) {
        const std::string raw = entry->d_name;
        const std::wstring name = FromUtf8(raw);
        if (name.empty() || name[0] == L'.' || ToUtf8(name) != raw || HasBadCharacter(name) ||
            name.find(kSeparator) != std::wstring::npos) {
            continue;
        }
        // Symlinks are not followed, so they are not listed; nor are FIFOs and the like.
        struct stat info;
        if (fstatat(descriptor, raw.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            folders.push_back({name, true});
        } else if (S_ISREG(info.st_mode) &&
                   std::any_of(patterns.begin(), patterns.end(),
                               [&](const std::wstring& pattern) { return MatchesPattern(name, pattern); })) {
            files.push_back({name, false});
        }
    }
    closedir(listing);
    std::sort(folders.begin(), folders.end(), SortsBefore);
    std::sort(files.begin(), files.end(), SortsBefore);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

bool IsDeviceFolder(const std::wstring& path) {
    struct stat info;
    return StatPath(path, info) && S_ISDIR(info.st_mode);
}

std::wstring ParentFolder(const std::wstring& folder) {
    const size_t last = folder.rfind(kSeparator);
    if (last == std::wstring::npos || last == 0) return std::wstring(1, kSeparator);
    return folder.substr(0, last);
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() == kSeparator) return folder + name;
    return folder + kSeparator + name;
}

std::wstring StartFolder(LPCWSTR initial) {
    if (initial != nullptr) {
        if (std::wstring folder = NormalFolder(initial); !folder.empty()) return folder;
    }
    if (std::wstring folder = NormalFolder(kDefaultFolder); !folder.empty()) return folder;
    return std::wstring(1, kSeparator);
}

NameVerdict ResolveName(const std::wstring& name, const NameRules& rules, std::wstring& path) {
    if (name.empty()) return NameVerdict::NoName;
    if (HasBadCharacter(name)) return NameVerdict::BadName;
    const std::wstring full = name[0] == kSeparator ? name : JoinPath(rules.folder, name);
    std::wstring chosen = WithoutClosingSeparators(full);
    std::vector<std::wstring> parts = Components(chosen);
    for (const std::wstring& part : parts) {
        if (!GoodComponent(part)) return NameVerdict::BadName;
        if (ToUtf8(part).size() > kMaxHostNameBytes) return NameVerdict::TooLong;
    }
    std::string host;
    if (!HostPath(chosen, host)) return NameVerdict::BadName;
    // A folder's name opens the folder, as a tap on it would.
    if (IsDeviceFolder(chosen)) {
        path = chosen;
        return NameVerdict::Folder;
    }
    if (chosen != full) return NameVerdict::NoFolder;  // "sub\" where there is no folder sub
    if (parts.empty()) return NameVerdict::BadName;    // the root, were it missing
    const std::wstring& last = parts.back();
    if (last.find(L'.') == std::wstring::npos && !rules.defExt.empty()) {
        chosen += L"." + rules.defExt;
        if (HasBadCharacter(rules.defExt) || rules.defExt.find(kSeparator) != std::wstring::npos) {
            return NameVerdict::BadName;
        }
        if (ToUtf8(last + L"." + rules.defExt).size() > kMaxHostNameBytes) return NameVerdict::TooLong;
        if (!HostPath(chosen, host)) return NameVerdict::BadName;
    }
    if (chosen.size() + 1 > rules.capacity) return NameVerdict::TooLong;
    // A file saved is written beside itself first: its folder must leave room for that.
    if (rules.replaceable && ParentFolder(chosen).size() > kMaxTemporaryFolder) return NameVerdict::TooLong;
    if (IsDeviceFolder(chosen)) return NameVerdict::IsFolder;
    if (rules.pathMustExist && !IsDeviceFolder(ParentFolder(chosen))) return NameVerdict::NoFolder;
    if (rules.fileMustExist && !IsDeviceFile(chosen)) return NameVerdict::NoFile;
    path = chosen;
    return NameVerdict::Chosen;
}

}  // namespace device
