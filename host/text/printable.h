// Text from outside quoted in a message: every byte outside printable ASCII (0x20 to
// 0x7E), NUL and line breaks included, written as \xNN with two upper-case hex digits,
// so that an error line stays one line and cannot move a terminal's cursor.
#pragma once

#include <string>

namespace host {

std::string Printable(const std::string& text);

}  // namespace host
