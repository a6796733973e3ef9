// What the system part's files offer one another (never included outside
// platform/system): each file's share of ResetSystem, the handle table shared by
// the mutex and the process calls, the records' writers and a stable hash.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base_internal.h"

namespace device {

// profile.cpp: keeps the profile, the screen size and the clock's start.
void ResetProfile(const Profile& profile);
// root.cpp: opens and locks the root and creates its folders.
void ResetPaths(const Profile& profile);
// files.cpp: forgets in which folders left-over temporaries were removed.
void ResetTemporaryFiles();
// handles.cpp: closes every handle, releasing the mutexes they hold.
void ResetHandles();
// records.cpp: forgets mouse events, the input panel and started processes.
void ResetRecords();
// window_registry.cpp: binds this process's request socket on the (new) root.
void ResetWindowRegistry();

// A handle that CloseHandle accepts and that holds nothing (process and thread
// handles of a started process).
HANDLE MakePseudoHandle();

void RecordProcess(const std::wstring& application, const std::wstring& commandLine);
// browser.cpp: opens the page (a host path) in the host's browser; returns the
// browser's process identifier, or 0 when none could be started.
long OpenInBrowser(const std::string& hostPath);

// 64-bit FNV-1a: the same value in every process, for names shared through the root.
inline uint64_t StableHash(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace device
