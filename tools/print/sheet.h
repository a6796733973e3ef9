// A sheet of printed boards as the tool asks for it: its paper, boards a page, answer
// pages and title, the format its file's extension picks, the pages it has and the
// files they go to. Nothing here draws: the drawing and the files are sheet_files.h's.
#pragma once

#include <string>
#include <vector>

#include "tools/print/captions.h"
#include "tools/print/layout.h"
#include "tools/print/paper.h"

namespace keza_print {

// One board to print. clues and answer are 81 characters '0'..'9' row by row, from
// the top left corner; '0' is an open cell. The answer may be empty on puzzle pages.
struct PrintedBoard {
    std::string caption;
    std::string clues;
    std::string answer;
};

// What one page shows: its kind, its heading ("" for none) and its boards, at most as
// many as its layout has places for.
struct PageContent {
    PageKind kind = PageKind::Puzzles;
    std::string heading;
    std::vector<const PrintedBoard*> boards;
};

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

}  // namespace keza_print
