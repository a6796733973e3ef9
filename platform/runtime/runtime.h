// The handheld C runtime's calls that the game uses: its random generator, number
// parsing, wide string formatting and wide text files on device paths.
// The generator lives in namespace device so that it can never be mistaken for the
// host C library's rand; the game names it through a using-declaration.
#pragma once

#include <cstdio>

#include "platform/types.h"

namespace device {

// The handheld runtime's linear congruential generator:
// state = state * 214013 + 2531011 (mod 2^32), result = (state >> 16) & 0x7FFF.
int rand();
void srand(unsigned int seed);
// Current state, for tests and for the state dump.
unsigned int RandState();

}  // namespace device

// Leading white space, an optional sign, decimal digits; stops at the first other
// character; saturates at LONG_MIN/LONG_MAX instead of overflowing.
long _wtol(const wchar_t* text);

// Supports %d (with optional 0 flag and width, for example %02d), %s for a wide
// string and %%. Returns the number of characters written, without the terminator.
// Like the handheld's, it writes at most 1024 characters including the terminator.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);

// Opens a device path ("\\My Documents\\a.kez") for the host C library's wide text
// calls (fgetws, fputws, fwprintf, fclose). Modes "r", "w", "a" (a "t" or "b" is
// accepted and ignored). Text is ASCII; line feeds are written as LF, and a CR
// before an LF is dropped when reading. A path that leaves the device root, or that
// does not exist for "r", gives nullptr.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
