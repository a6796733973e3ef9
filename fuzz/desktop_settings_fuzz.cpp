// Fuzz target: the desktop window's settings file, read by the host's own reader from
// a file in the fuzzer's folder. What it reads must be a setting the window can use,
// and written back and read again it must come back the same.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_device.h"
#include "host/desktop/desktop_settings.h"
#include "host/values.h"

namespace {

bool Same(const host::DesktopSettings& a, const host::DesktopSettings& b) {
    return a.width == b.width && a.height == b.height && a.zoom == b.zoom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Root() + "/desktop.conf";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!file) return 0;
    }
    const host::DesktopSettings read = host::ReadDesktopSettings(path);
    const bool noScreen = read.width == 0 && read.height == 0;
    const bool screen = read.width >= host::kMinScreenSide && read.width <= host::kMaxScreenSide &&
                        read.height >= host::kMinScreenSide && read.height <= host::kMaxScreenSide;
    fuzz::Check(noScreen || screen, "a screen read is one the device accepts");
    fuzz::Check(read.zoom >= 0 && read.zoom <= host::kMaxZoom, "a zoom read is 1..16, or 0 for none");

    std::string error;
    fuzz::Check(host::WriteDesktopSettings(path, read, error), "what was read can be written");
    fuzz::Check(Same(host::ReadDesktopSettings(path), read), "written and read again it is the same");
    return 0;
}
