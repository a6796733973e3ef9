// keza-puzzles print, run as a user would and read back as a reader would: the PDF's
// text (pdftotext, cut to each board's square as the layout places it) is the puzzles'
// clues and answers in order; pdfinfo gives the pages and the paper asked for, or the
// locale's; a PNG page has its grid lines where the layout puts them, the box lines
// the wider; captions name each puzzle in the locale's language; the same command
// writes the same bytes; bad lines and outputs are reported with their statuses.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/text/line_reader.h"
#include "tests/tools/tool_fixture.h"
#include "tools/print/layout.h"
#include "tools/print/paper.h"
#include "tools/print/sheet_files.h"

namespace {

namespace fs = std::filesystem;
using keza_print::PageKind;
using keza_print::PageLayout;
using keza_print::Paper;
using keza_print::Rect;
using tool_test::Lines;
using tool_test::ReadFile;
using tool_test::ToolRun;

// Both strings hold 81 characters, nine rows of nine read from the top left, as generate
// --solution prints them. DigitRows cuts them by that width.
struct Puzzle {
    std::string clues;
    std::string answer;
};

// The digits 1-9 of each row that has any, top to bottom: what a reader of the
// printed board sees of the grid, row by row.
std::vector<std::string> DigitRows(const std::string& grid) {
    // A row without clues adds no entry, because pdftotext has no digits to give for it and
    // DigitLines drops such lines too. The two lists can then be compared directly. A row
    // "050070000" gives "57", so the order of digits is checked but not their columns.
    std::vector<std::string> rows;
    // The grid needs its full 81 characters: substr throws when 9 * y lies beyond the end of a
    // shorter string.
    for (size_t y = 0; y < 9; ++y) {
        std::string digits;
        for (const char c : grid.substr(9 * y, 9)) {
            if (c >= '1' && c <= '9') digits += c;
        }
        if (!digits.empty()) rows.push_back(digits);
    }
    return rows;
}

std::string WithoutSpaces(std::string text) {
    // U+3000 is the wide space of Japanese text and takes three bytes in UTF-8, so the erase below
    // goes by the string's size and not by one character.
    for (const std::string space : {" ", "\u3000"}) {
        for (size_t at; (at = text.find(space)) != std::string::npos;) text.erase(at, space.size());
    }
    return text;
}

std::vector<std::string> DigitLines(const std::string& text) {
    std::vector<std::string> rows;
    for (const std::string& line : Lines(text)) {
        // Keeps 0 as well, unlike DigitRows. A board that printed its empty cells as zeros would
        // then differ from the expected rows instead of passing unnoticed.
        std::string digits;
        for (const char c : line) {
            if (c >= '0' && c <= '9') digits += c;
        }
        if (!digits.empty()) rows.push_back(digits);
    }
    return rows;
}

// Print makes a page, and TextIn, PageText and Info read it back through the poppler tools, in the
// test's own folder. Runs with the same name share their .out and .err files, so a later run
// replaces them; the ToolRun returned holds its own copy of the text.
class PrintTest : public tool_test::ToolTest {
protected:
    // keza-puzzles print with the arguments, in a locale of the test's choosing.
    ToolRun Print(const std::string& arguments, const std::string& locale = "LANG=C",
                  const std::string& input = "", const std::string& name = "print") const {
        // The stream is a temporary, closed at the end of this statement, so the input is complete
        // on disk before the shell opens it. The command below can name the file without a folder
        // because Shell changes to the test's folder first.
        std::ofstream(folder / (name + ".input")) << input;
        // The three variables would override LANG if the caller's environment had them set. They
        // are removed before the locale's assignments are added, so a case can still set LC_PAPER
        // itself. The locale text goes in unquoted since it may hold several assignments.
        return Shell("env -u LC_ALL -u LC_MESSAGES -u LC_PAPER " + locale + " \"$TOOL\" print --quiet " +
                         arguments + " < " + name + ".input",
                     name);
    }

