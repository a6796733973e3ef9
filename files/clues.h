// The one loader of clues: how clue characters become givens and cells, the search
// levels a loaded puzzle is tried at and their order, the checked solve that refuses
// clues repeating a digit and never passes on a grid that breaks the rules, and the
// refusal of clues that no level solves. The puzzle file reader, the puzzle tool, the
// benchmarks and the tests all use it.
// Clue text runs row by row, columns 1 to 9 in each row; x is the column, y the row.
#pragma once

#include <cstdint>
#include <string>

namespace keza {

// The search levels a loaded puzzle is solved at, in the order they are tried; each
// attempt starts again from the clues.
constexpr int kLoadLevels[] = {2, 3, 1};

// Row y (1..9) of the clues from the first nine characters of text: "1".."9" puts its
// digit into givens and cells; any other character, and every column past the end of
// a shorter text, is an open cell (0 in both).
void ReadClueRow(int y, const wchar_t* text);
// The nine rows from 81 characters (nine a row, no separators) by ReadClueRow; the
// cells past the end of a shorter text are open.
void ReadClues(const wchar_t* text);
// A grid of the board (givens, cells, answer) as clue text: its kGridTextLength digits
// row by row, '0' for an open cell; what ReadClues reads back.
constexpr int kGridTextLength = 81;
std::string GridText(const int32_t (&grid)[10][10]);

// Whether the givens repeat a digit in a row, a column or a box.
bool CluesRepeatADigit();

// The results of the solves below.
constexpr int kCluesSolved = 0;    // cells holds a complete grid keeping every rule and clue
constexpr int kCluesNotSolved = 1;

// Solves the clues standing in givens and cells at one search level with the full
// logic pass. kCluesNotSolved when the clues repeat a digit (the solver is not run:
// such clues have no solution) or the solver cannot finish them at this level.
int SolveBoardClues(int level);
// ClearBoard, ReadClues(text), SolveBoardClues(level).
int SolveClueText(const wchar_t* text, int level);
// As a puzzle file is loaded: SolveClueText at each level of kLoadLevels in turn,
// from the clues afresh; kCluesSolved at the first level that solves them (cells then
// holds the answer), kCluesNotSolved when none does.
int SolveClueTextAsLoaded(const wchar_t* text);

// What follows when the last level that was to be tried has not solved the clues of a
// puzzle being opened: the failure message (string IDS_LOAD_FAILED) shown through the
// front end (board/front_end.h), then a new normal game.
void RefuseClues();

}  // namespace keza
