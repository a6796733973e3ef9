// Fonts and text: CreateFontIndirectW keeps the description; the controls draw one line
// of text with stb_truetype from the system font of the device's language, a list of
// faces (see font_source.h): each character comes from the first face that has it,
// else the first face's missing-glyph shape. A pixel height scales the first face so
// that its line, ascent to descent, is that tall, and the faces behind it to the same
// em; glyphs are rendered once for each height and kept. Each language's font is
// loaded on first use.
#include "stb_truetype.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "platform/control.h"
#include "platform/gdi/font_source.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/internal.h"

namespace device {

namespace {

constexpr int kDefaultFontUnits = 12;  // pixel height of the system font at scale 1
constexpr int kMaxPixelHeight = 512;   // far above any control; bounds the glyphs kept
constexpr size_t kMaxKeptGlyphs = 4096;  // a long run of odd texts starts the cache afresh

struct Glyph {
    size_t face = 0;  // which face of the font it comes from
    int index = 0;    // in that face; 0 is the first face's missing-glyph shape
    int left = 0;     // the coverage box relative to the pen and the baseline
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;  // width x height, 0..255
};

struct Face {
    FontSource source;
    stbtt_fontinfo info{};
};

struct TextState {
    std::mutex lock;
    bool looked = false;  // the font was asked for (once)
    bool ready = false;
    std::vector<Face> faces;  // the first is the one that draws, the others fill in
    int ascent = 0;           // the first face's units
    int descent = 0;          // negative
    std::map<std::pair<int, wchar_t>, Glyph> glyphs;  // (pixel height, character)
};

// One for each language, never destroyed: a host thread may still draw while the
// process exits.
TextState& State() {
    static TextState* english = new TextState;
    static TextState* japanese = new TextState;
    return CurrentProfile().locale == Locale::Japanese ? *japanese : *english;
}

bool Ready(TextState& state) {
    if (state.looked) return state.ready;
    state.looked = true;
    for (FontSource& source : LoadFontSources(CurrentProfile().locale)) {
        Face face;
        face.source = std::move(source);
        state.faces.push_back(std::move(face));
        Face& added = state.faces.back();  // stb keeps a pointer to the bytes, which stay put now
        const int offset = stbtt_GetFontOffsetForIndex(added.source.bytes.data(), added.source.face);
        if (offset < 0 || stbtt_InitFont(&added.info, added.source.bytes.data(), offset) == 0) state.faces.pop_back();
    }
    if (state.faces.empty()) return false;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&state.faces.front().info, &state.ascent, &state.descent, &lineGap);
    state.ready = state.ascent - state.descent > 0;
    return state.ready;
}

int ClampHeight(int pixelHeight) { return std::clamp(pixelHeight, 1, kMaxPixelHeight); }

// Font units of the first face to pixels.
float ScaleFor(const TextState& state, int height) {
    return static_cast<float>(height) / static_cast<float>(state.ascent - state.descent);
}

// Font units of the face to pixels, at the em size the first face has at that height.
float FaceScale(const TextState& state, size_t face, int height) {
    const float scale = ScaleFor(state, height);
    if (face == 0) return scale;
    const float perEm = stbtt_ScaleForMappingEmToPixels(&state.faces.front().info, 1.0f);  // 1 / units per em
    return perEm > 0 ? stbtt_ScaleForMappingEmToPixels(&state.faces[face].info, scale / perEm) : scale;
}

const Glyph& GlyphFor(TextState& state, int height, wchar_t character) {
    const auto key = std::make_pair(height, character);
    if (auto found = state.glyphs.find(key); found != state.glyphs.end()) return found->second;
    Glyph glyph;
    for (size_t face = 0; face < state.faces.size(); ++face) {
        const int index = stbtt_FindGlyphIndex(&state.faces[face].info, static_cast<int>(character));
        if (index != 0) {
            glyph.face = face;
            glyph.index = index;
            break;
        }
    }
    const stbtt_fontinfo& info = state.faces[glyph.face].info;
    const float scale = FaceScale(state, glyph.face, height);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph.index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
        glyph.left = x0;
        glyph.top = y0;
        glyph.width = x1 - x0;
        glyph.height = y1 - y0;
        glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
        stbtt_MakeGlyphBitmap(&info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                              glyph.index);
    }
    return state.glyphs.emplace(key, std::move(glyph)).first->second;
}

