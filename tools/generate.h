// keza-puzzles generate: puzzles made as the game's new games are, by number.
#pragma once

#include <string>

#include "tools/command.h"
#include "tools/formats.h"
#include "tools/sources.h"

namespace keza_tool {

extern const Command kGenerateCommand;

// A worker's work: puzzle number k of a level as "clues answer", and that line read
// back as the puzzle of that number in the range.
std::string GenerateNumber(int level, unsigned number);
Generated FromResult(const NumberRange& range, long long number, const std::string& result);

}  // namespace keza_tool
