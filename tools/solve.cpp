// solve: a worker reads one line's clues and solves them through the clue loader
// (levels 2, 3, then 1, each from the clues afresh; or the one level asked for), and
// sends the outcome back as one line; the tool reports bad lines and formats the rest.
#include "tools/solve.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/board_state.h"
#include "files/clues.h"
#include "host/text/line_reader.h"
#include "host/text/numbers.h"
#include "host/text/printable.h"
#include "tools/output.h"
#include "tools/sources.h"

namespace keza_tool {

namespace {

constexpr int kBadInput = 1;

struct SolveOptions {
    int onlyLevel = kAsLoaded;
    std::vector<std::string> files;
    BatchOptions batch;
};

// The game's answer to the clues, or "" when it refuses them.
std::string SolveClues(const std::string& clues, int onlyLevel) {
    const std::wstring text(clues.begin(), clues.end());
    // kAsLoaded selects the loader's own series of levels; other values go through as the single
    // level to try, 0 included.
    const int failed = onlyLevel != kAsLoaded ? keza::SolveClueText(text.c_str(), onlyLevel)
                                              : keza::SolveClueTextAsLoaded(text.c_str());
    // The answer is read from the shared keza::board, so it has to be turned into text before
    // another puzzle is solved in this process. The empty string stands for a refusal, which
    // SolveLine relies on.
    return failed == keza::kCluesSolved ? keza::GridText(keza::board.cells) : "";
}

// The clues of one line, its first word, as 81 characters 0..9; false with the error.
bool CluesOfLine(const std::string& line, std::string& clues, std::string& error) {
    // The line must hold something besides spaces and tabs: otherwise start is npos and substr
    // throws std::out_of_range.
    const size_t start = line.find_first_not_of(" \t");
    // Stopping at '\r' as well lets lines with Windows endings read the same. When nothing follows
    // the puzzle, end is npos and the count passed to substr is simply cut at the end of the line.
    const size_t end = line.find_first_of(" \t\r", start);
    const std::string field = line.substr(start, end - start);
    if (field.size() != keza::kGridTextLength) {
        error = "expected 81 cells, found " + std::to_string(field.size());
        return false;
    }
    clues = field;
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '.') {
            clues[i] = '0';
        } else if (c < '0' || c > '9') {
            // Cells are numbered from 1 in the message, so a bad character at index 0 is reported
            // as cell 1. The character is quoted raw here; EncodeOutcome and Report make it fit to
            // send and to show.
            error = "cell " + std::to_string(i + 1) + " is '" + c + "', not a digit or '.'";
            return false;
        }
    }
    return true;
}

}  // namespace

// Runs in the worker. A bad line returns with status left at LineOutcome's default, which Report
// needs to be BadLine; otherwise an empty answer means Unsolvable and any other Solved.
LineOutcome SolveLine(const std::string& line, int onlyLevel) {
    LineOutcome outcome;
    if (!CluesOfLine(line, outcome.puzzle, outcome.error)) {
        // CluesOfLine may have stored the field and changed some dots before it met the bad cell,
        // so the partial puzzle is dropped.
        outcome.puzzle.clear();
        return outcome;
    }
    outcome.answer = SolveClues(outcome.puzzle, onlyLevel);
    outcome.status = outcome.answer.empty() ? LineStatus::Unsolvable : LineStatus::Solved;
    return outcome;
}

