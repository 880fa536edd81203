// What the tools print: bytes from files and command lines escaped, well-formed
// UTF-8 kept.

#include <gtest/gtest.h>

#include <string>

#include "runtime/tool_output.h"

namespace vorpel {
namespace {

using namespace std::string_literals;

TEST(Printable, ControlAndStrayBytesAreEscapedAndUtf8Kept) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 100% ASCII ~", "plain text, 100% ASCII ~"},
        {"a\0b"s, "a\\x00b"},
        {"\t\r\n\x1b[2J\x7f", "\\x09\\x0d\\x0a\\x1b[2J\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},  // é, €, a 4-byte one
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                             // cut short
        {"\xc3(", "\\xc3("},                           // no continuation
        {"\x80", "\\x80"},                             // a lone continuation byte
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xc2\x85", "\\xc2\\x85"},                    // a C1 control
        {"\xc2\xa0", "\xc2\xa0"},                      // the first that shows
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text), shown) << shown;
}

// A name or a value is quoted up to 200 bytes, a whole message up to 2000,
// never cut inside a character, and says how long it was.
TEST(Printable, LongTextIsCutAndSaysItsLength) {
    const struct {
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {std::string(200, 'a'), 200, std::string(200, 'a')},
        {std::string(201, 'a'), 200, std::string(200, 'a') + "... (201 bytes)"},
        {std::string(199, 'a') + "\xc3\xa9", 200, std::string(199, 'a') + "... (201 bytes)"},
        {std::string(3 << 20, '\x1b'), 4, "\\x1b\\x1b\\x1b\\x1b... (3145728 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text, c.most), c.shown) << c.shown.substr(0, 40);
    EXPECT_EQ(shortened(std::string(300, 'n')), std::string(200, 'n') + "... (300 bytes)");
    EXPECT_EQ(printable(std::string(5000, 'm')).size(), 2000u + std::string("... (5000 bytes)").size());
}

}  // namespace
}  // namespace vorpel
