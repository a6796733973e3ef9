// Each place is tried only when a file is there, and the first such file is the one
// loaded: a module that will not load is reported, not passed over for another.
#include "tools/print_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace keza_tool {

namespace {

namespace fs = std::filesystem;

// The places to try, in order: beside the program, then the installed library folder.
std::vector<fs::path> ModulePlaces() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path folder = program.parent_path();
    return {folder / keza_print::kModuleFile,
            (folder / KEZA_PRINT_MODULE_FROM_PROGRAM / keza_print::kModuleFile).lexically_normal()};
}

const keza_print::Module* Open(const fs::path& place, std::string& why) {
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        why = error != nullptr ? error : "cannot load " + place.string();
        return nullptr;
    }
    // Kept open: the sheet's code runs until the process ends.
    const auto entry = reinterpret_cast<keza_print::ModuleEntry>(dlsym(handle, keza_print::kModuleEntry));
    const keza_print::Module* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr) {
        why = place.string() + " is no printing module of keza-puzzles";
    } else if (std::strcmp(module->version, KEZA_VERSION) != 0) {
        why = place.string() + " is of keza-puzzles " + module->version + ", not " + KEZA_VERSION;
        module = nullptr;
    }
    return module;
}

}  // namespace

const keza_print::Module* LoadPrintModule(std::string& why) {
    const std::vector<fs::path> places = ModulePlaces();
    if (places.empty()) {
        why = "the program's own folder is unknown";
        return nullptr;
    }
    for (const fs::path& place : places) {
        std::error_code error;
        if (!fs::exists(place, error)) continue;
        return Open(place, why);
    }
    why = std::string("no ") + keza_print::kModuleFile + " beside the program or in " +
          places.back().parent_path().string();
    return nullptr;
}

}  // namespace keza_tool
