// keza-puzzles print: puzzles made by number, or read from input lines, drawn on
// sheets to print (PDF, SVG or PNG) by the printing library (tools/print/).
#pragma once

#include "tools/command.h"

namespace keza_tool {

extern const Command kPrintCommand;

}  // namespace keza_tool
