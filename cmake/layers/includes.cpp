// The include rule. A file may include:
//   "folder/file.h"  a file of its own part or of a part below it, named from the
//                    source root; or, in a part whose system is any, a header that is
//                    no file of the tree (found on the include path);
//   <header>         a header outside the tree that its part's system allows; one that
//                    names a file of the tree is taken as that file.
// A header named relative to the including file, or through a macro, is refused.
// Comments and the bodies of raw string literals are blanks to the scan, so an include
// that is commented out is no include, and a "/*" inside a string opens no comment.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmake/layers/layers.h"

namespace layers {

namespace fs = std::filesystem;

namespace {

const char* const kSourceEndings[] = {".h", ".hpp", ".c", ".cc", ".cpp"};
constexpr size_t kMaxRawDelimiter = 16;

bool IsIdentifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Adds the line feeds of text[at..end) alone, so that lines keep their numbers.
void KeepLineFeeds(const std::string& text, size_t at, size_t end, std::string& code) {
    code.append(static_cast<size_t>(std::count(text.begin() + at, text.begin() + end, '\n')), '\n');
}

// The end of the comment opening at text[at] ("//" or "/*").
size_t CommentEnd(const std::string& text, size_t at) {
    if (text[at + 1] == '*') {
        const size_t close = text.find("*/", at + 2);
        return close == std::string::npos ? text.size() : close + 2;
    }
    // A line comment goes on past a line feed that follows a backslash.
    size_t end = at + 2;
    while (end < text.size() && !(text[end] == '\n' && text[end - 1] != '\\' &&
                                  !(text[end - 1] == '\r' && end >= 2 && text[end - 2] == '\\'))) {
        ++end;
    }
    return end;
}

// True when the quote at text[at] opens a raw string literal (R"..., LR", u8R"...).
bool OpensRawString(const std::string& text, size_t at) {
    size_t start = at;
    while (start > 0 && IsIdentifier(text[start - 1])) --start;
    const std::string prefix = text.substr(start, at - start);
    return prefix == "R" || prefix == "LR" || prefix == "uR" || prefix == "UR" || prefix == "u8R";
}

// The end of the raw string literal whose quote is at text[at]; npos when it is none.
size_t RawStringEnd(const std::string& text, size_t at) {
    const size_t open = text.find('(', at + 1);
    if (open == std::string::npos || open - at - 1 > kMaxRawDelimiter) return std::string::npos;
    const std::string close = ")" + text.substr(at + 1, open - at - 1) + "\"";
    const size_t end = text.find(close, open + 1);
    return end == std::string::npos ? text.size() : end + close.size();
}

// True when the apostrophe at text[at] separates digits of a number (1'000) instead of
// opening a character literal: the run of number characters before it starts with a digit.
bool SeparatesDigits(const std::string& text, size_t at) {
    size_t start = at;
    while (start > 0 && (IsIdentifier(text[start - 1]) || text[start - 1] == '\'' || text[start - 1] == '.')) --start;
    if (start == at) return false;
    const char first = text[start];
    return std::isdigit(static_cast<unsigned char>(first)) != 0 ||
           (first == '.' && start + 1 < at && std::isdigit(static_cast<unsigned char>(text[start + 1])) != 0);
}

// The end of the string or character literal opening with the quote at text[at]; it
// ends at the closing quote or, unclosed, at the line's end.
size_t LiteralEnd(const std::string& text, size_t at) {
    const char quote = text[at];
    size_t end = at + 1;
    while (end < text.size() && text[end] != quote && text[end] != '\n') {
        end += text[end] == '\\' ? 2 : 1;
    }
    return std::min(end + 1, text.size());
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A directive's words after "#include": the header and its form.
Include Named(int line, const std::string& rest) {
    Include include;
    include.line = line;
    const std::string text = Trimmed(rest);
    const char close = text.empty() ? 0 : text[0] == '<' ? '>' : text[0] == '"' ? '"' : 0;
    const size_t end = close == 0 ? std::string::npos : text.find(close, 1);
    if (end != std::string::npos) {
        include.form = text[0];
        include.header = text.substr(1, end - 1);
    } else {
        include.header = text;
    }
    return include;
}

std::string ReadText(const fs::path& path, bool& read) {
    std::ifstream in(path, std::ios::binary);
    read = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsSource(const fs::path& path) {
    const std::string name = path.filename().string();
    return std::any_of(std::begin(kSourceEndings), std::end(kSourceEndings),
                       [&](const char* ending) { return name.ends_with(ending); });
}

std::string List(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

struct FileCheck {
    const Table& table;
    const std::string& root;
    const Part& part;
    const std::string& shown;     // the file as findings name it
    const fs::path& folder;       // where the file lies
    std::vector<Finding>& findings;

    void Refuse(const Include& include, const std::string& why) { findings.push_back({shown, include.line, why}); }

    bool SystemAllows(const std::string& header) const {
        return std::any_of(part.system.begin(), part.system.end(),
                           [&](const std::string& list) { return table.headers.at(list).contains(header); });
    }

    bool MayInclude(const Part& other) const {
        return &other == &part || table.below.at(part.name).contains(other.name);
    }

    void TreeHeader(const Include& include, const std::string& written) {
        const Part* other = PartOf(table, include.header);
        if (other == nullptr) {
            Refuse(include, written + " belongs to no part of the layer table");
        } else if (!MayInclude(*other)) {
            Refuse(include, written + " belongs to " + other->name + ", which " + part.name +
                                " may not include; it may include " + List(table.below.at(part.name)));
        }
    }

    void Check(const Include& include) {
        const std::string written = include.form == '<' ? "<" + include.header + ">" : "\"" + include.header + "\"";
        std::error_code error;
        const bool inTree = !include.header.empty() && fs::is_regular_file(fs::path(root) / include.header, error);
        if (include.form == 0) {
            Refuse(include, "this include names its header through a macro and cannot be checked; name the header");
        } else if (inTree) {
            TreeHeader(include, written);
        } else if (include.form == '"' && fs::is_regular_file(folder / include.header, error)) {
            Refuse(include, written + " is named from the including file; name it from the source root");
        } else if (part.system.empty()) {
            // a header found on the include path
        } else if (include.form == '"') {
            Refuse(include, written + " is no file of the tree; name a header of the tree from the source root");
        } else if (!SystemAllows(include.header)) {
            std::string lists;
            for (const std::string& list : part.system) lists += (lists.empty() ? "[headers " : ", [headers ") + list + "]";
            Refuse(include, written + " is not among the headers outside the tree that " + part.name +
                                " may include (" + lists + " of the layer table)");
        }
    }
};

void CheckFile(const Table& table, const std::string& root, const Part& part, const fs::path& path,
               const std::string& shown, std::vector<Finding>& findings, std::vector<std::string>& read) {
    bool readable = false;
    const std::string text = ReadText(path, readable);
    read.push_back(path.string());
    if (!readable) {
        findings.push_back({shown, 0, "this file cannot be read"});
        return;
    }
    const fs::path folder = path.parent_path();
    FileCheck check{table, root, part, shown, folder, findings};
    for (const Include& include : Includes(text)) check.Check(include);
}

}  // namespace

std::string CodeOnly(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        size_t end = at + 1;
        if (c == '/' && at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '*')) {
            end = CommentEnd(text, at);
            code += ' ';  // a comment is one blank, its line feeds kept
            KeepLineFeeds(text, at, end, code);
        } else if (c == '"' && OpensRawString(text, at) && (end = RawStringEnd(text, at)) != std::string::npos) {
            code += "\"\"";
            KeepLineFeeds(text, at, end, code);
        } else if (c == '"' || (c == '\'' && !SeparatesDigits(text, at))) {
            end = LiteralEnd(text, at);
            code.append(text, at, end - at);
        } else {
            end = at + 1;
            code += c;
        }
        at = end;
    }
    return code;
}

std::vector<Include> Includes(const std::string& text) {
    std::vector<Include> includes;
    std::istringstream in(CodeOnly(text));
    int number = 0;
    std::string logical;
    int start = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (logical.empty()) start = number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.back() == '\\') {
            logical += line.substr(0, line.size() - 1);
            continue;
        }
        logical += line;
        const std::string directive = Trimmed(logical);
        logical.clear();
        if (directive.empty() || directive[0] != '#') continue;
        const size_t word = directive.find_first_not_of(" \t", 1);
        if (word == std::string::npos) continue;
        size_t wordEnd = word;
        while (wordEnd < directive.size() && IsIdentifier(directive[wordEnd])) ++wordEnd;
        const std::string name = directive.substr(word, wordEnd - word);
        if (name == "include" || name == "include_next" || name == "import") {
            includes.push_back(Named(start, directive.substr(wordEnd)));
        }
    }
    return includes;
}

std::vector<Finding> CheckIncludes(const Table& table, const std::string& root, const std::string& build,
                                   std::vector<std::string>& read) {
    std::vector<Finding> findings;
    std::set<std::string> files;  // from the source root, each checked once with its closest part
    for (const Part& part : table.parts) {
        for (const std::string& held : part.holds) {
            if (!held.ends_with('/')) {
                files.insert(held);
                continue;
            }
            std::error_code error;
            read.push_back((fs::path(root) / held).string());  // a file added to the folder reruns the check
            for (fs::recursive_directory_iterator it(fs::path(root) / held, error), end; !error && it != end;
                 it.increment(error)) {
                if (it->is_directory(error)) read.push_back(it->path().string());
                if (it->is_regular_file(error) && IsSource(it->path())) {
                    files.insert(fs::relative(it->path(), root).generic_string());
                }
            }
        }
    }
    for (const std::string& file : files) {
        CheckFile(table, root, *PartOf(table, file), fs::path(root) / file, file, findings, read);
    }
    for (const Part& part : table.parts) {
        for (const std::string& built : part.built) {
            CheckFile(table, root, part, fs::path(build) / built, (fs::path(build) / built).string(), findings, read);
        }
    }
    return findings;
}

}  // namespace layers
