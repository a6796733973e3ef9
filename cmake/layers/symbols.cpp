// The call rule, on the compiled objects: nm lists what each object defines and what
// it leaves undefined. An undefined symbol of an object whose part has a calls list must
// be defined by an object of that part, of a part below it, or of a part implementing one
// of those (the device's sources implement its headers' parts); a symbol that no object
// of the tree defines comes from outside (the C and C++ libraries, the host) and must be
// on the list. So a call to fopen, getenv or system is refused even when the header
// that declares it may be included for its types.
#include <cxxabi.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "cmake/layers/layers.h"

extern char** environ;

namespace layers {

namespace {

constexpr const char* kObjectFolder = "CMakeFiles/";
constexpr const char* kTargetFolderEnd = ".dir/";

// The standard output of the command, or false with the reason.
bool Output(const std::vector<std::string>& command, std::string& output, std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = command[0] + ": " + std::strerror(spawned);
        return false;
    }
    char chunk[65536];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(chunk, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = command[0] + " failed";
        return false;
    }
    return true;
}

// Which parts' objects define each symbol, and whether a caller may reach a definition:
// it is in the caller's part, in one below it, or in one implementing either.
struct Definitions {
    std::map<std::string, std::vector<const Part*>> parts;  // symbol -> the parts defining it

    bool Allowed(const Table& table, const Part& caller, const Part& owner) const {
        const std::set<std::string>& below = table.below.at(caller.name);
        const auto reachable = [&](const std::string& name) { return name == caller.name || below.contains(name); };
        return reachable(owner.name) || std::any_of(owner.implements.begin(), owner.implements.end(), reachable);
    }
};

std::string Names(const std::vector<const Part*>& parts) {
    std::string text;
    for (const Part* part : parts) text += (text.empty() ? "" : ", ") + part->name;
    return text;
}

}  // namespace

std::string Demangled(const std::string& symbol) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : symbol;
}

std::string SourceOfObject(const std::string& object) {
    const size_t folder = object.rfind(kObjectFolder);
    if (folder == std::string::npos) return "";
    const size_t target = object.find(kTargetFolderEnd, folder);
    if (target == std::string::npos || !object.ends_with(".o")) return "";
    const size_t start = target + std::strlen(kTargetFolderEnd);
    return object.substr(start, object.size() - 2 - start);
}

bool ReadObjects(const std::string& nm, const std::vector<std::string>& objects, std::vector<ObjectSymbols>& symbols,
                 std::string& error) {
    symbols.clear();
    if (objects.empty()) return true;
    // One nm for all (starting it is what costs), each line led by its object's path:
    // "path:address type name" for a symbol the object holds, "path:" and blanks then
    // "type name" for one it leaves to the linker. The objects come in the order given.
    std::vector<std::string> command = {nm, "-A"};
    command.insert(command.end(), objects.begin(), objects.end());
    std::string listing;
    if (!Output(command, listing, error)) return false;
    for (const std::string& object : objects) symbols.push_back(ObjectSymbols{SourceOfObject(object), {}, {}});
    size_t current = 0;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        while (current < objects.size() && !line.starts_with(objects[current] + ":")) ++current;
        if (current == objects.size()) {
            error = "nm listed a line of no object given: " + line;
            return false;
        }
        std::istringstream words(line.substr(objects[current].size() + 1));
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() < 2 || fields[fields.size() - 2].size() != 1) continue;
        // Only global definitions (upper-case types, and u and i) stand for a part: a
        // local one of the same name serves its own object alone; a weak undefined one
        // (w, v) needs no definition.
        const char type = fields[fields.size() - 2][0];
        const std::string& name = fields.back();
        if (type == 'U') {
            symbols[current].undefined.push_back(name);
        } else if (fields.size() == 3 && (std::isupper(static_cast<unsigned char>(type)) || type == 'u' || type == 'i')) {
            symbols[current].defined.push_back(name);
        }
    }
    return true;
}

std::vector<Finding> CheckSymbols(const Table& table, const std::vector<ObjectSymbols>& objects) {
    const auto partOf = [&](const ObjectSymbols& object) {
        const Part* part = PartOf(table, object.source);
        return part != nullptr ? part : PartOfBuilt(table, object.source);
    };
    Definitions definitions;
    for (const ObjectSymbols& object : objects) {
        if (const Part* part = partOf(object)) {
            for (const std::string& name : object.defined) definitions.parts[name].push_back(part);
        }
    }
    std::vector<Finding> findings;
    for (const ObjectSymbols& object : objects) {
        const Part* caller = partOf(object);
        if (caller == nullptr || caller->calls.empty()) continue;
        std::set<std::string> refused;
        for (const std::string& name : object.undefined) {
            const std::string shown = Demangled(name);
            const auto owners = definitions.parts.find(name);
            if (owners == definitions.parts.end()) {
                const std::vector<std::string>& allowed = table.calls.at(caller->calls);
                if (std::none_of(allowed.begin(), allowed.end(), [&](const std::string& p) { return Matches(p, shown); }) &&
                    refused.insert(shown).second) {
                    findings.push_back({object.source, 0,
                                        "calls " + shown + ", which no part of the tree defines and which is not on " +
                                            caller->name + "'s list [calls " + caller->calls + "] of the layer table"});
                }
                continue;
            }
            const std::vector<const Part*>& parts = owners->second;
            const bool allowed = std::any_of(parts.begin(), parts.end(), [&](const Part* owner) {
                return definitions.Allowed(table, *caller, *owner);
            });
            if (!allowed && refused.insert(shown).second) {
                findings.push_back({object.source, 0,
                                    "calls " + shown + ", which " + Names(parts) + " defines; " + caller->name +
                                        " may call only the parts below it"});
            }
        }
    }
    return findings;
}

}  // namespace layers
