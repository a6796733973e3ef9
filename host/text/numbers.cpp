// Numbers go through std::from_chars, so a value is taken only when every character
// belongs to it.
#include "host/text/numbers.h"

#include <charconv>

namespace host {

bool ParseNumber(const std::string& text, long long min, long long max, long long& value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    if (first == last || *first == '+' || (hex && *first == '-')) return false;
    long long parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, hex ? 16 : 10);
    if (error != std::errc() || end != last || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

}  // namespace host
