// The records of each format. json goes through nlohmann::json (its keys in the order
// written, bytes that are not UTF-8 replaced); a csv field is quoted only when it
// holds a comma, a quote or a line break.
#include "tools/formats.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace keza_tool {

namespace {

using Json = nlohmann::ordered_json;

// A quote inside the text is doubled, so a",b comes out as "a"",b".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Joins the fields as they are, so one that may hold a comma, quote or line break must go through
// CsvField first. An empty field keeps its comma, so the columns after it stay in place: "a", "",
// "b" gives a,,b.
std::string CsvLine(std::initializer_list<std::string> fields) {
    std::string line;
    const char* separator = "";
    for (const std::string& field : fields) {
        line += separator;
        line += field;
        separator = ",";
    }
    return line + "\n";
}

std::string JsonLine(const Json& object) {
    // The indent of -1 keeps the object on one line, as one record a line requires. Without the
    // replace handler dump would throw on text that is not UTF-8, which a file name can be.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Counts '1' to '9' only; a '0' is an open cell and no clue.
int ClueCount(const std::string& puzzle) {
    return static_cast<int>(std::count_if(puzzle.begin(), puzzle.end(),
                                          [](char c) { return c >= '1' && c <= '9'; }));
}

const char* StatusText(LineStatus status) {
    switch (status) {
        case LineStatus::Solved:
            return "solved";
        case LineStatus::Unsolvable:
            return "unsolvable";
        case LineStatus::BadLine:
            break;
    }
    return "bad line";
}

// The answer line of the line format: nothing for a bad line.
std::string AnswerLine(const LineOutcome& outcome) {
    switch (outcome.status) {
        case LineStatus::Solved:
            return outcome.answer + "\n";
        case LineStatus::Unsolvable:
            return "unsolvable\n";
        case LineStatus::BadLine:
            break;
    }
    return "";
}

// The keys depend on the status: a bad line has error and stops there, while the others have
// clues, puzzle and solution. The solution key is present for an unsolvable puzzle too, as null,
// so a reader can tell it from an empty text.
Json SolvedObject(const std::string& file, long line, const LineOutcome& outcome) {
    Json record = {{"file", file}, {"line", line}, {"status", StatusText(outcome.status)}};
    if (outcome.status == LineStatus::BadLine) {
        record["error"] = outcome.error;
        return record;
    }
    record["clues"] = ClueCount(outcome.puzzle);
    record["puzzle"] = outcome.puzzle;
    // Both arms are made Json because the two sides of ?: need a common type, which a string and
    // nullptr do not give.
    record["solution"] =
        outcome.status == LineStatus::Solved ? Json(outcome.answer) : Json(nullptr);
    return record;
}

}  // namespace

// The match is exact and case counts: "csv" is found, "CSV" is not.
bool FormatNamed(const std::string& name, Format& format) {
    constexpr struct {
        const char* name;
        Format format;
    } kFormats[] = {{"line", Format::Line}, {"csv", Format::Csv}, {"json", Format::Json}};
    for (const auto& known : kFormats) {
        if (name == known.name) {
            format = known.format;
            return true;
        }
    }
    return false;
}

// These columns must stay in the order in which GeneratedRecord lists its csv fields; nothing else
// ties the two together.
std::string GeneratedHeader(Format format) {
    return format == Format::Csv ? "level,number,clues,puzzle,solution\n" : "";
}

// withAnswer matters to the line format only; csv and json carry the solution whatever it says.
std::string GeneratedRecord(Format format, const Generated& generated, bool withAnswer) {
    switch (format) {
        case Format::Line:
            return generated.puzzle + (withAnswer ? " " + generated.answer : "") + "\n";
        case Format::Csv:
            return CsvLine({std::to_string(generated.level), std::to_string(generated.number),
                            std::to_string(ClueCount(generated.puzzle)), generated.puzzle,
                            generated.answer});
        case Format::Json:
            break;
    }
    // Each inner pair starts with a text, which is what makes nlohmann::json read the braces as an
    // object and not as an array.
    return JsonLine({{"level", generated.level},
                     {"number", generated.number},
                     {"clues", ClueCount(generated.puzzle)},
                     {"puzzle", generated.puzzle},
                     {"solution", generated.answer}});
}

// The same tie as for generated puzzles: SolvedRecord's csv fields follow this order.
std::string SolvedHeader(Format format) {
    return format == Format::Csv ? "file,line,status,clues,puzzle,solution\n" : "";
}

std::string SolvedRecord(Format format, const std::string& file, long line,
                         const LineOutcome& outcome) {
    switch (format) {
        case Format::Line:
            return AnswerLine(outcome);
        case Format::Csv: {
            const bool bad = outcome.status == LineStatus::BadLine;
            return CsvLine({CsvField(file), std::to_string(line), StatusText(outcome.status),
                            bad ? "" : std::to_string(ClueCount(outcome.puzzle)), outcome.puzzle,
                            outcome.answer});
        }
        case Format::Json:
            break;
    }
    return JsonLine(SolvedObject(file, line, outcome));
}

}  // namespace keza_tool
