// The handheld C runtime's calls that the game uses: its random generator (one
// sequence for the whole program), number parsing, wide string formatting and wide
// text files on device paths.
// The generator lives in namespace device so that it can never be mistaken for the
// host C library's rand; the game names it through a using-declaration.
#pragma once

#include <cstdio>

#include "platform/types.h"

namespace device {

// The handheld runtime's linear congruential generator:
// state = state * 214013 + 2531011 (mod 2^32), result = (state >> 16) & 0x7FFF.
// Defined here, so that it costs no call: the generator draws about a hundred times
// for each of its thousands of attempts at a puzzle.
namespace rand_detail {
// Starts from state 1, as that runtime does before any srand.
inline unsigned int state = 1;
constexpr unsigned int kMultiplier = 214013;
constexpr unsigned int kIncrement = 2531011;
}  // namespace rand_detail

inline int rand() {
    // unsigned int arithmetic wraps at 2^32, which is the generator's modulus.
    rand_detail::state = rand_detail::state * rand_detail::kMultiplier + rand_detail::kIncrement;
    return static_cast<int>((rand_detail::state >> 16) & 0x7FFF);
}
inline void srand(unsigned int seed) { rand_detail::state = seed; }
// Current state, for tests and for the state dump.
inline unsigned int RandState() { return rand_detail::state; }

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
// accepted and ignored). The program writes ASCII; line feeds are written as LF. A
// file read converts its bytes with the code page of the device's locale (1252 or
// 932), so every byte is some character and reading goes on to the end of the file;
// a CR before an LF is dropped. A path that leaves the device root or leads through a
// symlink, one that is no regular file, or one that does not exist for "r", gives
// nullptr. Names are found whatever their case.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
