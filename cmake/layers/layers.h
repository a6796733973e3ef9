// The layer check, run as a build step (check_layers.cpp): which part of the source
// tree may include which, and what the compiled objects of the game may leave for the
// linker to find. Both rules come from one table (cmake/layers.txt, its format in
// table.cpp). Paths are named from the source root with '/'; a folder ends with '/'.
// A file belongs to the part that names it most closely (a file before its folder,
// a folder before the folder around it).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Part {
    std::string name;
    int line = 0;                         // where the table names it
    std::vector<std::string> holds;       // folders ("board/") and files, from the source root
    std::vector<std::string> built;       // generated files, from the build folder
    std::vector<std::string> uses;        // the parts its files may include, and theirs in turn
    std::vector<std::string> implements;  // parts of headers whose functions its objects define
    std::vector<std::string> system;      // headers outside the tree: [headers NAME] lists; empty: any
    std::string calls;                    // empty: any; else the [calls NAME] list of symbols outside the tree
};

struct Table {
    std::string path;
    std::vector<Part> parts;
    std::map<std::string, std::set<std::string>> headers;      // [headers NAME]: header names
    std::map<std::string, std::vector<std::string>> calls;     // [calls NAME]: name patterns, '*' any run
    std::map<std::string, std::set<std::string>> below;        // each part's parts below it
};

// One refusal, written as a compiler writes an error ("file:line: error: why").
struct Finding {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string why;
};

// Reads the table; false with the findings when it cannot be used (an unknown key or
// part, a list named but missing, a path that does not exist, parts in a cycle).
bool ReadTable(const std::string& path, const std::string& root, Table& table, std::vector<Finding>& findings);

// The part that names the file (from the source root) most closely; nullptr for none.
const Part* PartOf(const Table& table, const std::string& file);
const Part* PartOfBuilt(const Table& table, const std::string& file);
// "*" in the pattern stands for any run of characters.
bool Matches(const std::string& pattern, const std::string& name);

// The text with its comments and the bodies of its raw string literals made blank,
// line feeds kept: a directive is found only where the compiler would see one.
std::string CodeOnly(const std::string& text);
struct Include {
    int line = 0;
    char form = 0;  // '<' or '"'; 0 when the header is named through a macro
    std::string header;
};
// The #include, #include_next and #import directives of the text, lines spliced.
std::vector<Include> Includes(const std::string& text);

// Every include of every file the table's parts hold and build; read collects the
// paths read (for the build's dependency file).
std::vector<Finding> CheckIncludes(const Table& table, const std::string& root, const std::string& build,
                                   std::vector<std::string>& read);

// The symbols of compiled objects as nm lists them, mangled.
struct ObjectSymbols {
    std::string source;  // from the source root or the build folder
    std::vector<std::string> defined;
    std::vector<std::string> undefined;
};
// The source an object of a CMake build was compiled from: what follows
// "CMakeFiles/<target>.dir/" in its path, without ".o"; empty when it has no such part.
std::string SourceOfObject(const std::string& object);
// Runs nm on the objects, one ObjectSymbols each in their order; false with the reason
// when it cannot.
bool ReadObjects(const std::string& nm, const std::vector<std::string>& objects, std::vector<ObjectSymbols>& symbols,
                 std::string& error);
// Every undefined symbol of an object of a part with a calls list: defined by the part
// itself or by a part below it (or by one implementing such a part), else outside the
// tree and on the list.
std::vector<Finding> CheckSymbols(const Table& table, const std::vector<ObjectSymbols>& objects);
// The symbol as the source names it (the mangled name when it is no C++ name).
std::string Demangled(const std::string& symbol);

}  // namespace layers
