// Fuzz target: the settings file beside the executable, read as the main window's
// creation reads it: LoadSettings from the defaults, then ApplyColourScheme with the
// scheme read, on the running game.
#include <cstddef>
#include <cstdint>

#include "board/board_state.h"
#include "files/settings.h"
#include "fuzz/fuzz_device.h"
#include "ui/colours.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool made = (fuzz::MakeGame(), true);
    (void)made;
    keza::BoardState& b = keza::board;
    if (!fuzz::WriteDeviceFile(b.settingsPath, data, size)) return 0;
    b.keypadShown = 0;
    b.keepAwake = 1;
    b.colourScheme = keza::kSchemeStandard;
    keza::LoadSettings();
    fuzz::Check(b.keypadShown == 0 || b.keypadShown == 1, "keypadShown is 0 or 1");
    fuzz::Check(b.keepAwake == 0 || b.keepAwake == 1, "keepAwake is 0 or 1");
    fuzz::Check(b.colourScheme >= 0 && b.colourScheme <= 9, "the scheme read is one digit");
    keza::ApplyColourScheme(b.colourScheme);
    fuzz::CheckBoard();
    return 0;
}
