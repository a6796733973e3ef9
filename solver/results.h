// The solver's int arguments and results by name. The values are the ones every
// caller and the reference model rely on; only their names live here.
#pragma once

namespace keza {

// reportOnly: write a deduced digit into cells, or narrow the candidates as if it
// were placed and record its cell in foundCell.
constexpr int kWriteDigit = 0;
constexpr int kReportOnly = 1;

// PlaceDigit, ApplyHiddenSingles and ApplyLockedCandidates: whether their (last)
// step changed the board.
constexpr int kUnchanged = 0;
constexpr int kChanged = 1;

// FindCellByCandidateCount and HasEmptyCell.
constexpr int kNotFound = 0;
constexpr int kFound = 1;

// SolvePuzzle and GuessSearch (and GeneratePuzzle's attempt).
constexpr int kSolved = 0;
constexpr int kUnsolved = 1;

// SolvePuzzle's fullLogic: naked singles alone, or the whole pass of techniques.
constexpr int kNakedSinglesOnly = 0;
constexpr int kFullLogic = 1;

// The candidate count FindCellByCandidateCount looks for: a cell with no candidate
// left (a contradiction), or a naked single.
constexpr int kNoCandidate = 0;
constexpr int kOneCandidate = 1;

}  // namespace keza
