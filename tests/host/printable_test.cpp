// Quoted text in messages: printable ASCII as it is, every other byte as \xNN.
#include <string>

#include <gtest/gtest.h>

#include "host/text/printable.h"

namespace {

TEST(Printable, EscapesEveryByteOutsidePrintableAscii) {
    const struct {
        std::string text;
        std::string printable;
    } cases[] = {
        {"plain text, ~ and !", "plain text, ~ and !"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nbreak\r", "line\\x0Abreak\\x0D"},
        {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
        {"\t", "\\x09"},
        {"\xe6\x97\xa5\xff", "\\xE6\\x97\\xA5\\xFF"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::Printable(c.text), c.printable) << c.printable;
    // Every byte: one line, printable ASCII only.
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string printable = host::Printable(all);
    for (const char c : printable) ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << static_cast<int>(c);
    EXPECT_EQ(printable.size(), 95u + 161u * 4u);
}

}  // namespace