    // The puzzles generate makes, with their answers.
    std::vector<Puzzle> Generated(const std::string& arguments) const {
        const ToolRun run = Tool("generate --solution " + arguments, "", "generate");
        // EXPECT and not ASSERT, here and in the readers below, because a gtest ASSERT returns
        // without a value and so works in void functions only.
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<Puzzle> puzzles;
        // Characters 0 to 80 are the clues, 81 is the separator and the answer starts at 82. A
        // line shorter than 82 characters makes substr throw.
        for (const std::string& line : Lines(run.out)) puzzles.push_back({line.substr(0, 81), line.substr(82)});
        return puzzles;
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // pdftotext's reading of the rectangle (in points) of one page, laid out.
    std::string TextIn(const std::string& pdf, size_t page, const Rect& area) const {
        // pdftotext takes whole numbers for its crop box, so the layout's fractions are rounded to
        // the nearest point: 36.4 becomes "36".
        const auto number = [](double value) { return std::to_string(static_cast<long>(std::lround(value))); };
        const std::string p = std::to_string(page);
        // At 72 dots per inch one pixel is one point, so the layout's rectangle serves as the crop
        // box without scaling. -f and -l with the same number, counted from 1, select a single
        // page, and the closing "-" sends the text to standard output.
        const ToolRun run = Shell("pdftotext -layout -r 72 -f " + p + " -l " + p + " -x " + number(area.x) +
                                      " -y " + number(area.y) + " -W " + number(area.width) + " -H " +
                                      number(area.height) + " '" + pdf + "' -",
                                  "pdftotext");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    std::string PageText(const std::string& pdf, size_t page) const {
        const std::string p = std::to_string(page);
        // Without -layout the text is not padded to mirror the page, which lets the caption test
        // look for a caption followed directly by a line break.
        const ToolRun run = Shell("pdftotext -f " + p + " -l " + p + " '" + pdf + "' -", "pdftotext");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    // pdfinfo's line that starts with the field's name, without the name.
    std::string Info(const std::string& pdf, const std::string& field) const {
        const ToolRun run = Shell("pdfinfo '" + pdf + "'", "pdfinfo");
        EXPECT_EQ(run.status, 0) << run.err;
        for (const std::string& line : Lines(run.out)) {
            // rfind with position 0 matches at the start of the line only. The colon keeps a field
            // from matching a longer name that begins the same way.
            if (line.rfind(field + ":", 0) == 0) {
                // For "Pages:" the search starts at 6, just past the colon, and skips the padding,
                // which leaves "3" of "Pages:   3". A field that is missing gives the same empty
                // string as one without a value.
                const size_t value = line.find_first_not_of(' ', field.size() + 1);
                return value == std::string::npos ? "" : line.substr(value);
            }
        }
        return "";
    }

    void ExpectPaper(const std::string& pdf, const Paper& paper) const {
        double width = 0;
        double height = 0;
        const std::string size = Info(pdf, "Page size");
        // The size reads like "595.276 x 841.89 pts (A4)"; sscanf takes the two numbers and leaves
        // the rest. A failed ASSERT here ends this helper but not the test that called it.
        ASSERT_EQ(std::sscanf(size.c_str(), "%lf x %lf", &width, &height), 2) << size;
        // Both sides are in points. The small tolerance allows for the rounding in pdfinfo's
        // printed figures.
        EXPECT_NEAR(width, paper.width, 0.01) << paper.name;
        EXPECT_NEAR(height, paper.height, 0.01) << paper.name;
    }

    // The files in a folder of the test's, by name.
    std::vector<std::string> FilesIn(const std::string& name) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / name)) names.push_back(entry.path().filename());
        // A directory iterator gives its entries in no set order, so they are sorted before being
        // compared with a written list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Boards left to right, then down, page by page; answers after the puzzles.
TEST_F(PrintTest, ThePrintedDigitsAreTheCluesAndAnswersInOrder) {
    // The level, seed and count are those given to print below, so generate serves as the
    // independent source of what the sheet must show.
    const std::vector<Puzzle> puzzles = Generated("--level 1 --seed 11 --count 7");
    ASSERT_EQ(puzzles.size(), 7u);
    for (const int perPage : {1, 2, 4, 6}) {
        SCOPED_TRACE("per page " + std::to_string(perPage));
        const std::string pdf = Path("sheet" + std::to_string(perPage) + ".pdf");
        const ToolRun run = Print("--level 1 --seed 11 --count 7 --paper a4 --solutions --per-page " +
                                  std::to_string(perPage) + " --output '" + pdf + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        // Division rounded up: seven puzzles take 7, 4, 2 and 2 pages at 1, 2, 4 and 6 a page. The
        // seven answers then fit on one page more.
        const size_t puzzlePages = (7 + perPage - 1) / perPage;
        EXPECT_EQ(Info(pdf, "Pages"), std::to_string(puzzlePages + 1));
        // The last argument says whether the page has a heading. No title is given, so the puzzle
        // pages have none, while the answer page is laid out with one. A wrong flag here would
        // look for the boards in the wrong place.
        const PageLayout puzzlePage = keza_print::LayOutPage(keza_print::kA4, PageKind::Puzzles, perPage, false);
        const PageLayout answerPage = keza_print::LayOutPage(keza_print::kA4, PageKind::Answers, perPage, true);
        for (size_t i = 0; i < puzzles.size(); ++i) {
            SCOPED_TRACE("puzzle " + std::to_string(i));
            // Pages count from 1. With four a page, puzzle 5 is on page 5 / 4 + 1 = 2, on board 5
            // % 4 = 1.
            const size_t page = i / perPage + 1;
            EXPECT_EQ(DigitLines(TextIn(pdf, page, puzzlePage.boards[i % perPage])), DigitRows(puzzles[i].clues));
            // The answers share the single page after the puzzles, so the board's index is the
            // puzzle's own, whatever the number per page.
            EXPECT_EQ(DigitLines(TextIn(pdf, puzzlePages + 1, answerPage.boards[i])), DigitRows(puzzles[i].answer));
        }
    }
}

TEST_F(PrintTest, PagesComeOnThePaperAskedFor) {
    const struct {
        const char* paper;
        const Paper& expected;
    } cases[] = {{"a4", keza_print::kA4}, {"letter", keza_print::kLetter}, {"a5", keza_print::kA5}};
    for (const auto& c : cases) {
        const std::string pdf = Path(std::string(c.paper) + ".pdf");
        ToolRun run = Print("--seed 3 --count 13 --per-page 6 --paper " + std::string(c.paper) + " --output " + pdf);
        ASSERT_EQ(run.status, 0) << run.err;
        // Thirteen puzzles at six a page fill two pages and start a third.
        EXPECT_EQ(Info(pdf, "Pages"), "3") << c.paper;
        ExpectPaper(pdf, c.expected);
        // Writes over the file of the run before, so the page count below also shows that an
        // existing sheet is replaced.
        run = Print("--seed 3 --count 13 --per-page 6 --solutions --paper " + std::string(c.paper) + " --output " + pdf);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Info(pdf, "Pages"), "5") << c.paper;  // 13 answers take two pages of 12
    }
}

// The locale's paper, from a locale built into the test's folder: US letter for
// en_US; A4 for the C locale, and for a locale that is not there.
TEST_F(PrintTest, WithoutPaperTheLocalesIsTaken) {
    // The locale is compiled here so that the test does not depend on which ones the machine has
    // installed. ASSERT stops the test at once, as the letter cases mean nothing without it.
    const ToolRun built = Shell("mkdir -p locales && localedef -i en_US -f UTF-8 locales/en_US.UTF-8", "localedef");
    ASSERT_EQ(built.status, 0) << built.err;
    // LOCPATH makes the C library look for locales in this folder. The trailing space separates it
    // from the assignment that each case adds.
    const std::string locales = "LOCPATH='" + Path("locales") + "' ";
    const struct {
        std::string locale;
        const Paper& expected;
    } cases[] = {
        {locales + "LANG=en_US.UTF-8", keza_print::kLetter},
        {locales + "LANG=C LC_PAPER=en_US.UTF-8", keza_print::kLetter},
        {locales + "LANG=en_US.UTF-8 LC_PAPER=C", keza_print::kA4},
        {"LANG=C", keza_print::kA4},
        {"LANG=xx_NOWHERE.UTF-8", keza_print::kA4},
    };
    // The second and third cases set LC_PAPER against LANG in both directions, showing that the
    // paper follows LC_PAPER where it is given and LANG otherwise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string pdf = Path("locale.pdf");
        const ToolRun run = Print("--seed 3 --output " + pdf, c.locale);
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectPaper(pdf, c.expected);
    }
    // The same locale gives letter above, so A5 here shows that the option wins over the locale.
    const ToolRun asked = Print("--seed 3 --paper a5 --output asked.pdf", locales + "LANG=en_US.UTF-8");
    ASSERT_EQ(asked.status, 0) << asked.err;
    ExpectPaper(Path("asked.pdf"), keza_print::kA5);
}

TEST_F(PrintTest, CaptionsNameEachPuzzleInTheLocalesLanguage) {
    const struct {
        const char* locale;
        std::vector<std::string> captions;  // the levels' first two numbers, then lines 1 and 3
        const char* answers;
        // In sorted order, as the sort -u in the command below gives them. The English case
        // expects one font, so an extra one embedded without need would fail it.
        std::vector<std::string> fonts;
    } cases[] = {
        {"LANG=en_GB.UTF-8",
         {"Level 0 · No. 5", "Level 0 · No. 6", "Level 1 (Hi-Lev) · No. 5", "Level 1 (Hi-Lev) · No. 6", "Line 1",
          "Line 3"},
         "Week 2 — Solutions",
         {"DejaVuSans"}},
        {"LANG=ja_JP.UTF-8",
         {"レベル0・問題 5", "レベル0・問題 6", "レベル1（ちょい難）・問題 5", "レベル1（ちょい難）・問題 6", "1行目",
          "3行目"},
         "Week 2\u3000解答",
         {"DejaVuSans", "IPAGothic"}},
    };
    const std::vector<Puzzle> lines = Generated("--seed 8 --count 2");
    const std::string input = lines[0].clues + "\n\n" + lines[1].clues + "\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        std::vector<std::string> pages;
        // The three sources fill pages[0] to pages[2], two captions to a source, so caption i
        // belongs to pages[i / 2]. Standard input is given to all three runs but matters to
        // "--from -" alone.
        for (const char* source : {"--level 0 --seed 5 --count 2", "--level 1 --seed 5 --count 2", "--from -"}) {
            const ToolRun run = Print(std::string(source) + " --solutions --title 'Week 2' --output captions.pdf",
                                      c.locale, input);
            ASSERT_EQ(run.status, 0) << run.err;
            // The text is taken now because the next source writes over the same file. After the
            // loop captions.pdf is the "--from -" sheet, and the heading, title and font checks
            // read that one.
            pages.push_back(PageText(Path("captions.pdf"), 1) + PageText(Path("captions.pdf"), 2));
        }
        for (size_t i = 0; i < c.captions.size(); ++i) {
            // Each caption on its puzzle's page and again over its answer.
            const std::string& text = pages[i / 2];
            const size_t first = text.find(c.captions[i] + "\n");
            ASSERT_NE(first, std::string::npos) << c.captions[i] << " in:\n" << text;
            // Starting one past the first match finds a second, separate occurrence: the caption
            // over the answer.
            EXPECT_NE(text.find(c.captions[i] + "\n", first + 1), std::string::npos) << c.captions[i];
        }
        // The answer pages' heading, its spaces left out (pdftotext gives a wide
        // space as several).
        const std::string heading = Lines(TextIn(Path("captions.pdf"), 2, {0, 0, 595, 70}))[0];
        EXPECT_EQ(WithoutSpaces(heading), WithoutSpaces(c.answers)) << heading;
        EXPECT_EQ(Info(Path("captions.pdf"), "Title"), "Week 2");
        // tail drops the two header lines of pdffonts and awk keeps the name. A subset font is
        // listed with a tag, as in "ABCDEF+DejaVuSans", and cut takes what follows the plus; a
        // name without a plus passes through whole.
        const ToolRun fonts = Shell("pdffonts captions.pdf | tail -n +3 | awk '{print $1}' | cut -d+ -f2 | sort -u",
                                    "pdffonts");
        EXPECT_EQ(Lines(fonts.out), c.fonts);
    }
}

// Along a line across the board a little way into each row (or down it, a little way
// into each column), clear of the digits, the dark runs are the ten grid lines.
struct DarkRun {
    double middle;  // in pixels
    double ink;     // the run's darkness added up: the line's width in pixels
};

// Holds the decoded page for as long as the object lives. Read must be true before the pixels are
// asked for, and Darkness does not check its coordinates, so callers keep them within Width and
// Height.
class PngPage {
public:
    // Cairo returns a surface in an error state, not null, when the file cannot be read. The
    // destructor can therefore release it either way, and Read reports the failure.
    explicit PngPage(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~PngPage() { cairo_surface_destroy(surface_); }
    bool Read() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }

