// Fuzz target: the command line of keza, read by the host's own reader. Each input
// is the words after the program's name (fuzz/fuzz_words.h); refusals go to standard
// error (closed by fuzz/run.sh). What the options come to is checked, never run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "fuzz/fuzz_words.h"
#include "host/desktop/desktop_settings.h"
#include "host/headless/script.h"
#include "host/options.h"
#include "host/values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = fuzz::Words(data, size);
    words.insert(words.begin(), "keza");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    host::HostOptions options;
    const int status = host::ReadOptions(static_cast<int>(words.size()), argv.data(), options);
    fuzz::Check(status == 0 || status == host::kStatusMalformed, "options are taken or refused with 2");
    if (status != 0) return 0;
    const device::Profile& profile = options.profile;
    fuzz::Check(options.headless == !options.script.empty(), "a script runs headless, and only then");
    fuzz::Check(profile.width >= host::kMinScreenSide && profile.width <= host::kMaxScreenSide &&
                    profile.height >= host::kMinScreenSide && profile.height <= host::kMaxScreenSide,
                "the screen is one the device accepts");
    fuzz::Check(options.zoom >= 0 && options.zoom <= host::kMaxZoom, "the zoom is 1..16, or 0 when not given");
    fuzz::Check(profile.exeName == "keza", "the module is named after the program");
    return 0;
}
