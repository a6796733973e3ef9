// keza-puzzles solve: each input line's clues solved as the game's file loader does.
#pragma once

#include <string>

#include "tools/command.h"
#include "tools/formats.h"

namespace keza_tool {

extern const Command kSolveCommand;

// onlyLevel for the loader's levels in turn, as the game opens a file.
constexpr int kAsLoaded = -1;

// A worker's work: one input line's clues solved (at onlyLevel, or as loaded), its
// outcome as one line for the batch; and that line read back.
LineOutcome SolveLine(const std::string& line, int onlyLevel);
std::string EncodeOutcome(const LineOutcome& outcome);
LineOutcome DecodeOutcome(const std::string& text);

}  // namespace keza_tool
