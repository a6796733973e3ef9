// The printing module (tools/print/module.h), loaded when print runs: from beside the
// program first, as in the build tree, then from the library folder the install puts
// it in, found by its place relative to the program's folder. Never by a search path
// or the environment, so what prints is what was installed with the tool.
#pragma once

#include <string>

#include "tools/print/module.h"

namespace keza_tool {

// The module's calls; nullptr with why, when no module of the tool's version loads.
const keza_print::Module* LoadPrintModule(std::string& why);

}  // namespace keza_tool
