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

}  // namespace
}  // namespace vorpel
