// Whole numbers read from text given from outside: command-line options, script lines,
// settings files. Shared by the hosts and the puzzle tool, so it needs only the
// standard library.
#pragma once

#include <string>

namespace host {

// Decimal, or hexadecimal after "0x"; within [min, max]. False for text it cannot take
// whole (a sign of '+', spaces, trailing characters), and value is left alone then.
bool ParseNumber(const std::string& text, long long min, long long max, long long& value);

}  // namespace host
