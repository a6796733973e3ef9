// The solver's modes and results by name, each pair a type of its own, so that a
// mode or a result of one kind cannot stand where another belongs, nor a bare number
// where a mode is asked for. The values are the ones every caller and the reference
// model rely on (0 and 1, as the functions' own descriptions give them), and a result
// still reads as that number where it is compared or stored.
#pragma once

#include <cstdint>

namespace keza {

// reportOnly: write a deduced digit into cells, or narrow the candidates as if it
// were placed and record its cell in foundCell.
enum ReportMode : int32_t { kWriteDigit = 0, kReportOnly = 1 };

// PlaceDigit, ApplyHiddenSingles and ApplyLockedCandidates: whether their (last)
// step changed the board.
enum ChangeResult : int32_t { kUnchanged = 0, kChanged = 1 };

// FindCellByCandidateCount and HasEmptyCell.
enum FindResult : int32_t { kNotFound = 0, kFound = 1 };

// SolvePuzzle and GuessSearch (and GeneratePuzzle's attempt).
enum SolveResult : int32_t { kSolved = 0, kUnsolved = 1 };

// SolvePuzzle's fullLogic: naked singles alone, or the whole pass of techniques.
enum LogicMode : int32_t { kNakedSinglesOnly = 0, kFullLogic = 1 };

// The candidate count FindCellByCandidateCount looks for (any count 0..9): a cell
// with no candidate left (a contradiction), or a naked single.
constexpr int kNoCandidate = 0;
constexpr int kOneCandidate = 1;

}  // namespace keza
