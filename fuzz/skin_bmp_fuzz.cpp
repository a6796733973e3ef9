// Fuzz target: the custom skin's glyph strips. The input is a BMP file: decoded once
// by SHLoadDIBitmap from "\My Documents", then put in place of all three strips
// ("KEZBMP1.bmp" to "KEZBMP3.bmp" beside the executable) and painted by the Custom
// scheme on a board that shows every kind of glyph: clues (one of them as glyph 0),
// player digits and notes.
#include <cstddef>
#include <cstdint>

#include "board/board_state.h"
#include "fuzz/fuzz_device.h"
#include "platform/device.h"
#include "ui/colours.h"

namespace {

const wchar_t* const kSkinStrips[] = {L"\\Program Files\\Keza\\KEZBMP1.bmp",
                                      L"\\Program Files\\Keza\\KEZBMP2.bmp",
                                      L"\\Program Files\\Keza\\KEZBMP3.bmp"};

// Player digits in some open cells, notes in others, and a clue cell whose cells
// value is 0, which the painter shows as the clue strip's glyph 0.
void ShowEveryGlyph() {
    keza::BoardState& b = keza::board;
    int open = 0;
    bool clueAsZero = false;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            if (b.givens[x][y] != 0) {
                if (!clueAsZero) b.cells[x][y] = 0;
                clueAsZero = true;
                continue;
            }
            ++open;
            if (open % 2 == 0) {
                b.cells[x][y] = open % 9 + 1;
            } else {
                b.cells[x][y] = 0;
                for (int d = 1; d <= 9; ++d) b.notes[x][y][d] = (open + d) % 3 == 0 ? 1 : 0;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = (fuzz::MakeGame(), ShowEveryGlyph(), true);
    (void)made;
    if (!fuzz::WriteDeviceFile(L"\\My Documents\\strip.bmp", data, size)) return 0;
    HBITMAP loaded = SHLoadDIBitmap(L"\\My Documents\\strip.bmp");
    if (loaded == nullptr) return 0;  // the custom skin would keep the Standard strips
    BITMAP info{};
    fuzz::Check(GetObjectW(loaded, sizeof info, &info) == sizeof info, "a loaded bitmap tells its size");
    fuzz::Check(info.bmWidth > 0 && info.bmHeight > 0, "a loaded bitmap has pixels");
    DeleteObject(loaded);
    for (const wchar_t* strip : kSkinStrips) {
        if (!fuzz::WriteDeviceFile(strip, data, size)) return 0;
    }
    keza::ApplyColourScheme(keza::kSchemeCustom);
    fuzz::Check(keza::board.colourScheme == keza::kSchemeCustom, "skin strips make the scheme Custom");
    fuzz::CheckBoard();
    return 0;
}
