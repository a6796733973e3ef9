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

// INVALID_FILE_ATTRIBUTES for a missing path or one that leaves the device root.
DWORD GetFileAttributesW(LPCWSTR path);
// Renames a file on the device; with MOVEFILE_REPLACE_EXISTING an existing target is
// replaced in one step, so it is either the old file or the new one, never neither.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags);
BOOL DeleteFileW(LPCWSTR path);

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
