// Drawing a printed page with cairo, its text laid out by pango: the heading, and each
// board with its caption, cell lines and digits, where tools/print/layout.h places
// them. Digits are in DejaVu Sans; captions and the heading too, or in IPA Gothic for
// Japanese, each found through fontconfig. Text is laid out without hinting, so that
// a page has the same shapes and places in every format and at every size.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/print/captions.h"
#include "tools/print/layout.h"
#include "tools/print/sheet.h"

typedef struct _PangoContext PangoContext;

namespace keza_print {

// Draws pages in one language; it keeps the fonts and the digits' shapes it has
// laid out for every page after. Text must be UTF-8.
class PageDrawer {
public:
    explicit PageDrawer(Language language);
    ~PageDrawer();
    PageDrawer(const PageDrawer&) = delete;
    PageDrawer& operator=(const PageDrawer&) = delete;

    // Draws the page on white, in points (the caller scales for pixels).
    void Draw(cairo_t* cr, const Paper& paper, const PageLayout& layout, const PageContent& content);

private:
    struct Digits;
    const Digits& DigitsOfSize(double size);
    void DrawText(cairo_t* cr, const Rect& place, double size, const std::string& text);
    void DrawBoard(cairo_t* cr, const Rect& board, PageKind kind, const PrintedBoard& printed);

    Language language_;
    PangoContext* context_;
    std::map<double, std::unique_ptr<Digits>> digits_;
};

}  // namespace keza_print
