// keza-puzzles' output formats, all in one place: line (the bare puzzles or answers),
// csv (a header line, then one record a line) and json (one object a line), for what
// generate makes and what solve makes of each input line. Every text returned ends
// with its line feed; "" where a format has nothing to say.
#pragma once

#include <string>

namespace keza_tool {

enum class Format { Line, Csv, Json };

// "line", "csv" or "json"; false (format left alone) for any other name.
bool FormatNamed(const std::string& name, Format& format);

// A puzzle made by number: its clues and answer, 81 characters 0..9 each.
struct Generated {
    long long level = 0;
    long long number = 0;
    std::string puzzle;
    std::string answer;
};

std::string GeneratedHeader(Format format);
// withAnswer: the line format follows the puzzle with a space and its answer.
std::string GeneratedRecord(Format format, const Generated& generated, bool withAnswer);

// What became of one input line of solve.
enum class LineStatus { Solved, Unsolvable, BadLine };

struct LineOutcome {
    LineStatus status = LineStatus::BadLine;
    std::string puzzle;  // the clues, 81 characters 0..9 (not for a bad line)
    std::string answer;  // when solved
    std::string error;   // for a bad line
};

std::string SolvedHeader(Format format);
// file is "-" for standard input; line counts from 1.
std::string SolvedRecord(Format format, const std::string& file, long line,
                         const LineOutcome& outcome);

}  // namespace keza_tool
