// Reading the layer table. It is made of sections, each opened by a line in brackets;
// a line whose first character other than a blank is '#' is a comment:
//   [part NAME]     lines "key = words", a line opening with a blank going on with
//                   the words of the key above: holds, built, uses, implements (part
//                   names or paths), system (any, or headers lists), calls (a calls list)
//   [headers NAME]  header names outside the tree, as written between < and >
//   [calls NAME]    one symbol a line, demangled, '*' standing for any run of characters
// The parts below a part are those it uses, and those they use in turn; the table is
// refused when a part comes below itself.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cmake/layers/layers.h"

namespace layers {

namespace {

const char* const kBlanks = " \t\r";

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

struct Reader {
    Reader(Table& table, std::vector<Finding>& findings) : table(table), findings(findings) {}

    Table& table;
    std::vector<Finding>& findings;
    int line = 0;
    std::string kind;  // of the open section: part, headers, calls
    std::string name;
    std::string key;   // the part's key that a continued line adds to

    void Refuse(const std::string& why) { findings.push_back({table.path, line, why}); }

    void Open(const std::string& header) {
        const std::vector<std::string> words = Words(header.substr(1, header.size() - 2));
        key.clear();
        if (words.size() != 2 || (words[0] != "part" && words[0] != "headers" && words[0] != "calls")) {
            kind.clear();
            return Refuse("a section is [part NAME], [headers NAME] or [calls NAME]");
        }
        kind = words[0];
        name = words[1];
        if (kind == "part") {
            for (const Part& part : table.parts) {
                if (part.name == name) Refuse("the part " + name + " is named twice");
            }
            Part part;
            part.name = name;
            part.line = line;
            table.parts.push_back(part);
        } else if (kind == "headers") {
            table.headers[name];
        } else {
            table.calls[name];
        }
    }

    // The words of the line, to the list or value the key names.
    void Add(Part& part, const std::string& words) {
        std::map<std::string, std::vector<std::string>*> lists = {{"holds", &part.holds},
                                                                  {"built", &part.built},
                                                                  {"uses", &part.uses},
                                                                  {"implements", &part.implements},
                                                                  {"system", &part.system}};
        const std::vector<std::string> given = Words(words);
        if (const auto list = lists.find(key); list != lists.end()) {
            // "system = any" is an empty list: no list limits the headers.
            for (const std::string& word : given) {
                if (key != "system" || word != "any") list->second->push_back(word);
            }
            return;
        }
        if (key != "calls") return Refuse("a part has no key \"" + key + "\"");
        if (given.size() != 1) return Refuse("\"" + key + "\" takes one name");
        part.calls = given[0];
    }

    void Take(const std::string& raw) {
        const std::string text = Trim(raw);
        if (text.empty() || text[0] == '#') return;
        if (text.front() == '[' && text.back() == ']') return Open(text);
        if (kind.empty()) return Refuse("this line stands in no section");
        if (kind == "headers") {
            for (const std::string& word : Words(text)) table.headers[name].insert(word);
        } else if (kind == "calls") {
            table.calls[name].push_back(text);
        } else if (raw[0] == ' ' || raw[0] == '\t') {
            if (key.empty()) return Refuse("a line opening with a blank goes on with a key; there is none above");
            Add(table.parts.back(), text);
        } else if (const size_t equals = text.find('='); equals != std::string::npos) {
            key = Trim(text.substr(0, equals));
            Add(table.parts.back(), text.substr(equals + 1));
        } else {
            Refuse("a part's line is \"key = words\"");
        }
    }
};

void CheckNames(const Table& table, const std::string& root, std::vector<Finding>& findings) {
    const auto known = [&](const std::string& name) {
        return std::any_of(table.parts.begin(), table.parts.end(), [&](const Part& p) { return p.name == name; });
    };
    std::map<std::string, std::string> owners;  // path -> part
    for (const Part& part : table.parts) {
        const auto refuse = [&](const std::string& why) { findings.push_back({table.path, part.line, why}); };
        for (const std::vector<std::string>* list : {&part.uses, &part.implements}) {
            for (const std::string& name : *list) {
                if (!known(name)) refuse(part.name + " names " + name + ", which is no part of the table");
            }
        }
        for (const std::string& list : part.system) {
            if (!table.headers.contains(list)) refuse(part.name + ": there is no [headers " + list + "] list");
        }
        if (!part.calls.empty() && !table.calls.contains(part.calls)) {
            refuse(part.name + ": there is no [calls " + part.calls + "] list");
        }
        for (const std::string& path : part.holds) {
            const bool folder = path.ends_with('/');
            std::error_code error;
            const std::filesystem::path where = std::filesystem::path(root) / path;
            if (folder ? !std::filesystem::is_directory(where, error) : !std::filesystem::is_regular_file(where, error)) {
                refuse(part.name + " holds " + path + ", which is no " + (folder ? "folder" : "file") + " of the tree");
            }
            if (const auto [owner, added] = owners.emplace(path, part.name); !added) {
                refuse(path + " is held by " + owner->second + " and " + part.name);
            }
        }
    }
}

// Fills table.below; false after a finding when a part comes below itself.
bool FindBelow(Table& table, std::vector<Finding>& findings) {
    std::map<std::string, const Part*> byName;
    for (const Part& part : table.parts) byName[part.name] = &part;
    bool sound = true;
    for (const Part& part : table.parts) {
        std::set<std::string>& below = table.below[part.name];
        std::vector<std::string> open(part.uses.begin(), part.uses.end());
        while (!open.empty()) {
            const std::string name = open.back();
            open.pop_back();
            if (!below.insert(name).second) continue;
            if (const auto used = byName.find(name); used != byName.end()) {
                open.insert(open.end(), used->second->uses.begin(), used->second->uses.end());
            }
        }
        if (below.contains(part.name)) {
            findings.push_back({table.path, part.line, part.name + " comes below itself: its uses lead back to it"});
            sound = false;
        }
    }
    return sound;
}

const Part* Closest(const Table& table, const std::string& file,
                    const std::function<const std::vector<std::string>&(const Part&)>& paths) {
    const Part* closest = nullptr;
    size_t length = 0;
    for (const Part& part : table.parts) {
        for (const std::string& path : paths(part)) {
            const bool names = path.ends_with('/') ? file.starts_with(path) : file == path;
            if (names && path.size() > length) {
                closest = &part;
                length = path.size();
            }
        }
    }
    return closest;
}

}  // namespace

bool ReadTable(const std::string& path, const std::string& root, Table& table, std::vector<Finding>& findings) {
    table = Table();
    table.path = path;
    std::ifstream in(path);
    if (!in) {
        findings.push_back({path, 0, "the table cannot be read"});
        return false;
    }
    const size_t before = findings.size();
    Reader reader(table, findings);
    for (std::string line; std::getline(in, line);) {
        ++reader.line;
        reader.Take(line);
    }
    CheckNames(table, root, findings);
    return FindBelow(table, findings) && findings.size() == before;
}

const Part* PartOf(const Table& table, const std::string& file) {
    return Closest(table, file, [](const Part& part) -> const std::vector<std::string>& { return part.holds; });
}

const Part* PartOfBuilt(const Table& table, const std::string& file) {
    return Closest(table, file, [](const Part& part) -> const std::vector<std::string>& { return part.built; });
}

bool Matches(const std::string& pattern, const std::string& name) {
    // Greedy match with backtracking to the last '*'.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace layers
