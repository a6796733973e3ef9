// What the built keza-puzzles is made of: the game's core on the device's base, with no
// screen. Its symbols (nm) hold no painting, window, box, dialog, font or image code,
// and the libraries it loads (the ELF NEEDED entries that ldd follows) none of the
// device's drawing libraries. Each list is checked against a name that must be there,
// so that an empty or a wrong listing fails too.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"

namespace {

using tool_test::Lines;
using tool_test::ToolRun;
using tool_test::ToolTest;

// Names of the symbols defined in or imported by the tool, demangled.
std::vector<std::string> SymbolNames(const std::string& listing) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(listing)) {
        // "address type name" or, for an import, "         U name".
        static const std::regex entry("^[0-9a-f ]* [A-Za-z] (.*)$");
        std::smatch match;
        if (std::regex_match(line, match, entry)) names.push_back(match[1]);
    }
    return names;
}

TEST_F(ToolTest, TheToolHoldsNoScreenCode) {
    const ToolRun run = Shell("nm -C \"$TOOL\"", "nm");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> names = SymbolNames(run.out);
    ASSERT_NE(std::find(names.begin(), names.end(), "keza::GeneratePuzzle(int)"), names.end())
        << "the listing is the tool's";
    const struct {
        const char* what;
        const char* pattern;
    } refused[] = {
        {"the board painter", "^keza::PaintBoard\\("},
        {"windows and painting", "^(InvalidateRect|BeginPaint|GetDC|CreateWindowExW|DefWindowProcW)\\("},
        {"GDI drawing", "^(Rectangle|Polyline|TransparentImage|CreatePen|SelectObject)\\("},
        {"fonts", "^(CreateFontIndirectW\\(|Fc[A-Z]|FT_|stbtt_)"},
        {"images", "^stbi_"},
        {"message boxes", "^MessageBoxW\\("},
        {"file dialogs", "^(GetOpenFileNameW|GetSaveFileNameW)\\("},
        {"the menu bar", "^SHCreateMenuBar\\("},
        {"the device's drawing parts", "^device::(Surface|ResetGdi|ResetWindows|ResetDialogs|ResetShell|DrawModals)"},
    };
    for (const auto& r : refused) {
        const std::regex pattern(r.pattern);
        for (const std::string& name : names) {
            EXPECT_FALSE(std::regex_search(name, pattern)) << r.what << ": " << name;
        }
    }
}

TEST_F(ToolTest, TheToolLoadsNoDrawingLibrary) {
    const ToolRun run = Shell("readelf -d \"$TOOL\"", "readelf");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> needed;
    static const std::regex entry(".*\\(NEEDED\\).*\\[(.*)\\]$");
    for (const std::string& line : Lines(run.out)) {
        std::smatch match;
        if (std::regex_match(line, match, entry)) needed.push_back(match[1]);
    }
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end()) << run.out;
    for (const std::string& library : needed) {
        for (const char* drawing : {"libfontconfig", "libfreetype", "libstb", "libpng", "libSDL2", "libX11"}) {
            EXPECT_NE(library.rfind(drawing, 0), 0u) << library;
        }
    }
}

}  // namespace
