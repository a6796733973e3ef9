// The page's measures. Margins and gaps are fixed lengths; a board is the largest
// square its slot holds under its caption, centred in the slot, so a page of fewer,
// larger boards uses the paper as well as one of many.
#include "tools/print/layout.h"

#include <algorithm>

namespace keza_print {

namespace {

constexpr double kMargin = 36;  // half an inch round the page
constexpr double kGap = 18;     // between slots, each way
constexpr double kHeadingSize = 16;
constexpr double kHeadingBand = 2 * kHeadingSize;  // the heading line and the space under it
constexpr double kPuzzleCaptionSize = 10;
constexpr double kAnswerCaptionSize = 8;
constexpr double kCaptionBand = 1.8;  // caption line and space, in caption sizes
// The game draws cell lines a pixel wide in cells of about two dozen pixels; on
// paper the same proportion, never finer than a printer shows well.
constexpr double kThinPerSide = 1.0 / 360;
constexpr double kThinnest = 0.5;
constexpr double kBoxLineWidths = 3;
constexpr double kDigitPerCell = 0.6;
constexpr int kCells = 9;

struct Grid {
    int columns;
    int rows;
};

Grid GridOf(PageKind kind, int perPage) {
    if (kind == PageKind::Answers) return {3, 4};
    switch (perPage) {
        case 1:
            return {1, 1};
        case 2:
            return {1, 2};
        case 4:
            return {2, 2};
        default:
            return {2, 3};
    }
}

size_t PagesOf(size_t items, size_t perPage) { return (items + perPage - 1) / perPage; }

}  // namespace

bool PerPageAllowed(long long perPage) {
    return perPage == 1 || perPage == 2 || perPage == 4 || perPage == 6;
}

PageLayout LayOutPage(const Paper& paper, PageKind kind, int perPage, bool withHeading) {
    PageLayout page;
    double top = kMargin;
    const double width = paper.width - 2 * kMargin;
    if (withHeading) {
        page.headingSize = kHeadingSize;
        page.heading = {kMargin, top, width, kHeadingSize * 1.25};
        top += kHeadingBand;
    }
    page.captionSize = kind == PageKind::Answers ? kAnswerCaptionSize : kPuzzleCaptionSize;
    const double captionBand = kCaptionBand * page.captionSize;
    const Grid grid = GridOf(kind, perPage);
    const double slotWidth = (width - (grid.columns - 1) * kGap) / grid.columns;
    const double slotHeight = (paper.height - kMargin - top - (grid.rows - 1) * kGap) / grid.rows;
    const double side = std::min(slotWidth, slotHeight - captionBand);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const double slotX = kMargin + column * (slotWidth + kGap);
            const double slotY = top + row * (slotHeight + kGap);
            const double x = slotX + (slotWidth - side) / 2;
            const double y = slotY + (slotHeight - side - captionBand) / 2;
            page.captions.push_back({x, y, side, page.captionSize * 1.25});
            page.boards.push_back({x, y + captionBand, side, side});
        }
    }
    return page;
}

GridLines LinesOf(const Rect& board) {
    const double thin = std::max(kThinnest, board.width * kThinPerSide);
    return {thin, kBoxLineWidths * thin};
}

double ColumnLine(const Rect& board, int i) { return board.x + board.width * i / kCells; }

double RowLine(const Rect& board, int i) { return board.y + board.height * i / kCells; }

bool IsBoxLine(int i) { return i == 3 || i == 6; }

double DigitSize(const Rect& board) { return kDigitPerCell * board.width / kCells; }

size_t PuzzlePages(size_t boards, int perPage) {
    return PagesOf(boards, static_cast<size_t>(perPage));
}

size_t AnswerPages(size_t boards) { return PagesOf(boards, kAnswersPerPage); }

}  // namespace keza_print
