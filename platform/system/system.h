// The handheld's system services: clock, local time, locale, module path, file
// attributes, the named mutex, processes, synthetic mouse events and metrics.
#pragma once

#include "platform/types.h"

DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* time);
LCID GetSystemDefaultLCID();

// "\\Program Files\\Keza\\" + the host executable's name + ".exe". Copies at most
// size - 1 characters and a terminator; returns the number copied (without the
// terminator), or size with ERROR_INSUFFICIENT_BUFFER when the path was cut.
DWORD GetModuleFileNameW(HINSTANCE module, LPWSTR buffer, DWORD size);

// Device paths are found whatever the case of their names; a symlink, or a path that
// leaves the device root, is a missing file.
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for a regular file,
// INVALID_FILE_ATTRIBUTES for anything else (missing, a symlink, a FIFO).
DWORD GetFileAttributesW(LPCWSTR path);
// Renames a regular file on the device; with MOVEFILE_REPLACE_EXISTING an existing
// target is replaced in one step, so it is either the old file or the new one, never
// neither. MOVEFILE_WRITE_THROUGH returns only once the file and the rename are on the
// disk. ERROR_DISK_FULL when the disk is full, ERROR_ACCESS_DENIED when the target is
// a folder or cannot be written.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags);
// Removes a file (never a folder).
BOOL DeleteFileW(LPCWSTR path);
// With unique 0: makes an empty file of a name no entry of the folder has, in any case,
// "<path>\<prefix><XXXX>.TMP" (the prefix's first three characters, four hexadecimal
// digits), writes its path to tempFileName (which holds MAX_PATH characters) and returns
// the number; 0 when it cannot (ERROR_BUFFER_OVERFLOW for a path longer than
// MAX_PATH - 14 characters, ERROR_PATH_NOT_FOUND for a missing folder). The first time
// in a run that it makes one in a folder, files of that pattern left there by an
// earlier run are removed. A nonzero unique only formats that number, making nothing.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName);

DWORD GetLastError();
void SetLastError(DWORD error);

// A named mutex is seen by every process on the same device root. A second
// creation of the same name sets ERROR_ALREADY_EXISTS and still returns a handle.
HANDLE CreateMutexW(LPVOID attributes, BOOL initialOwner, LPCWSTR name);
BOOL CloseHandle(HANDLE handle);

// Only the application "iexplore.exe" is known: it opens the page named by the
// command line (a device path) in the host's browser, passing the host path as one
// argument, never through a shell; FALSE when that browser cannot be started. Every
// call is recorded for the state dump.
BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPVOID processAttributes,
                    LPVOID threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, STARTUPINFOW* startupInfo,
                    PROCESS_INFORMATION* processInformation);

// Recorded and counted as user activity; never moves the host's pointer.
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, uintptr_t extraInfo);

int GetSystemMetrics(int index);