// An outcome as one line between a worker and the tool: status, puzzle, answer and
// error separated by tabs, the error with control bytes and '%' as %XX.
std::string EncodeOutcome(const LineOutcome& outcome) {
    const char status = outcome.status == LineStatus::Solved       ? 'S'
                        : outcome.status == LineStatus::Unsolvable ? 'U'
                                                                   : 'B';
    // Puzzle and answer go unescaped, since neither holds a tab or a line break. The three tabs
    // are written even when fields are empty, so DecodeOutcome finds each field at a fixed index.
    std::string text = std::string(1, status) + "\t" + outcome.puzzle + "\t" + outcome.answer + "\t";
    for (const char c : outcome.error) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The error can quote a raw byte of the input, and a control byte there could break the
        // one-line form. '%' is escaped too, as "%25", so that Unescaped can tell it from an
        // escape. The unsigned byte matters: as a negative char, a UTF-8 byte would pass for a
        // control byte.
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

namespace {

std::string Unescaped(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs both digits present: in "%25" i is 0 and 2 < 3 holds, while a '%' with
        // fewer than two characters after it is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            plain += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

LineOutcome DecodeOutcome(const std::string& text) {
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Missing fields become empty, so the indexes below stay in range for a short or empty text.
    fields.resize(4);
    LineOutcome outcome;
    // Empty text is tested first, or it would fall through to Unsolvable.
    outcome.status = text.empty() || text[0] == 'B' ? LineStatus::BadLine
                     : text[0] == 'S'               ? LineStatus::Solved
                                                    : LineStatus::Unsolvable;
    outcome.puzzle = fields[1];
    outcome.answer = fields[2];
    outcome.error = Unescaped(fields[3]);
    return outcome;
}

namespace {

// The outcome of an item: a worker's result, or a line too long to read.
LineOutcome OutcomeOf(const LineInfo& info, const std::string& result) {
    if (info.kind == LineInfo::Kind::Puzzle) return DecodeOutcome(result);
    LineOutcome outcome;
    outcome.error = "the line is longer than " + std::to_string(host::kMaxLineLength) + " bytes";
    return outcome;
}

// Reports one item in its place: its record, and an error line for a file that cannot
// be read or a bad line (good then becomes false). False when the output cannot be
// written.
bool Report(const LineInfo& info, const std::string& result, Format format, Output& output,
            bool& good) {
    const std::string file = host::Printable(info.file);
    // An unreadable file gets an error line but no record, and result is not looked at.
    if (info.kind == LineInfo::Kind::Unreadable) {
        good = false;
        return output.Error("error: cannot read " + file + "\n");
    }
    const LineOutcome outcome = OutcomeOf(info, result);
    if (outcome.status == LineStatus::BadLine) {
        good = false;
        std::string message =
            "error: line " + std::to_string(info.line) + ": " + host::Printable(outcome.error);
        if (info.file != "-") message += " (" + file + ")";
        if (!output.Error(message + "\n")) return false;
    }
    // A bad line reaches this point too, so besides its error line it has a record in the output.
    output.Done();
    return output.Write(SolvedRecord(format, info.file, info.line, outcome));
}

// Lines are solved by batch.work and reported by batch.done, joined by the text of EncodeOutcome.
// The board state is reset before the batch runs.
int Solve(const SolveOptions& options) {
    keza::ResetBoardState();
    LineSource lines(options.files.empty() ? std::vector<std::string>{"-"} : options.files);
    const Format format = options.batch.format;
    Output output(options.batch.quiet, -1);
    output.Write(SolvedHeader(format));

    bool allGood = true;
    Batch batch;
    batch.source = &lines;
    batch.work = [onlyLevel = options.onlyLevel](const std::string& line) {
        return EncodeOutcome(SolveLine(line, onlyLevel));
    };
    batch.done = [&](const std::string& result) {
        // TakeInfo is called once for each result, so results must arrive in the order the lines
        // were read, or a result would be reported under another line's number. The captured
        // locals are used until Run returns.
        return Report(lines.TakeInfo(), result, format, output, allGood);
    };
    const int status = output.Run(batch, options.batch.jobs);
    // An unsolvable puzzle leaves the status at 0; a bad line, an unreadable file or a failed run
    // makes it 1.
    return status == 0 && allGood ? 0 : kBadInput;
}

Invocation ReadSolve(const std::vector<std::string>& args) {
    // Shared ownership keeps the options alive after this function returns, since the option
    // handler and invocation.run both use them later.
    auto options = std::make_shared<SolveOptions>();
    const OptionSpec level = {"--level", true, [options](const std::string& value) {
                                  long long chosen = 0;
                                  // The handler returns an empty string for success and the
                                  // message otherwise. kAsLoaded has to lie outside 0 to 3, or
                                  // choosing that level would select the default series instead.
                                  if (!host::ParseNumber(value, 0, 3, chosen)) {
                                      return std::string("--level must be 0, 1, 2 or 3");
                                  }
                                  options->onlyLevel = static_cast<int>(chosen);
                                  return std::string();
                              }};
    Invocation invocation;
    if (!ReadOptions(args, kSolveCommand, Joined({level}, BatchOptionSpecs(options->batch)),
                     &options->files, invocation)) {
        // When the options do not read, run is not set here and the caller gets the invocation as
        // ReadOptions left it.
        return invocation;
    }
    invocation.run = [options] { return Solve(*options); };
    return invocation;
}

}  // namespace

const Command kSolveCommand = {
    "solve",
    "keza-puzzles solve [--level 0|1|2|3] [--format line|csv|json] [--jobs N]\n"
    "                          [--quiet] [FILE ...]\n",
    "Solves puzzles read from the files (standard input without files, or for '-'),\n"
    "one a line: 81 cells row by row, 1-9 for a clue, 0 or . for an open cell; white\n"
    "space and anything after it end the puzzle (so generate --solution output reads\n"
    "as well), and empty lines are skipped. Prints each puzzle's 81-digit answer, or\n"
    "'unsolvable' when the game would refuse it. As the game loads a file, it tries the\n"
    "search levels 2, 3 and then 1.\n"
    "\n"
    "  --level N     only this search level: 1, 2 or 3, or 0 for logic alone\n"
    "  --format F    line: the answer or 'unsolvable' (the default); csv: a header\n"
    "                line, then file,line,status,clues,puzzle,solution; json: one object\n"
    "                a line with those fields; status is solved, unsolvable or bad line\n"
    "  --jobs N      worker processes (default: the cores this process may use); the\n"
    "                output is the same for every N\n"
    "  --quiet       no progress line (it is shown only when standard error is a\n"
    "                terminal)\n"
    "\n"
    "A line that is no puzzle is reported on standard error (and, in csv and json, as a\n"
    "record with status 'bad line') and the status is 1.\n",
    ReadSolve,
};

}  // namespace keza_tool