struct Placed {
    const Glyph* glyph;
    int x;  // the pen's pixel column
};

// One line: the text up to its first line break.
std::wstring FirstLine(const std::wstring& text) {
    const size_t end = text.find_first_of(L"\r\n");
    return end == std::wstring::npos ? text : text.substr(0, end);
}

// Places each glyph of the line on a pen that moves by the advances and, between two
// glyphs of one face, the kerning; returns the line's width.
int LayOut(TextState& state, const std::wstring& line, int height, std::vector<Placed>* placed) {
    // Emptied before the line, never while it is laid out: placed points into the cache.
    if (state.glyphs.size() + line.size() > kMaxKeptGlyphs) state.glyphs.clear();
    float pen = 0;
    const Glyph* previous = nullptr;
    for (wchar_t character : line) {
        const Glyph& glyph = GlyphFor(state, height, character);
        const stbtt_fontinfo& info = state.faces[glyph.face].info;
        const float scale = FaceScale(state, glyph.face, height);
        if (previous != nullptr && previous->face == glyph.face) {
            pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous->index, glyph.index));
        }
        if (placed != nullptr) placed->push_back({&glyph, static_cast<int>(std::lround(pen))});
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph.index, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = &glyph;
    }
    return static_cast<int>(std::lround(pen));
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
    return Ready(state) ? state.faces.front().source.origin : std::string();
}

void DrawTextLine(Surface& target, RECT box, const std::wstring& text, int pixelHeight, COLORREF colour,
                  Align align) {
    const RECT clip = Intersect(box, {0, 0, target.width, target.height});
    const std::wstring line = FirstLine(text);
    if (IsEmpty(clip) || line.empty()) return;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!Ready(state)) return;
    const int height = ClampHeight(pixelHeight);
    std::vector<Placed> placed;
    const int width = LayOut(state, line, height, &placed);

    const int64_t boxWidth = int64_t{box.right} - box.left;
    const int64_t boxHeight = int64_t{box.bottom} - box.top;
    int64_t left = box.left;
    if (align == Align::Centre) left += (boxWidth - width) / 2;
    if (align == Align::Right) left = box.right - int64_t{width};
    const int64_t top = box.top + (boxHeight - height) / 2;
    const int64_t baseline = top + std::lround(static_cast<float>(state.ascent) * ScaleFor(state, height));

    for (const Placed& glyph : placed) {
        const Glyph& shape = *glyph.glyph;
        for (int y = 0; y < shape.height; ++y) {
            const int64_t surfaceY = baseline + shape.top + y;
            if (surfaceY < clip.top || surfaceY >= clip.bottom) continue;
            for (int x = 0; x < shape.width; ++x) {
                const int64_t surfaceX = left + glyph.x + shape.left + x;
                const uint32_t alpha = shape.coverage[static_cast<size_t>(y) * shape.width + x];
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
    }
}

int TextWidth(const std::wstring& text, int pixelHeight) {
    const std::wstring line = FirstLine(text);
    if (line.empty()) return 0;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!Ready(state)) return 0;
    return LayOut(state, line, ClampHeight(pixelHeight), nullptr);
}

bool FontHasGlyph(wchar_t character) {
    if (character < 0) return false;
    TextState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (!Ready(state)) return false;
    for (const Face& face : state.faces) {
        if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(character)) != 0) return true;
    }
    return false;
}

}  // namespace device

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) return nullptr;
    DeviceGdiObject* made = device::NewObject(device::RecordKind::Font);
    made->font = *font;
    return made;
}
