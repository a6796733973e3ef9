// Fuzz target: the input of "keza-puzzles solve", one puzzle a line. The tool's own
// source is built into this target with its main renamed KezaPuzzlesMain, and each
// input runs as "keza-puzzles solve FILE" on a file holding it; the answers go to
// /dev/null. Only the command line is relied on, so the tool's insides may change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/fuzz_device.h"

int KezaPuzzlesMain(int argc, char** argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = fuzz::Root() + "/puzzles.txt";
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    fuzz::Check(quiet, "the answers go to /dev/null");
    {
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file) return 0;
    }
    std::string words[] = {"keza-puzzles", "solve", input};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    const int status = KezaPuzzlesMain(3, argv);
    fuzz::Check(status == 0 || status == 1, "solve ends with 0, or 1 for a bad line");
    return 0;
}
