// keza_check_layers: the build step that holds the tree to its layer table.
//   keza_check_layers --table FILE --root DIR [--build DIR] [--nm PROGRAM]
//                     [--stamp FILE [--depfile FILE]] [OBJECT...]
// Checks every include of the files the table's parts hold (and of the generated
// files they build, found below --build), then the undefined symbols of the objects
// (nm). Each refusal is one line on standard error, "file:line: error: why". Status 0
// when nothing was refused (the stamp is then touched and the dependency file written:
// the stamp depends on every file and folder read), 1 when something was, 2 when the
// table or an object cannot be read or the command line is wrong.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cmake/layers/layers.h"

namespace {

constexpr int kRefused = 1;
constexpr int kCannotCheck = 2;

struct Options {
    std::string table;
    std::string root;
    std::string build = ".";
    std::string nm = "nm";
    std::string stamp;
    std::string depfile;
    std::vector<std::string> objects;
};

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        std::string* value = word == "--table"   ? &options.table
                             : word == "--root"  ? &options.root
                             : word == "--build" ? &options.build
                             : word == "--nm"    ? &options.nm
                             : word == "--stamp" ? &options.stamp
                             : word == "--depfile" ? &options.depfile
                                                   : nullptr;
        if (value != nullptr) {
            if (++i == argc) return false;
            *value = argv[i];
        } else if (word.starts_with("--")) {
            return false;
        } else {
            options.objects.push_back(word);
        }
    }
    return !options.table.empty() && !options.root.empty() && (options.depfile.empty() || !options.stamp.empty());
}

void Print(const std::vector<layers::Finding>& findings) {
    for (const layers::Finding& finding : findings) {
        if (finding.line > 0) {
            std::fprintf(stderr, "%s:%d: error: %s\n", finding.file.c_str(), finding.line, finding.why.c_str());
        } else {
            std::fprintf(stderr, "%s: error: %s\n", finding.file.c_str(), finding.why.c_str());
        }
    }
}

// A path as make and ninja read it in a dependency file.
std::string Escaped(const std::string& path) {
    std::string text;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') text += '\\';
        if (c == '$') text += '$';
        text += c;
    }
    return text;
}

bool WriteStamp(const Options& options, const std::vector<std::string>& read) {
    if (options.stamp.empty()) return true;
    if (!options.depfile.empty()) {
        std::ofstream depfile(options.depfile);
        depfile << Escaped(options.stamp) << ":";
        for (const std::string& path : read) depfile << " \\\n  " << Escaped(path);
        depfile << "\n";
        if (!depfile.flush()) return false;
    }
    return static_cast<bool>(std::ofstream(options.stamp) << "checked\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: keza_check_layers --table FILE --root DIR [--build DIR] [--nm PROGRAM] "
                             "[--stamp FILE [--depfile FILE]] [OBJECT...]\n");
        return kCannotCheck;
    }
    layers::Table table;
    std::vector<layers::Finding> findings;
    if (!layers::ReadTable(options.table, options.root, table, findings)) {
        Print(findings);
        return kCannotCheck;
    }
    std::vector<std::string> read = {options.table};
    findings = layers::CheckIncludes(table, options.root, options.build, read);
    std::vector<layers::ObjectSymbols> objects;
    if (std::string error; !layers::ReadObjects(options.nm, options.objects, objects, error)) {
        std::fprintf(stderr, "layers: error: cannot list the objects' symbols: %s\n", error.c_str());
        return kCannotCheck;
    }
    const std::vector<layers::Finding> calls = layers::CheckSymbols(table, objects);
    findings.insert(findings.end(), calls.begin(), calls.end());
    if (!findings.empty()) {
        Print(findings);
        std::fprintf(stderr, "layers: %zu includes or calls that the layer table (%s) does not allow\n",
                     findings.size(), options.table.c_str());
        return kRefused;
    }
    if (!WriteStamp(options, read)) {
        std::fprintf(stderr, "layers: cannot write %s\n", options.stamp.c_str());
        return kCannotCheck;
    }
    return 0;
}
