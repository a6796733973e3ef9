// Where everything stands on a printed page, in points from the page's top left
// corner (y grows downwards, as in cairo): an optional heading line across the top,
// then a grid of equal slots, each holding a caption line and, under it, a square
// board of 9 x 9 cells. Puzzle pages hold 1, 2, 4 or 6 boards; answer pages hold 12
// smaller ones. Nothing here draws: the drawing (tools/print/board_drawing.h) and the
// tests both place things by these numbers.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/print/paper.h"

namespace keza_print {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class PageKind { Puzzles, Answers };

constexpr int kAnswersPerPage = 12;

// 1, 2, 4 and 6 puzzles a page.
bool PerPageAllowed(long long perPage);

struct PageLayout {
    Rect heading;  // height 0 when the page has no heading
    double headingSize = 0;
    double captionSize = 0;
    std::vector<Rect> captions;  // one above each board
    std::vector<Rect> boards;    // squares, in reading order: left to right, then down
};

PageLayout LayOutPage(const Paper& paper, PageKind kind, int perPage, bool withHeading);

// The cell lines of a board: thin, and the two lines between its boxes each way
// three times as wide, as on the game's own board; the outer border is thin too.
struct GridLines {
    double thin = 0;
    double thick = 0;
};
GridLines LinesOf(const Rect& board);
// Where grid line i (0..9) runs through its middle, across and down the board.
double ColumnLine(const Rect& board, int i);
double RowLine(const Rect& board, int i);
bool IsBoxLine(int i);
// The height of a digit's em square in a cell.
double DigitSize(const Rect& board);

// Pages of puzzles, then of answers when they are asked for.
size_t PuzzlePages(size_t boards, int perPage);
size_t AnswerPages(size_t boards);

}  // namespace keza_print
