// Fonts and text: CreateFontIndirectW keeps the description; the controls draw one line
// of text with SDL2_ttf from the single font file fontconfig chooses (a Japanese-capable
// sans-serif face when there is one, so Japanese text shows real glyphs).
// A font opened for a pixel height is sized so that its line height fits that height,
// and kept for the next line of the same height. Everything is opened on first use.
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/control.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

constexpr int kDefaultFontUnits = 12;  // pixel height of the system font at scale 1
constexpr int kMaxPixelHeight = 512;   // far above any control; bounds the font cache's sizes
constexpr const char* kPreferredPattern = "sans-serif:lang=ja";
constexpr const char* kFallbackPattern = "sans-serif";
constexpr const char* kPreferredLanguage = "ja";

struct FontFile {
    std::string path;
    int index = 0;
};

struct TextState {
    std::mutex lock;
    bool looked = false;  // fontconfig was asked (once)
    FontFile file;
    bool ttfReady = false;
    std::map<int, TTF_Font*> bySize;  // pixel height -> opened font (nullptr: failed to open)
};

// Never destroyed: a host thread may still draw while the process exits, and the
// opened fonts stay reachable to the end.
TextState& State() {
    static TextState* state = new TextState;
    return *state;
}

// The file fontconfig matches for the pattern; with a language, only a face that covers it.
bool MatchFont(const char* pattern, const char* language, FontFile& found) {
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
        found.path = reinterpret_cast<const char*>(path);
        int index = 0;
        found.index = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    } else {
        ok = false;
    }
    FcPatternDestroy(match);
    return ok;
}

const FontFile& ChosenFile(TextState& state) {
    if (!state.looked) {
        state.looked = true;
        if (!MatchFont(kPreferredPattern, kPreferredLanguage, state.file)) {
            MatchFont(kFallbackPattern, nullptr, state.file);
        }
    }
    return state.file;
}

int ClampHeight(int pixelHeight) { return std::clamp(pixelHeight, 1, kMaxPixelHeight); }

// The font for a pixel height, or nullptr when no font file can be opened.
TTF_Font* FontFor(TextState& state, int pixelHeight) {
    const int height = ClampHeight(pixelHeight);
    if (auto found = state.bySize.find(height); found != state.bySize.end()) return found->second;
    const FontFile& file = ChosenFile(state);
    if (!state.ttfReady) state.ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
    TTF_Font* font = nullptr;
    if (state.ttfReady && !file.path.empty()) {
        font = TTF_OpenFontIndex(file.path.c_str(), height, file.index);
        // Points at 72 dpi are about pixels of the em square; the line is taller, so shrink
        // until the line fits the height.
        for (int points = height; font != nullptr && points > 1 && TTF_FontHeight(font) > height;) {
            const int scaled = points * height / std::max(TTF_FontHeight(font), 1);
            points = std::min(points - 1, std::max(scaled, 1));
            TTF_SetFontSize(font, points);
        }
    }
    state.bySize[height] = font;
    return font;
}

// One line: the text up to its first line break, in UTF-8.
std::string FirstLine(const std::wstring& text) {
    const size_t end = text.find_first_of(L"\r\n");
    return ToUtf8(end == std::wstring::npos ? text : text.substr(0, end));
}

BYTE Blend(BYTE under, BYTE over, uint32_t alpha) {
    return static_cast<BYTE>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

int FontPixelHeight(HFONT font) {
    const DeviceGdiObject* live = LiveObject(font, RecordKind::Font);
    const int standard = kDefaultFontUnits * Scale();
    if (live == nullptr || live->stock || live->font.lfHeight == 0) return standard;
    const int64_t height = std::llabs(int64_t{live->font.lfHeight});
    return static_cast<int>(std::min<int64_t>(height, kMaxPixelHeight));
}

std::string FontPath() {
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return ChosenFile(state).path;
}

void DrawTextLine(Surface& target, RECT box, const std::wstring& text, int pixelHeight, COLORREF colour,
                  Align align) {
    const RECT clip = Intersect(box, {0, 0, target.width, target.height});
    const std::string line = FirstLine(text);
    if (IsEmpty(clip) || line.empty()) return;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    TTF_Font* font = FontFor(state, pixelHeight);
    if (font == nullptr) return;
    SDL_Surface* ink = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (ink == nullptr) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(ink, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(ink);
    if (argb == nullptr) return;

    const int64_t boxWidth = int64_t{box.right} - box.left;
    const int64_t boxHeight = int64_t{box.bottom} - box.top;
    int64_t left = box.left;
    if (align == Align::Centre) left += (boxWidth - argb->w) / 2;
    if (align == Align::Right) left = box.right - int64_t{argb->w};
    const int64_t top = box.top + (boxHeight - argb->h) / 2;

    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const int64_t surfaceY = top + y;
        if (surfaceY < clip.top || surfaceY >= clip.bottom) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                             static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const int64_t surfaceX = left + x;
            const uint32_t alpha = row[x] >> 24;
            if (alpha == 0 || surfaceX < clip.left || surfaceX >= clip.right) continue;
            const int px = static_cast<int>(surfaceX);
            const int py = static_cast<int>(surfaceY);
            const COLORREF under = target.Get(px, py);
            target.Set(px, py,
                       RGB(Blend(GetRValue(under), GetRValue(colour), alpha),
                           Blend(GetGValue(under), GetGValue(colour), alpha),
                           Blend(GetBValue(under), GetBValue(colour), alpha)));
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

int TextWidth(const std::wstring& text, int pixelHeight) {
    const std::string line = FirstLine(text);
    if (line.empty()) return 0;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    TTF_Font* font = FontFor(state, pixelHeight);
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0;
    return width;
}

bool FontHasGlyph(wchar_t character) {
    if (character < 0) return false;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    TTF_Font* font = FontFor(state, kDefaultFontUnits);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
}

}  // namespace device

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    DeviceGdiObject* made = device::NewObject(device::RecordKind::Font);
    made->font = *font;
    return made;
}
