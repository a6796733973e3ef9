// The device's language: taken from the host's environment by the hosts, fixed in
// the profile, and reported to the program as a locale identifier.
#include <cstdlib>
#include <cstring>

#include "platform/base_internal.h"
#include "platform/system/system.h"

namespace {

constexpr LCID kJapaneseLcid = 0x0411;
constexpr LCID kEnglishLcid = 0x0409;

}  // namespace

namespace device {

Locale LocaleFromEnvironment() {
    // The order in which the C library itself looks for the messages' language;
    // an empty value counts as not set, as it does there.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        return strncmp(value, "ja", 2) == 0 ? Locale::Japanese : Locale::English;
    }
    return Locale::English;
}

}  // namespace device

LCID GetSystemDefaultLCID() {
    return device::CurrentProfile().locale == device::Locale::Japanese ? kJapaneseLcid : kEnglishLcid;
}
