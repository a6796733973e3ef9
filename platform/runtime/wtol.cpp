// _wtol as the handheld's runtime reads numbers: leading white space, one optional
// sign, decimal digits up to the first other character. The handheld's long has 32
// bits, so results saturate at -2147483648 and 2147483647 even though the host's
// long is wider: a value read here means the same on both.
#include <cstdint>

#include "platform/runtime/runtime.h"

namespace {

constexpr long long kLongMax = INT32_MAX;
constexpr long long kLongMin = INT32_MIN;

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

}  // namespace

long _wtol(const wchar_t* text) {
    if (text == nullptr) return 0;
    while (IsSpace(*text)) ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-') negative = *text++ == L'-';
    long long value = 0;
    const long long limit = negative ? -kLongMin : kLongMax;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        // Once at the limit, further digits only keep it there.
        value = value * 10 + (*text - L'0');
        if (value > limit) value = limit;
    }
    return static_cast<long>(negative ? -value : value);
}
