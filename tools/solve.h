// keza-puzzles solve: each input line's clues solved as the game's file loader does.
#pragma once

#include "tools/command.h"

namespace keza_tool {

extern const Command kSolveCommand;

}  // namespace keza_tool
