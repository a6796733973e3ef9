// The desktop's font: the file fontconfig matches for a sans-serif face that covers
// Japanese (so Japanese text shows real glyphs), else for any sans-serif face, read
// whole into memory.
#include "platform/gdi/font_source.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>

namespace device {

namespace {

constexpr const char* kPreferredPattern = "sans-serif:lang=ja";
constexpr const char* kFallbackPattern = "sans-serif";
constexpr const char* kPreferredLanguage = "ja";

// The file fontconfig matches for the pattern; with a language, only a face that covers it.
bool MatchFont(const char* pattern, const char* language, FontSource& found) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (wanted == nullptr) return false;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (match == nullptr) return false;
    bool ok = true;
    if (language != nullptr) {
        FcLangSet* languages = nullptr;
        ok = FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
             FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
    }
    FcChar8* path = nullptr;
    if (ok && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        found.origin = reinterpret_cast<const char*>(path);
        int index = 0;
        found.face = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    } else {
        ok = false;
    }
    FcPatternDestroy(match);
    return ok;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && !bytes.empty();
}

}  // namespace

bool LoadFontSource(FontSource& font) {
    if (!MatchFont(kPreferredPattern, kPreferredLanguage, font) && !MatchFont(kFallbackPattern, nullptr, font)) {
        return false;
    }
    return ReadFile(font.origin, font.bytes);
}

}  // namespace device
