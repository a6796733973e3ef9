// Puzzle files (".kez"): nine clue lines, "<PlayData>", the clock, its running flag,
// nine lines of cells and 81 lines of notes (column-major: x outer, y inner).
// Paths are device paths in 512-character buffers; the extension rule may lengthen
// them in place.
#pragma once

namespace keza {

constexpr int kPathCapacity = 512;  // characters of a path buffer, terminator included

// Writes the game on the board to path (extension rule applied first).
void SavePuzzleFile(wchar_t* path);
// Reads the file at path and solves its clues at the search level given (2, 3, 1).
// 1: not solvable at this level, nothing shown; the caller tries the next level.
// 0: finished (loaded, or failed with a message or a new game).
int LoadPuzzleFile(wchar_t* path, int level);

}  // namespace keza
