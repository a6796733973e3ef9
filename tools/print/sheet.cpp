// The sheet's format by its file's extension, its pages in order and the files they
// go to.
#include "tools/print/sheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace keza_print {

namespace {

namespace fs = std::filesystem;

std::string Lowered(std::string text) {
    // Taking the character as unsigned char keeps bytes above 0x7F from reaching std::tolower as
    // negative values, for which its behaviour is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// What follows the last dot of the file name decides: "a.svg.PDF" is a PDF. A file named just
// ".pdf" has no extension to std::filesystem, so it gives false.
bool FormatOfFile(const std::string& path, SheetFormat& format) {
    const std::string extension = Lowered(fs::path(path).extension().string());
    if (extension == ".pdf") {
        format = SheetFormat::Pdf;
    } else if (extension == ".svg") {
        format = SheetFormat::Svg;
    } else if (extension == ".png") {
        format = SheetFormat::Png;
    } else {
        return false;
    }
    return true;
}

std::vector<PageContent> PagesOf(const Sheet& sheet, const std::vector<PrintedBoard>& boards) {
    std::vector<PageContent> pages;
    const auto addPages = [&](PageKind kind, size_t perPage, const std::string& heading) {
        // Five boards at four a page start pages at 0 and 4, holding four boards and one. perPage
        // has to be above zero, or first would never advance.
        for (size_t first = 0; first < boards.size(); first += perPage) {
            PageContent page;
            page.kind = kind;
            page.heading = heading;
            // The page keeps addresses of the caller's elements, so boards must outlive the pages
            // and must not be resized while they are in use.
            for (size_t i = first; i < boards.size() && i < first + perPage; ++i) page.boards.push_back(&boards[i]);
            pages.push_back(std::move(page));
        }
    };
    addPages(PageKind::Puzzles, static_cast<size_t>(sheet.perPage), sheet.title);
    if (sheet.answers) addPages(PageKind::Answers, kAnswersPerPage, AnswersHeading(sheet.language, sheet.title));
    return pages;
}

std::vector<std::string> PageFiles(const std::string& path, SheetFormat format, size_t pages) {
    if (format == SheetFormat::Pdf || pages <= 1) return std::vector<std::string>(pages, path);
    const fs::path whole(path);
    const std::string stem = (whole.parent_path() / whole.stem()).string();
    const std::string extension = whole.extension().string();
    // The digits of the last page number set the width: with 12 pages it is 2, so page 3 gets one
    // '0' in front and ends in "-03".
    const size_t width = std::to_string(pages).size();
    std::vector<std::string> files;
    for (size_t page = 1; page <= pages; ++page) {
        const std::string number = std::to_string(page);
        files.push_back(stem + "-" + std::string(width - number.size(), '0') + number + extension);
    }
    return files;
}

}  // namespace keza_print
