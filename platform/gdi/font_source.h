// Where the device's one font comes from: the desktop asks fontconfig for a
// Japanese-capable sans-serif face (font_source.cpp), the web page's program carries
// a font of its own (font_source_web.cpp). The text renderer reads it either way.
#pragma once

#include <string>
#include <vector>

namespace device {

struct FontSource {
    std::vector<unsigned char> bytes;  // the whole font file
    int face = 0;                      // the face's index in a font collection
    std::string origin;                // the file it was read from, or the built-in font's name
};

// False when no font can be had; text then draws nothing and measures 0.
bool LoadFontSource(FontSource& font);

}  // namespace device
