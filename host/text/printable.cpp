// Writing bytes that would break a message line as escapes.
#include "host/text/printable.h"

namespace host {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

}  // namespace

std::string Printable(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string printable;
    printable.reserve(text.size());
    for (const unsigned char c : text) {
        if (c >= kFirstPrintable && c <= kLastPrintable) {
            printable += static_cast<char>(c);
        } else {
            printable += "\\x";
            printable += kHex[c >> 4];
            printable += kHex[c & 0xF];
        }
    }
    return printable;
}

}  // namespace host
