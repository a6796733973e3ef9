// keza-puzzles generate: puzzles made as the game's new games are, by number.
#pragma once

#include "tools/command.h"

namespace keza_tool {

extern const Command kGenerateCommand;

}  // namespace keza_tool
