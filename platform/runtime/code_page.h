// The device's code pages: how the bytes of a text file become the characters its
// wide streams read. As the handheld's runtime did, the device converts with the
// code page of its system locale: 1252 (Western) on the English device, 932
// (Japanese) on the Japanese one. Every byte, or every double-byte character of 932,
// is one character, and one that does not convert is U+FFFD, so a file reads to its
// end whatever it holds.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base_control.h"

namespace device {

constexpr int kWesternCodePage = 1252;
constexpr int kJapaneseCodePage = 932;
constexpr wchar_t kUnconvertedCharacter = 0xFFFD;

int CodePageOf(Locale locale);

// The characters of the bytes in that code page, written as UTF-8. A byte that the
// page leaves undefined, a lead byte of 932 with no trail byte after it, or a lead
// and trail byte that name no character, each read as one U+FFFD.
std::string DecodeCodePage(const std::string& bytes, int codePage);

// A read-only stream whose wide reads (fgetws, fgetwc) give exactly the characters
// of the UTF-8 text, whatever locale the host process runs in; nullptr when none can
// be made. Where the host has no UTF-8 locale at all, every character beyond ASCII
// reads as '?' instead.
FILE* OpenWideReader(const std::string& utf8);

}  // namespace device
