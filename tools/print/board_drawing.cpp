// The page's drawing. Each digit 1..9 is laid out once for each size and drawn from
// that layout in every cell: centred across its cell by its own ink, and on one
// baseline for the whole row, set so that the ink of an "8" stands centred down the
// cell (so a row reads as one line of text, as pdftotext reads it back). On answer
// pages the clues are black and the cells the answer fills are grey.
#include "tools/print/board_drawing.h"

#include <pango/pangocairo.h>

#include <array>

namespace keza_print {

namespace {

// Draw paints the page white, then the heading, then pairs each board with the layout's caption
// and board places for DrawText and DrawBoard. DrawBoard takes its digit shapes from DigitsOfSize,
// which builds a set on the first request for a size and keeps it in digits_ for later boards and
// pages. All text is laid out in the one context_ that the constructor sets up. Places are in
// points throughout and are converted to pango's units only at its calls.
constexpr const char* kDigitFont = "DejaVu Sans";
constexpr const char* kLatinTextFont = "DejaVu Sans";
constexpr const char* kJapaneseTextFont = "IPAGothic";
constexpr double kInk = 0.0;          // black
constexpr double kFilledInk = 0.45;   // the grey of digits the answer adds
constexpr int kCells = 9;

// The caller owns the description and must free it. Pango counts in 1/1024 units, so a size of 10
// is passed as 10240.
PangoFontDescription* FontOfSize(const char* family, double size) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    return font;
}

// The cast comes first to keep the fraction: 1536 units give 1.5, not 1.
double Points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

}  // namespace

struct PageDrawer::Digits {
    // Indexed by the digit itself. Slot 0 is never filled and stays null, which is why the
    // destructor tests each one.
    std::array<PangoLayout*, 10> layouts{};
    std::array<double, 10> left{};  // from a cell's centre to the layout's origin
    // From a cell's middle height to the layout's top edge, shared by all nine digits.
    double top = 0;

    ~Digits() {
        for (PangoLayout* layout : layouts) {
            if (layout != nullptr) g_object_unref(layout);
        }
    }
};

PageDrawer::PageDrawer(Language language)
    : language_(language), context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Pango keeps its own copy of the options, so they can be destroyed right after.
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 72);  // a font's size is in points
    // Some characters are shared between East Asian scripts; the language tag helps pango pick
    // fitting shapes for them.
    pango_context_set_language(
        context_, pango_language_from_string(language == Language::Japanese ? "ja" : "en"));
}

PageDrawer::~PageDrawer() {
    // Members are destroyed only after this body has run, so the map is emptied by hand to release
    // the layouts before their context.
    digits_.clear();
    g_object_unref(context_);
}

const PageDrawer::Digits& PageDrawer::DigitsOfSize(double size) {
    // The key is the exact double, so only boards of identical size share a set. A new key starts
    // as a null pointer, and map entries do not move, so returned references stay valid as more
    // sizes are added.
    std::unique_ptr<Digits>& digits = digits_[size];
    if (digits) return *digits;
    digits = std::make_unique<Digits>();
    PangoFontDescription* font = FontOfSize(kDigitFont, size);
    for (int d = 1; d <= 9; ++d) {
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_font_description(layout, font);
        const char text[] = {static_cast<char>('0' + d), '\0'};
        pango_layout_set_text(layout, text, -1);
        PangoRectangle ink;
        pango_layout_get_extents(layout, &ink, nullptr);
        // With ink starting at 1 and 8 wide, this gives -5: the layout starts 5 left of the centre
        // and its ink runs from -4 to 4.
        digits->left[d] = -Points(ink.x) - Points(ink.width) / 2;
        if (d == 8) digits->top = -Points(ink.y) - Points(ink.height) / 2;
        // Digits takes over the reference from pango_layout_new and gives it up in its destructor.
        digits->layouts[d] = layout;
    }
    pango_font_description_free(font);
    return *digits;
}

void PageDrawer::DrawText(cairo_t* cr, const Rect& place, double size, const std::string& text) {
    const char* family = language_ == Language::Japanese ? kJapaneseTextFont : kLatinTextFont;
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* font = FontOfSize(family, size);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Keeps the text on one line even if it holds a line break.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Ellipsizing needs a width: text too long for the place ends in an ellipsis. The place's
    // height is not used.
    pango_layout_set_width(layout, static_cast<int>(place.width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, kInk, kInk, kInk);
    cairo_move_to(cr, place.x, place.y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void PageDrawer::DrawBoard(cairo_t* cr, const Rect& board, PageKind kind, const PrintedBoard& printed) {
    const bool answers = kind == PageKind::Answers;
    const std::string& shown = answers ? printed.answer : printed.clues;
    // A board 270 wide has cells of 30 and digits of size 18.
    const Digits& digits = DigitsOfSize(DigitSize(board));
    const double cell = board.width / kCells;
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const size_t i = static_cast<size_t>(kCells * y + x);
            // Leaves a cell blank for '0', any other character, or a string that is too short, and
            // keeps d within the filled slots 1 to 9.
            if (i >= shown.size() || shown[i] < '1' || shown[i] > '9') continue;
            const int d = shown[i] - '0';
            // Judged by the clues even when the answer is shown, since the answer string alone
            // does not tell given digits from added ones.
            const bool clue = i < printed.clues.size() && printed.clues[i] != '0';
            const double ink = answers && !clue ? kFilledInk : kInk;
            cairo_set_source_rgb(cr, ink, ink, ink);
            cairo_move_to(cr, board.x + (x + 0.5) * cell + digits.left[d],
                          board.y + (y + 0.5) * cell + digits.top);
            pango_cairo_show_layout(cr, digits.layouts[d]);
        }
    }

    const GridLines lines = LinesOf(board);
    cairo_set_source_rgb(cr, kInk, kInk, kInk);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Cairo applies one width to a whole stroke, so thin and thick lines take a pass each. The
    // thick ones come second and lie on top where they cross.
    for (const bool boxLines : {false, true}) {
        cairo_set_line_width(cr, boxLines ? lines.thick : lines.thin);
        for (int i = 1; i < kCells; ++i) {
            if (IsBoxLine(i) != boxLines) continue;
            cairo_move_to(cr, ColumnLine(board, i), board.y);
            cairo_line_to(cr, ColumnLine(board, i), board.y + board.height);
            cairo_move_to(cr, board.x, RowLine(board, i));
            cairo_line_to(cr, board.x + board.width, RowLine(board, i));
        }
        cairo_stroke(cr);
    }
    // The last pass left the thick width set.
    cairo_set_line_width(cr, lines.thin);
    cairo_rectangle(cr, board.x, board.y, board.width, board.height);
    cairo_stroke(cr);
}

void PageDrawer::Draw(cairo_t* cr, const Paper& paper, const PageLayout& layout,
                      const PageContent& content) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, paper.width, paper.height);
    cairo_fill(cr);
    if (!content.heading.empty() && layout.heading.height > 0) {
        DrawText(cr, layout.heading, layout.headingSize, content.heading);
    }
    // Stops at the shorter list: five boards on a page of six slots leave the last slot blank.
    for (size_t i = 0; i < content.boards.size() && i < layout.boards.size(); ++i) {
        DrawText(cr, layout.captions[i], layout.captionSize, content.boards[i]->caption);
        DrawBoard(cr, layout.boards[i], content.kind, *content.boards[i]);
    }
}

}  // namespace keza_print
