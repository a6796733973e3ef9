// What the file dialogs know of folders and names (shared by platform/dialogs only):
// the patterns of a filter, a folder's sub-folders and matching files as the dialog
// lists them, and the rules that turn the name field into a full device path or say
// why they cannot. Device paths start at "\" and use backslashes; a folder's path has
// no closing backslash except the root's.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace device {

// The patterns of pair index (1-based; 0 or past the end: the first) of a filter of
// 0-ended description and pattern strings, ended by an empty string. A pattern string
// may hold several patterns separated by ';'. A null or empty filter gives "*".
std::vector<std::wstring> FilterPatterns(LPCWSTR filter, DWORD index);
// '*' matches any run, '?' one character, ASCII letters match either case; "*.*"
// matches every name, as on the platform.
bool MatchesPattern(const std::wstring& name, const std::wstring& pattern);

struct FolderEntry {
    std::wstring name;
    bool folder = false;
};
// The folder's sub-folders, then its files that match one of the patterns, each group
// sorted by name with ASCII case ignored. Hidden entries (a name starting with '.'),
// names that are not UTF-8 or hold a backslash or a control character, symlinks and
// anything else that is neither folder nor regular file are left out: the device could
// not name or open them.
std::vector<FolderEntry> ListFolder(const std::wstring& folder, const std::vector<std::wstring>& patterns);

bool IsDeviceFolder(const std::wstring& path);
std::wstring ParentFolder(const std::wstring& folder);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// The folder a dialog starts in: initial when it names an existing folder (a closing
// backslash allowed), else "\My Documents", else the root.
std::wstring StartFolder(LPCWSTR initial);

// What OK makes of the name field.
enum class NameVerdict {
    Chosen,    // path is the full device path to return
    Folder,    // the name is an existing folder: path is the folder to enter
    NoName,    // the field is empty
    BadName,   // a character or component the device root cannot hold, or a path leaving it
    TooLong,   // longer than the record's buffer or than a host file name may be, or
               // (saving) in a folder that leaves no room for the temporary
    NoFolder,  // the folder of the path does not exist (OFN_PATHMUSTEXIST)
    NoFile,    // the file does not exist (OFN_FILEMUSTEXIST, open dialog)
    IsFolder,  // the path with the default extension is a folder
};
struct NameRules {
    std::wstring folder;   // the folder shown, for names that are not full paths
    std::wstring defExt;   // appended after a dot to a name without extension; empty: none
    size_t capacity = 0;   // characters the result may take, its terminator included
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool replaceable = false;  // saved files: the folder leaves room for a temporary (GetTempFileNameW)
};
NameVerdict ResolveName(const std::wstring& name, const NameRules& rules, std::wstring& path);

}  // namespace device
