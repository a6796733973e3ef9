// Where the faces of the device's system font come from: the desktop asks fontconfig
// (font_source.cpp), the web page's program carries its own (font_source_web.cpp).
// As on the handheld, the face depends on the device's language: the English device
// draws with a Latin face (DejaVu Sans) and takes the characters it lacks from a
// Japanese one (IPA Gothic) behind it; the Japanese device draws with the Japanese
// face alone, whose backslash is a yen sign. The text renderer reads them in order.
#pragma once

#include <string>
#include <vector>

#include "platform/control.h"

namespace device {

struct FontSource {
    std::vector<unsigned char> bytes;  // the whole font file
    int face = 0;                      // the face's index in a font collection
    std::string origin;                // the file it was read from, or the built-in font's name
};

// The faces of the locale's system font, the one to draw with first; empty when no
// font can be had, and text then draws nothing and measures 0.
std::vector<FontSource> LoadFontSources(Locale locale);

}  // namespace device
