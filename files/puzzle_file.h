// Puzzle files (".kez"): nine clue lines, "<PlayData>", the clock, its running flag,
// nine lines of cells and 81 lines of notes (column-major: x outer, y inner).
// Paths are device paths in 512-character buffers; the extension rule may lengthen
// them in place.
#pragma once

namespace keza {

constexpr int kPathCapacity = 512;  // characters of a path buffer, terminator included

// The extension rule: a path ending in ".kez" (case-sensitive) stays; one ending in
// "." gets "kez"; any other gets ".kez". False, with path unchanged, when the result
// would not fit kPathCapacity (or path has no terminator within it): such a name is
// neither saved nor opened.
bool ApplyExtensionRule(wchar_t* path);

// Writes the game on the board to path (extension rule applied first). The file is
// written beside the old one and replaces it only once complete; a file that cannot
// be created or written leaves the old one whole. True when the file was written;
// nothing is shown either way (the caller says a failure).
bool SavePuzzleFile(wchar_t* path);
// The results of reading a puzzle file. OpenPuzzleFile gives kPuzzleLoaded or
// kPuzzleReplacedByNewGame; LoadPuzzleFile gives kPuzzleNotSolvedAtLevel, or
// kPuzzleLoaded for both other ends.
constexpr int kPuzzleLoaded = 0;
// Not solvable at this level, nothing shown; the caller tries the next level.
constexpr int kPuzzleNotSolvedAtLevel = 1;
// The file could not be opened (or its name was too long for the extension), or its
// clues were refused with the message: a new normal game was started.
constexpr int kPuzzleReplacedByNewGame = 2;

// Opens the file at path as the Open command does: read and solved at each level of
// kLoadLevels (files/clues.h) in turn, each time from the file afresh, until one
// loads it or the file cannot be opened (a new normal game, no message); when the
// last level fails too, RefuseClues (the failure message and a new normal game).
// levelsTried, when given, receives how many levels were tried.
int OpenPuzzleFile(wchar_t* path, int* levelsTried = nullptr);
// Reads the file at path and solves its clues at one search level: kPuzzleLoaded when
// loaded, or when the file could not be opened (a new normal game), or when the clues
// were refused at level 1 or below (RefuseClues); kPuzzleNotSolvedAtLevel, nothing
// shown, when a level above 1 cannot solve them.
int LoadPuzzleFile(wchar_t* path, int level);

}  // namespace keza
