// The printing library as the module keza-puzzles loads when it prints, so that the
// tool's other commands start without cairo, pango and fontconfig. The module and the
// tool are built together: the module answers with the version it was built as, and
// the tool takes it only at its own version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/print/sheet.h"

namespace keza_print {

// The module's file, found beside the tool or in the installed library folder.
constexpr const char* kModuleFile = "keza-print.so";
// Its one exported symbol: a function giving the module's calls.
constexpr const char* kModuleEntry = "keza_print_module";

struct Module {
    const char* version;  // the project version the module was built as
    std::optional<WriteError> (*checkWritable)(const std::string& path);
    std::optional<WriteError> (*writeSheet)(const Sheet& sheet, SheetFormat format, const std::string& path,
                                            const std::vector<PrintedBoard>& boards);
};

using ModuleEntry = const Module* (*)();

}  // namespace keza_print
