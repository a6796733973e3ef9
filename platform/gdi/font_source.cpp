// The desktop's faces, found by fontconfig and read whole into memory: for the
// English device the Latin face and then a sans-serif face that covers Japanese, for
// the Japanese device that Japanese face alone (else any sans-serif face). A face
// already in the list is not added twice.
#include "platform/gdi/font_source.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace device {

namespace {

constexpr const char* kLatinPattern = "DejaVu Sans";
constexpr const char* kJapanesePattern = "sans-serif:lang=ja";
constexpr const char* kJapaneseLanguage = "ja";
constexpr const char* kFallbackPattern = "sans-serif";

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

// Adds the face the pattern matches, unless it is in the list already or cannot be read.
bool AddFace(const char* pattern, const char* language, std::vector<FontSource>& faces) {
    FontSource found;
    if (!MatchFont(pattern, language, found)) return false;
    for (const FontSource& face : faces) {
        if (face.origin == found.origin && face.face == found.face) return true;
    }
    if (!ReadFile(found.origin, found.bytes)) return false;
    faces.push_back(std::move(found));
    return true;
}

}  // namespace

std::vector<FontSource> LoadFontSources(Locale locale) {
    std::vector<FontSource> faces;
    if (locale == Locale::English) AddFace(kLatinPattern, nullptr, faces);
    if (!AddFace(kJapanesePattern, kJapaneseLanguage, faces) && faces.empty()) {
        AddFace(kFallbackPattern, nullptr, faces);
    }
    return faces;
}

}  // namespace device
