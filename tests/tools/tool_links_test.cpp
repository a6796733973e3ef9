// What the built keza-puzzles is made of: the game's core on the device's base, with no
// screen. Its symbols (nm) hold no painting, window, box, dialog, font or image code,
// and the libraries it loads (ldd) no drawing library: those are its printing
// module's, which it loads when it prints and whose absence only printing notices.
// Each list is checked against a name that must be there, so that an empty or a
// wrong listing fails too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"

namespace {

using tool_test::Lines;
using tool_test::ToolPath;
using tool_test::ToolRun;
using tool_test::ToolTest;

namespace fs = std::filesystem;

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

// The libraries ldd says a program loads, each by the name it is found by: lines
// "\tname => /path (0x...)" or "\t/path (0x...)".
std::vector<std::string> LoadedLibraries(const std::string& listing) {
    std::vector<std::string> loaded;
    for (const std::string& line : Lines(listing)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        std::string name = line.substr(first, line.find(' ', first) - first);
        loaded.push_back(name.substr(name.rfind('/') + 1));
    }
    return loaded;
}

bool LoadsAny(const std::vector<std::string>& loaded, const std::string& start) {
    return std::any_of(loaded.begin(), loaded.end(), [&](const std::string& name) { return StartsWith(name, start); });
}

const char* const kDrawingLibraries[] = {"libfontconfig", "libfreetype", "libstb",   "libpng",
                                         "libSDL2",       "libX11",      "libcairo", "libpango"};

TEST_F(ToolTest, TheToolLoadsNoDrawingLibraryItsPrintingModuleDoes) {
    // Everything loaded with the tool, the libraries' own libraries included.
    const ToolRun tool = Shell("ldd \"$TOOL\"", "ldd-tool");
    ASSERT_EQ(tool.status, 0) << tool.err;
    const std::vector<std::string> loaded = LoadedLibraries(tool.out);
    ASSERT_TRUE(LoadsAny(loaded, "libc.so.6")) << tool.out;
    for (const char* drawing : kDrawingLibraries) EXPECT_FALSE(LoadsAny(loaded, drawing)) << drawing;
    // What the sheets are drawn with comes with the module beside the tool.
    const ToolRun module = Shell("ldd \"$(dirname \"$TOOL\")/keza-print.so\"", "ldd-module");
    ASSERT_EQ(module.status, 0) << module.err;
    const std::vector<std::string> drawing = LoadedLibraries(module.out);
    for (const char* library : {"libcairo", "libpango", "libfontconfig"}) {
        EXPECT_TRUE(LoadsAny(drawing, library)) << library << "\n" << module.out;
    }
}

// The tool copied into a folder of its own, beside whatever the case puts there as
// its module: printing says why it cannot print and writes nothing, and the tool's
// other commands run as ever.
TEST_F(ToolTest, PrintingWithoutAModuleOfItsOwnSaysWhyAndWritesNothing) {
    const struct {
        const char* what;
        const char* module;  // the file copied in as keza-print.so; "" for none, "-" for junk
        const char* said;
    } cases[] = {
        {"no module", "", "error: cannot print: no keza-print.so beside the program or in "},
        {"a file that is no library", "-", "/alone/keza-print.so: "},
        {"a library of another version", KEZA_OTHER_VERSION_MODULE,
         "keza-print.so is of keza-puzzles 0.9.0, not " KEZA_VERSION},
        {"a library without the entry", KEZA_NO_ENTRY_MODULE, "keza-print.so is no printing module of keza-puzzles"},
    };
    for (const auto& c : cases) {
        const fs::path alone = folder / "alone";
        fs::remove_all(alone);
        fs::create_directories(alone);
        fs::copy_file(ToolPath(), alone / "keza-puzzles");
        if (std::string(c.module) == "-") {
            std::ofstream(alone / "keza-print.so") << "not a library\n";
        } else if (*c.module != '\0') {
            fs::copy_file(c.module, alone / "keza-print.so");
        }
        const ToolRun print = Shell("\"" + (alone / "keza-puzzles").string() +
                                        "\" print --count 2 --seed 3 --level 0 --jobs 1 --output sheet.pdf",
                                    "print");
        EXPECT_EQ(print.status, 1) << c.what;
        EXPECT_NE(print.err.find(c.said), std::string::npos) << c.what << ": " << print.err;
        EXPECT_FALSE(fs::exists(folder / "sheet.pdf")) << c.what;
        const ToolRun generate =
            Shell("\"" + (alone / "keza-puzzles").string() + "\" generate --count 1 --seed 3 --jobs 1", "generate");
        EXPECT_EQ(generate.status, 0) << c.what << ": " << generate.err;
        EXPECT_EQ(Lines(generate.out).size(), 1u) << c.what << ": " << generate.out;
    }
}

}  // namespace
