// One attempt at a new puzzle: four random 3x3 clue patterns copied over the board
// so that the layout is unchanged by the half turn (x, y) -> (10 - x, 10 - y), a
// random non-clashing digit in every marked cell, then SolvePuzzle(0, level).
// Draws R(n) = rand() * n / 32768 are made in a fixed order, so that a seeded run
// repeats; they are read from a window computed ahead
// (generator/draws_ahead.h) and rand is left where the last one leaves it. Nearly
// every attempt fails, so an attempt works on bit sets (generator/attempt_steps.h) and
// writes the board once, at its end: in full on success; on failure only the clues it
// chose (see generator.h).
#include "generator/generator.h"

#include <cstring>

#include "board/board_state.h"
#include "generator/attempt_steps.h"
#include "generator/draws_ahead.h"
#include "generator/instruction_set.h"
#include "solver/candidates.h"
#include "solver/cell_bits.h"
#include "solver/results.h"
#include "solver/singles.h"
#include "solver/solve.h"

namespace keza {

namespace {

using attempt::PlacedDigits;

constexpr int kClueMark = 10;

// The board as ClearBoard leaves it, with the placed digits in givens and cells and,
// when the fill gave up, the marker in every marked cell from the one it gave up at.
void WriteClues(const PlacedDigits& clues, CellBits marks, int failedAt) {
    // A column of the grids is nine consecutive places.
    for (int x = 1; x <= 9; ++x) {
        const int32_t* digits = clues.digits + CellPosition{x, 1}.Place();
        std::memset(&board.answer[x][1], 0, 9 * sizeof(int32_t));
        std::memcpy(&board.givens[x][1], digits, 9 * sizeof(int32_t));
        std::memcpy(&board.cells[x][1], digits, 9 * sizeof(int32_t));
    }
    board.cursor = {5, 5};
    if (failedAt < 0) return;
    ForEachCell(marks, [failedAt](int place) {
        if (place >= failedAt) board.cells[kPlaces[place].x][kPlaces[place].y] = kClueMark;
    });
}

// The view that ComputeCandidates makes of the clues, from the position's own sets
// rather than cell by cell: d's cells are the open cells its placements leave it and
// the clues of d; the counts are those sets added up; the segments add and mark each
// cell's digits by masks, as which cells hold clues follows no pattern. Unrolled, so
// that every cell's units and segments are constants.
void ViewOfClues(const PlacedDigits& clues, CellBits marks, CandidateView& view) {
    CellBits placed[10] = {};
    ForEachCell(marks, [&](int place) { placed[clues.digits[place]] |= kCellBits[place]; });
    view.open = clues.open;
    for (int d = 1; d <= 9; ++d) view.digit[d] = (clues.digit[d] & clues.open) | placed[d];
    view.digit[0] = CellBits{0, 0};
    attempt::Counts counts;
    attempt::CountCandidates(view.digit, counts);
    for (int i = 0; i < 4; ++i) view.count[i] = counts.plane[i];
    for (uint64_t& segment : view.segments) segment = 0;
    for (uint64_t& digits : view.placed) digits = 0;
    view.filledWithOthers = false;  // a clue's one candidate is its digit
#pragma GCC unroll 81
    for (int place = 0; place < 81; ++place) {
        const unsigned d = static_cast<unsigned>(clues.digits[place]);
        const unsigned open = d == 0 ? ~0u : 0u;
        const unsigned bits = (attempt::OpenCandidates(clues, place) & open) | ((1u << d) & ~open);
        view.bits[place] = static_cast<uint16_t>(bits);
        const uint64_t fields = FieldsOf(bits);
        const uint64_t openFields = open != 0 ? ~uint64_t{0} : 0;
        const SegmentsOf& segments = kSegmentsOf[place];
        view.segments[segments.row] += fields & openFields;
        view.segments[segments.column] += fields & openFields;
        view.placed[segments.row] |= fields & ~openFields;
        view.placed[segments.column] |= fields & ~openFields;
    }
}

// SolvePuzzle(0, 1) from the clues: the full logic pass on the view, drawing from rand.
// On success the board is as SolvePuzzle leaves it; on failure the draws are the same.
SolveResult SolveHarder(const PlacedDigits& clues, CellBits marks) {
    WriteClues(clues, marks, -1);
    CandidateView view;
    ViewOfClues(clues, marks, view);
    RunFullLogicPass(view);
    // A cell the pass left open is one whose cells grid still holds 0 (HasEmptyCell).
    if (FindCellByCandidateCount(view, kNoCandidate) == kFound || Any(view.open)) return kUnsolved;
    WriteCandidateView(view);
    return kSolved;
}

// As SolvePuzzle leaves a board that naked singles solved: every cell filled, its one
// candidate its digit, and the contradiction test's cell (0, 0).
void WriteSolvedNormal(const PlacedDigits& position) {
    for (int place = 0; place < 81; ++place) {
        const PlaceOf& p = kPlaces[place];
        const int d = position.digits[place];
        board.cells[p.x][p.y] = d;
        for (int k = 1; k <= 9; ++k) board.candidates[p.x][p.y][k] = k == d ? 1 : 0;
    }
    board.foundCell = {.row = 0, .column = 0};
}

// The board's copy of an attempt's digits starts at 0 in every open cell.
template <bool kWide>
SolveResult Attempt(int level) {
    DrawWindow draws;
    StartWindow(draws, device::RandState());
    const CellBits marks = attempt::DrawLayout(draws, level);
    PlacedDigits position;
    std::memset(position.digits, 0, sizeof position.digits);
    const int failedAt = attempt::FillMarkedCells(draws, marks, position);
    WriteClues(position, marks, failedAt);
    if (failedAt >= 0) {
        srand(WindowState(draws));
        return kUnsolved;
    }
    if (level != 0) {
        srand(WindowState(draws));
        return SolveHarder(position, marks);
    }
    const bool solved = attempt::SolveByNakedSingles<kWide>(draws, position);
    srand(WindowState(draws));
    if (!solved) return kUnsolved;
    WriteSolvedNormal(position);
    return kSolved;
}

SolveResult PlainAttempt(int level) {
    return Attempt<false>(level);
}

#if KEZA_WIDE_INSTRUCTIONS
KEZA_WIDE_TARGET SolveResult WideAttempt(int level) {
    return Attempt<true>(level);
}
#else
SolveResult WideAttempt(int level) {
    return Attempt<false>(level);
}
#endif

}  // namespace

void ClearBoard() {
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            board.answer[x][y] = 0;
            board.givens[x][y] = 0;
            board.cells[x][y] = 0;
        }
    }
    board.cursor = {5, 5};
}

SolveResult GeneratePuzzle(int level) {
    level = level != 0 ? 1 : 0;  // any other value would break the count draws
    return WideInstructions() ? WideAttempt(level) : PlainAttempt(level);
}

}  // namespace keza
