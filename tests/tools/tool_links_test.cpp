// What the built keza-puzzles is made of: the game's core on the device's base, with no
// screen. Its symbols (nm) hold no painting, window, box, dialog, font or image code,
// and the libraries it loads (the ELF NEEDED entries that ldd follows) none of the
// device's drawing libraries. Each list is checked against a name that must be there,
// so that an empty or a wrong listing fails too.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"

namespace {

using tool_test::Lines;
using tool_test::ToolRun;
using tool_test::ToolTest;

// Names of the symbols defined in or imported by the tool, demangled: each nm line is
// a 16-digit address, its type and its name, or, for an import, blanks in place of
// the address.
std::vector<std::string> SymbolNames(const std::string& listing) {
    constexpr size_t kAddressWidth = 16;
    std::vector<std::string> names;
    for (const std::string& line : Lines(listing)) {
        if (line.size() < kAddressWidth + 4 || line[kAddressWidth] != ' ') continue;
        const size_t type = kAddressWidth + 1;
        if (line[type] == ' ' || line[type + 1] != ' ') continue;
        names.push_back(line.substr(type + 2));
    }
    return names;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// fontconfig's calls are Fc followed by a capital (FcInit, FcFontMatch, ...).
bool IsFontconfigCall(const std::string& name) {
    return name.size() > 2 && StartsWith(name, "Fc") && name[2] >= 'A' && name[2] <= 'Z';
}

TEST_F(ToolTest, TheToolHoldsNoScreenCode) {
    const ToolRun run = Shell("nm -C \"$TOOL\"", "nm");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> names = SymbolNames(run.out);
    ASSERT_NE(std::find(names.begin(), names.end(), "keza::GeneratePuzzle(int)"), names.end())
        << "the listing is the tool's";
    const struct {
        const char* what;
        std::vector<std::string> starts;
    } refused[] = {
        {"the board painter", {"keza::PaintBoard("}},
        {"windows and painting", {"InvalidateRect(", "BeginPaint(", "GetDC(", "CreateWindowExW(", "DefWindowProcW("}},
        {"GDI drawing", {"Rectangle(", "Polyline(", "TransparentImage(", "CreatePen(", "SelectObject("}},
        {"fonts", {"CreateFontIndirectW(", "FT_", "stbtt_"}},
        {"images", {"stbi_"}},
        {"message boxes", {"MessageBoxW("}},
        {"file dialogs", {"GetOpenFileNameW(", "GetSaveFileNameW("}},
        {"the menu bar", {"SHCreateMenuBar("}},
        {"the device's drawing parts",
         {"device::Surface", "device::ResetGdi", "device::ResetWindows", "device::ResetDialogs",
          "device::ResetShell", "device::DrawModals"}},
    };
    for (const std::string& name : names) {
        EXPECT_FALSE(IsFontconfigCall(name)) << "fontconfig: " << name;
        for (const auto& r : refused) {
            for (const std::string& start : r.starts) {
                EXPECT_FALSE(StartsWith(name, start)) << r.what << ": " << name;
            }
        }
    }
}

TEST_F(ToolTest, TheToolLoadsNoDrawingLibrary) {
    const ToolRun run = Shell("readelf -d \"$TOOL\"", "readelf");
    ASSERT_EQ(run.status, 0) << run.err;
    // Lines " 0x... (NEEDED)  Shared library: [name]".
    std::vector<std::string> needed;
    for (const std::string& line : Lines(run.out)) {
        const size_t open = line.find('[');
        const size_t close = line.rfind(']');
        if (line.find("(NEEDED)") == std::string::npos || open == std::string::npos || close <= open) continue;
        needed.push_back(line.substr(open + 1, close - open - 1));
    }
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end()) << run.out;
    for (const std::string& library : needed) {
        for (const char* drawing : {"libfontconfig", "libfreetype", "libstb", "libpng", "libSDL2", "libX11"}) {
            EXPECT_FALSE(StartsWith(library, drawing)) << library;
        }
    }
}

}  // namespace
