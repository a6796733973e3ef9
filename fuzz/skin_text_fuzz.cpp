// Fuzz target: the custom skin's text file "KEZCOL1.ini" beside the executable, read
// as the Color menu's Custom item reads it: ApplyColourScheme(9) on the running game,
// which runs LoadCustomSkin and repaints the board in the colours read.
#include <cstddef>
#include <cstdint>

#include "board/board_state.h"
#include "fuzz/fuzz_device.h"
#include "ui/colours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = (fuzz::MakeGame(), true);
    (void)made;
    if (!fuzz::WriteDeviceFile(L"\\Program Files\\Keza\\KEZCOL1.ini", data, size)) return 0;
    keza::ApplyColourScheme(keza::kSchemeCustom);
    fuzz::Check(keza::board.colourScheme == keza::kSchemeCustom, "a skin text file makes the scheme Custom");
    fuzz::Check(keza::board.customLayout == 0 || keza::board.customLayout == 4, "customLayout is 0 or 4");
    fuzz::CheckBoard();
    return 0;
}