    // 0 for white to 1 for black.
    double Darkness(int x, int y) const {
        // The stride is in bytes and may exceed the width times four, so the row is found on the
        // byte pointer before the cast to whole pixels.
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        const int sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
        // White sums to 765 and gives 0, black sums to 0 and gives 1. The 255.0 keeps the division
        // from being done in whole numbers.
        return 1 - sum / (3 * 255.0);
    }

    // Runs of pixels that are not white, from from to to (inclusive), along x at row
    // at or along y at column at; a run is dark where a pixel is more than half so.
    std::vector<DarkRun> Runs(bool across, int at, int from, int to) const {
        std::vector<DarkRun> runs;
        int start = -1;
        double ink = 0;
        bool dark = false;
        // Goes one step past the end, where the darkness counts as 0 without a pixel being read.
        // That closes a run that reaches the last pixel, which would otherwise be lost.
        for (int i = from; i <= to + 1; ++i) {
            const double darkness = i <= to ? (across ? Darkness(i, at) : Darkness(at, i)) : 0;
            // The 0.02 lets nearly white pixels count as white: a grey of 250 has a darkness of
            // 0.0196 and starts no run.
            if (darkness > 0.02 && start < 0) {
                start = i;
                ink = 0;
                dark = false;
            }
            if (start < 0) continue;
            if (darkness > 0.02) {
                ink += darkness;
                dark = dark || darkness > 0.5;
                continue;
            }
            // Here i is the first white pixel after the run. A run over pixels 10 to 13 ends with
            // i = 14 and has its middle at (10 + 13) / 2 = 11.5. A run that stayed at half dark or
            // less is dropped.
            if (dark) runs.push_back({(start + i - 1) / 2.0, ink});
            start = -1;
        }
        return runs;
    }

private:
    cairo_surface_t* surface_;
};

TEST_F(PrintTest, APngPageHasItsGridLinesWhereTheLayoutPutsThem) {
    const ToolRun run = Print("--seed 21 --count 6 --per-page 6 --paper a4 --output sheet.png");
    ASSERT_EQ(run.status, 0) << run.err;
    const PngPage png(Path("sheet.png"));
    ASSERT_TRUE(png.Read());
    // Pixels to a point, as the layout measures in points of 1/72 inch.
    const double scale = keza_print::kPngDotsPerInch / 72;
    EXPECT_EQ(png.Width(), std::lround(keza_print::kA4.width * scale));
    EXPECT_EQ(png.Height(), std::lround(keza_print::kA4.height * scale));
    const PageLayout layout = keza_print::LayOutPage(keza_print::kA4, PageKind::Puzzles, 6, false);
    ASSERT_EQ(layout.boards.size(), 6u);
    // The first and last of the six boards, at opposite corners of the page, so an error in scale
    // or spacing that grows across the page shows on the second.
    for (const size_t b : {size_t{0}, size_t{5}}) {
        const Rect& board = layout.boards[b];
        const double cell = board.width / 9;
        const keza_print::GridLines lines = keza_print::LinesOf(board);
        for (const bool across : {true, false}) {
            for (int k = 0; k < 9; ++k) {
                SCOPED_TRACE("board " + std::to_string(b) + (across ? " row " : " column ") + std::to_string(k));
                // Fifteen hundredths into a cell lies past the grid line at its edge and before
                // the digit, so the scan meets neither.
                const double into = (across ? board.y : board.x) + (k + 0.15) * cell;
                const double start = across ? board.x : board.y;
                // The scan starts and ends three points outside the board, so the two outer lines
                // are measured whole with white on both sides. The board's width serves for both
                // directions because boards are square.
                const std::vector<DarkRun> runs =
                    png.Runs(across, static_cast<int>(into * scale), static_cast<int>((start - 3) * scale),
                             static_cast<int>((start + board.width + 3) * scale));
                // Nine cells have ten borders. ASSERT, because the loops below index runs 0 to 9.
                ASSERT_EQ(runs.size(), 10u);
                for (int i = 0; i <= 9; ++i) {
                    // A scan across the page crosses the column lines, and a scan down it crosses
                    // the row lines.
                    const double line = across ? keza_print::ColumnLine(board, i) : keza_print::RowLine(board, i);
                    // Runs counts in pixel indices, while the layout's positions are edges: pixel
                    // n covers n to n + 1. A line centred at 100 that fills pixels 98 to 101 has
                    // its middle at 99.5, hence the half taken off.
                    EXPECT_NEAR(runs[i].middle, line * scale - 0.5, 1.0) << "line " << i;
                    const double width = keza_print::IsBoxLine(i) ? lines.thick : lines.thin;
                    EXPECT_NEAR(runs[i].ink, width * scale, 0.35) << "line " << i;
                }
                // The box lines as on the game's board: three times the cell lines.
                for (const int box : {3, 6}) {
                    for (const int cellLine : {1, 2, 4, 5, 7, 8}) EXPECT_GT(runs[box].ink, 2.5 * runs[cellLine].ink);
                }
            }
        }
    }
}

TEST_F(PrintTest, TheSameCommandWritesTheSameBytes) {
    for (const char* extension : {"pdf", "svg", "png"}) {
        SCOPED_TRACE(extension);
        const std::string tail = std::string(" --level 1 --seed 4 --count 6 --per-page 6 --solutions --title 'Sheet'");
        // The folders are made beforehand because print does not create them: an output in a
        // folder that is not there is an error, as ErrorsHaveTheDocumentedStatuses expects.
        fs::create_directories(folder / "first");
        fs::create_directories(folder / "second");
        ToolRun run = Print("--jobs 1 --output first/sheet." + std::string(extension) + tail);
        ASSERT_EQ(run.status, 0) << run.err;
        // Differs from the first run in its folder and its number of jobs, so the bytes may depend
        // on neither.
        run = Print("--jobs 3 --output second/sheet." + std::string(extension) + tail);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> names = FilesIn("first");
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(FilesIn("second"), names);
        for (const std::string& name : names) {
            const std::string bytes = ReadFile(folder / "first" / name);
            // Two empty or cut-off files would also be equal, so a least size is asked for first.
            EXPECT_GT(bytes.size(), 1000u) << name;
            EXPECT_EQ(bytes, ReadFile(folder / "second" / name)) << name;
        }
        // Cleared so that the next format's list of names holds its own files and no others.
        fs::remove_all(folder / "first");
        fs::remove_all(folder / "second");
    }
    ASSERT_EQ(Print("--seed 4 --output dated.pdf").status, 0);
    // Info gives an empty string for a field that is absent. A creation date in the file would
    // make two runs of one command differ.
    EXPECT_EQ(Info(Path("dated.pdf"), "CreationDate"), "");
    EXPECT_EQ(Info(Path("dated.pdf"), "Creator"), "keza-puzzles");
}

TEST_F(PrintTest, SeveralPagesGoToNumberedFiles) {
    // SVG and PNG take one file for each page, numbered from 1 and padded to the width of the last
    // number: 4 pages give "-1", 10 give "-01". A single page keeps the plain name, and a PDF
    // holds its pages in one file. "SHEET.PDF" shows that the extension may be in capitals.
    const struct {
        const char* arguments;
        const char* output;
        std::vector<std::string> files;
    } cases[] = {
        {"--count 3 --per-page 1 --solutions", "sheet.svg", {"sheet-1.svg", "sheet-2.svg", "sheet-3.svg", "sheet-4.svg"}},
        {"--count 10 --per-page 1", "sheet.png",
         {"sheet-01.png", "sheet-02.png", "sheet-03.png", "sheet-04.png", "sheet-05.png", "sheet-06.png",
          "sheet-07.png", "sheet-08.png", "sheet-09.png", "sheet-10.png"}},
        {"--count 6 --per-page 6", "one.page.svg", {"one.page.svg"}},
        {"--count 7 --per-page 6 --solutions", "SHEET.PDF", {"SHEET.PDF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        fs::create_directories(folder / "sheets");
        const ToolRun run =
            Print("--seed 9 --paper letter " + std::string(c.arguments) + " --output sheets/" + c.output);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(FilesIn("sheets"), c.files);  // and no temporary file left
        const std::string first = ReadFile(folder / "sheets" / c.files[0]);
        if (c.files[0].find(".svg") != std::string::npos) {
            EXPECT_NE(first.find("<svg"), std::string::npos);
            // US letter is 8.5 by 11 inches, and 8.5 * 72 = 612 and 11 * 72 = 792 points.
            EXPECT_NE(first.find("width=\"612pt\" height=\"792pt\""), std::string::npos) << first.substr(0, 300);
        }
        fs::remove_all(folder / "sheets");
    }
}

TEST_F(PrintTest, BadLinesAreReportedAndTheRestPrinted) {
    const std::vector<Puzzle> good = Generated("--seed 30 --count 2");
    // Seven lines: 1 is too short, 2 is good, 3 is empty, 4 has wrong characters, 5 has two 1s in
    // its first row and so no solution, 6 is good with its answer after a space, and 7 is one byte
    // over the limit.
    const std::string input = "123\n" + good[0].clues + "\n\n" + std::string(81, 'x') + "\n" + "11" +
                              std::string(79, '0') + "\n" + good[1].clues + " " + good[1].answer + "\n" +
                              std::string(host::kMaxLineLength + 1, '0') + "\n";
    std::ofstream(folder / "puzzles.txt") << input;
    for (const char* from : {"puzzles.txt", "-"}) {
        SCOPED_TRACE(from);
        const ToolRun run = Print("--from " + std::string(from) + " --per-page 2 --output lines.pdf", "LANG=C", input);
        // The status is 1 although a sheet is written: any bad line makes the run count as failed.
        EXPECT_EQ(run.status, 1);
        // Messages name the source only when it is a file; for standard input the line number
        // stands alone.
        const std::string where = std::string(from) == "-" ? "" : " (puzzles.txt)";
        EXPECT_EQ(Lines(run.err), (std::vector<std::string>{
                                      "error: line 1: expected 81 cells, found 3" + where,
                                      "error: line 4: cell 1 is 'x', not a digit or '.'" + where,
                                      "error: line 5: unsolvable" + where,
                                      "error: line 7: the line is longer than 1048576 bytes" + where,
                                  }));
        const std::string pdf = Path("lines.pdf");
        // The two good puzzles fill one page at two a page, so the bad lines leave no gaps. Their
        // captions keep the line numbers of the input, 2 and 6.
        EXPECT_EQ(Info(pdf, "Pages"), "1");
        const std::string text = PageText(pdf, 1);
        EXPECT_NE(text.find("Line 2\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Line 6\n"), std::string::npos) << text;
        const PageLayout layout = keza_print::LayOutPage(keza_print::kA4, PageKind::Puzzles, 2, false);
        EXPECT_EQ(DigitLines(TextIn(pdf, 1, layout.boards[0])), DigitRows(good[0].clues));
        EXPECT_EQ(DigitLines(TextIn(pdf, 1, layout.boards[1])), DigitRows(good[1].clues));
    }
}

TEST_F(PrintTest, ErrorsHaveTheDocumentedStatuses) {
    // Set up for the cases below: a folder that has an output's name, and an earlier file that
    // must outlive the failed runs.
    fs::create_directories(folder / "afolder.pdf");
    std::ofstream(folder / "kept.pdf") << "an earlier sheet";
    const struct {
        // Put into the shell command as it stands, so quotes and $(...) work. The titles built
        // with printf hold a real line break and a lone byte 377 octal, which is not valid UTF-8.
        std::string arguments;
        // 2 is for a command line that cannot be accepted, 1 for a run that fails on its input or
        // output.
        int status;
        std::string error;  // the start of standard error's first line
    } cases[] = {
        {"--output sheet.txt", 2, "keza-puzzles: --output must name a .pdf, .svg or .png file"},
        {"--output sheet", 2, "keza-puzzles: --output must name a .pdf, .svg or .png file"},
        {"--seed 1", 2, "keza-puzzles: print needs --output FILE"},
        {"--output s.pdf --from - --level 1", 2, "keza-puzzles: --from takes no --level"},
        {"--output s.pdf --number 4 --count 2", 2, "keza-puzzles: --number names one puzzle"},
        {"--output s.pdf --per-page 3", 2, "keza-puzzles: --per-page must be 1, 2, 4 or 6"},
        {"--output s.pdf --paper b5", 2, "keza-puzzles: --paper must be a4, letter or a5"},
        {"--output s.pdf --count 0", 2, "keza-puzzles: --count 0 leaves nothing to print"},
        {"--output s.pdf --format csv", 2, "keza-puzzles: unknown option '--format' for print"},
        {"--output s.pdf --title \"$(printf 'two\\nlines')\"", 2, "keza-puzzles: --title must be one line"},
        {"--output s.pdf --title \"$(printf '\\377')\"", 2, "keza-puzzles: --title must be one line"},
        {"--output nowhere/s.pdf", 1, "error: cannot write nowhere/s.pdf: No such file or directory"},
        {"--output afolder.pdf", 1, "error: cannot write afolder.pdf: it is a folder"},
        {"--output s.pdf --from missing.txt", 1, "error: cannot read missing.txt"},
        {"--output kept.pdf --from -", 1, "error: line 1: expected 81 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = Print(c.arguments, "LANG=C", "not a puzzle\n");
        EXPECT_EQ(run.status, c.status);
        ASSERT_FALSE(run.err.empty());
        // Compares the start alone, so a message may go on after the expected text.
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
        // The cases share one folder, so this also catches a file left by any case before. A
        // refused run must not create the missing folder either.
        EXPECT_FALSE(fs::exists(folder / "s.pdf"));
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
    }
    // Nothing to print: the file of that name stays as it was.
    const ToolRun none = Print("--output kept.pdf --from -", "LANG=C", "");
    EXPECT_EQ(none.status, 1);
    // Empty input has no bad line to report, so this message is the whole of standard error.
    EXPECT_EQ(none.err, "error: no puzzles to print; kept.pdf not written\n");
    EXPECT_EQ(ReadFile(folder / "kept.pdf"), "an earlier sheet");
    // Gathers names that begin with a dot, which a directory listing gives too, to show that the
    // failed runs above left no hidden file beside the output.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name[0] == '.') left.push_back(name);
    }
    EXPECT_EQ(left, std::vector<std::string>{});
}

// A termination while the pages are written leaves none of them, nor a temporary
// file, and ends the tool as the signal does; an interrupt the shell has the
// background job ignore changes nothing.
TEST_F(PrintTest, ASignalWhileWritingLeavesNoFile) {
    // The folder is made inside the background job, so ls may run before it exists; its error is
    // discarded and the loop tries again. The signal goes out once something appears in the
    // folder, or after 6000 waits of 0.01 s, about a minute. Then the job's status is printed,
    // followed by what is left, hidden files included.
    const std::string run =
        "mkdir -p sheets && \"$TOOL\" print --quiet --seed 1 --count 40 --per-page 1 --output sheets/s.png & "
        "pid=$!; i=0; while [ -z \"$(ls -A sheets 2>/dev/null)\" ] && [ $i -lt 6000 ]; do sleep 0.01; "
        "i=$((i+1)); done; kill -SIGNAL $pid; wait $pid; echo $?; ls -A sheets";
    const auto withSignal = [&run](const std::string& signal) {
        // Works on a copy, so the template keeps its placeholder for the next signal. The 6 is the
        // length of "SIGNAL".
        const std::string command = std::string(run).replace(run.find("SIGNAL"), 6, signal);
        // The command is quoted for this inner sh, and Shell quotes the result once more for its
        // own. The timeout ends a run that hangs.
        return "timeout 120 sh -c '" + Escaped(command) + "'";
    };
    ToolRun ended = Shell(withSignal("TERM"), "term");
    // SIGTERM is 15, and 128 + 15 = 143. A single line of output means that ls had nothing to
    // list.
    EXPECT_EQ(Lines(ended.out), std::vector<std::string>{"143"}) << ended.err;  // 128 + SIGTERM, no file
    // The folder must be gone before the second run, whose wait loop takes anything in it as a
    // sign that writing has begun.
    fs::remove_all(folder / "sheets");
    ended = Shell(withSignal("INT"), "int");
    const std::vector<std::string> lines = Lines(ended.out);
    ASSERT_EQ(lines.size(), 41u) << ended.out << ended.err;
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "s-01.png");
    EXPECT_EQ(lines[40], "s-40.png");
}

// The layout itself, on every paper and page: boards inside the margins, each under
// its caption, none over another; fewer boards a page are larger ones.
TEST(PrintLayoutTest, BoardsFitThePaperAndNeverOverlap) {
    for (const Paper& paper : {keza_print::kA4, keza_print::kLetter, keza_print::kA5}) {
        // Larger than any board, so the first size passes. It starts afresh for each paper, as
        // sizes are compared within one paper.
        double lastSide = 1e9;
        for (const int perPage : {1, 2, 4, 6}) {
            for (const PageKind kind : {PageKind::Puzzles, PageKind::Answers}) {
                for (const bool heading : {false, true}) {
                    SCOPED_TRACE(std::string(paper.name) + " per page " + std::to_string(perPage) +
                                 (kind == PageKind::Answers ? " answers" : " puzzles") + (heading ? " heading" : ""));
                    const PageLayout page = keza_print::LayOutPage(paper, kind, perPage, heading);
                    // An answer page has the same number of boards whatever was asked for the
                    // puzzle pages.
                    const size_t count = kind == PageKind::Answers ? keza_print::kAnswersPerPage : perPage;
                    ASSERT_EQ(page.boards.size(), count);
                    ASSERT_EQ(page.captions.size(), count);
                    const double headingEnd = page.heading.y + page.heading.height;
                    for (size_t i = 0; i < count; ++i) {
                        const Rect& board = page.boards[i];
                        const Rect& caption = page.captions[i];
                        EXPECT_DOUBLE_EQ(board.width, board.height);
                        EXPECT_DOUBLE_EQ(board.width, page.boards[0].width);
                        // The margin is 36 points, half an inch. The 1e-9 absorbs rounding where a
                        // board lies exactly on it.
                        EXPECT_GE(board.x, 36 - 1e-9);
                        EXPECT_LE(board.x + board.width, paper.width - 36 + 1e-9);
                        EXPECT_LE(board.y + board.height, paper.height - 36 + 1e-9);
                        // A caption starts below the heading where there is one, and otherwise at
                        // the top margin.
                        EXPECT_GE(caption.y, heading ? headingEnd : 36 - 1e-9);
                        EXPECT_LE(caption.y + caption.height, board.y);
                        // Compares a board with those before it, so each pair is checked once.
                        for (size_t j = 0; j < i; ++j) {
                            const Rect& other = page.boards[j];
                            // Two boards are apart if either lies wholly to the left of the other,
                            // or if the later one's caption starts at or below the earlier one's
                            // bottom edge. Using the caption and not the board keeps the caption
                            // from being covered as well.
                            const bool apart = board.x >= other.x + other.width || other.x >= board.x + board.width ||
                                               caption.y >= other.y + other.height;
                            EXPECT_TRUE(apart) << "boards " << j << " and " << i;
                        }
                    }
                    // Sizes are compared among puzzle pages without a heading, since a heading or
                    // the answers' fixed count would mix in other sizes. The side may stay equal
                    // or shrink as perPage goes from 1 to 6.
                    if (kind == PageKind::Puzzles && !heading) {
                        EXPECT_LE(page.boards[0].width, lastSide);
                        lastSide = page.boards[0].width;
                    }
                }
            }
        }
    }
}

}  // namespace
