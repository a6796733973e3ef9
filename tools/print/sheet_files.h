// A sheet of printed boards written to its files: puzzle pages, then answer pages when
// asked, as one PDF, or as one SVG or PNG file a page. The file's extension picks the
// format. A sheet of one page goes to the file named; several SVG or PNG pages go to
// numbered files beside it, "sheet.png" giving "sheet-1.png", "sheet-2.png", ... with
// the numbers padded to one width ("sheet-01.png" ... "sheet-12.png"), so that they
// sort in page order. PNG pages are drawn at kPngDotsPerInch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/print/board_drawing.h"
#include "tools/print/captions.h"
#include "tools/print/layout.h"
#include "tools/print/paper.h"

namespace keza_print {

enum class SheetFormat { Pdf, Svg, Png };

constexpr double kPngDotsPerInch = 150;

// ".pdf", ".svg" or ".png", in any case; false (format left alone) for anything else.
bool FormatOfFile(const std::string& path, SheetFormat& format);

struct Sheet {
    Paper paper = kA4;
    int perPage = 4;       // puzzles a page: 1, 2, 4 or 6
    bool answers = false;  // answer pages after the puzzles
    std::string title;     // on every page; "" for none
    Language language = Language::English;
};

// The sheet's pages in order, pointing into boards.
std::vector<PageContent> PagesOf(const Sheet& sheet, const std::vector<PrintedBoard>& boards);

// The file each page goes to (a PDF's pages all go to path).
std::vector<std::string> PageFiles(const std::string& path, SheetFormat format, size_t pages);

// A file of the sheet that could not be written, and why.
struct WriteError {
    std::string file;
    std::string why;
};

// Whether files can be made where path names, checked before any work.
std::optional<WriteError> CheckWritable(const std::string& path);

// Draws the sheet into its files; the error when one could not be written. The files
// are written under temporary names and take their own names only when every one is
// whole, so a failure leaves no file of the sheet and the files that had those names
// as they were. So does an interrupt, a hang-up or a termination signal while the
// files are written: the temporary files are removed, and then the signal ends the
// process as it would have.
std::optional<WriteError> WriteSheet(const Sheet& sheet, SheetFormat format, const std::string& path,
                                     const std::vector<PrintedBoard>& boards);

}  // namespace keza_print
