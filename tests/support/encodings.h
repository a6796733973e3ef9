// Text in the byte encodings that other programs save files in, for the readers'
// tests: an ASCII text as UTF-16 with its byte order mark, little- or big-endian,
// and after a UTF-8 byte order mark.
#pragma once

#include <string>

namespace test_support {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

inline std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) bytes += '\0';
        bytes += c;
        if (!bigEndian) bytes += '\0';
    }
    return bytes;
}

inline std::string Utf16Le(const std::string& ascii) { return Utf16(ascii, false); }
inline std::string Utf16Be(const std::string& ascii) { return Utf16(ascii, true); }
inline std::string WithUtf8Mark(const std::string& text) { return kUtf8Mark + text; }

}  // namespace test_support
