// The one set of reading rules behind the level file, the demo recording and
// the hall of fame.

#include <gtest/gtest.h>

#include "runtime/game_error.h"
#include "runtime/value_reader.h"

namespace vorpel {
namespace {

TEST(ValueReader, RecordsLineOfNumberAndName) {
    // Two records in the file's layout, each a number then a name, with CR LF ending each line;
    // the blanks before each field are skipped.
    ValueReader r(" 1230         BOB.......\r\n-5            \"A, B\" \r\n", "records.txt");
    EXPECT_EQ(r.read_number_token(), "1230");
    // The dots are part of the name: an unquoted text runs to the comma or the line end, not to a
    // blank.
    EXPECT_EQ(r.read_text(), "BOB.......");
    EXPECT_EQ(r.read_number_token(), "-5");
    EXPECT_EQ(r.read_text(), "A, B") << "a quoted text keeps its comma";
    // The final CR LF is taken with the second record, so nothing is left to read.
    EXPECT_TRUE(r.at_end());
}

TEST(ValueReader, FieldsAndSeparators) {
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> texts;  // read as texts, one after another
    };
    // Each case builds a fresh reader, so no case depends on another; the NUL case gives its
    // length, 7, so the zero byte stays inside the string instead of ending it.
    const Case cases[] = {
        {"comma separated", "AB,CD\r\n", {"AB", "CD"}},
        {"trailing blanks stay", "AB  ,CD", {"AB  ", "CD"}},
        {"leading blanks go", "   AB", {"AB"}},
        {"lone LF ends a line", "AB\nCD\n", {"AB", "CD"}},
        {"lone CR ends a line", "AB\rCD", {"AB", "CD"}},
        {"quoted with LF and NUL dropped", std::string("\"A\nB\0C\"", 7), {"ABC"}},
        {"empty text between commas", "A,,B", {"A", "", "B"}},
    };
    for (const Case& c : cases) {
        ValueReader r(c.input, "x");
        for (const std::string& t : c.texts) EXPECT_EQ(r.read_text(), t) << c.what;
    }
}

TEST(ValueReader, NumbersEndAtBlanksCommasAndLines) {
    // A blank, a comma, a CR LF, an empty line, leading blanks and a lone LF each end a number,
    // and the last one ends at the end of the input.
    ValueReader r("3 4,5\r\n\r\n  -6\n7", "x");
    for (int v : {3, 4, 5, -6, 7}) EXPECT_EQ(r.read_int16(), v);
    EXPECT_TRUE(r.at_end());
}

TEST(ValueReader, FaultsRaiseNumberedErrors) {
    struct Case {
        const char* what;
        std::string input;
        ErrorNumber error;
    };
    const Case cases[] = {
        {"past the end", "1", ErrorNumber::input_past_end_of_file},
        {"not a number", "1 x2", ErrorNumber::type_mismatch},
        {"a fraction", "1 2.5", ErrorNumber::type_mismatch},
        {"beyond 16 bits", "1 40000", ErrorNumber::type_mismatch},
        {"a huge number", "1 999999999999", ErrorNumber::type_mismatch},
    };
    for (const Case& c : cases) {
        ValueReader r(c.input, "level.txt");
        // The first value always reads cleanly, so the fault each case tests comes on the second
        // read, after a good field.
        r.read_int16();
        try {
            r.read_int16();
            ADD_FAILURE() << c.what;
        } catch (const GameError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
            // The message carries the file name given to the reader's constructor.
            EXPECT_NE(std::string(e.what()).find("level.txt"), std::string::npos) << c.what;
        }
    }
}

TEST(ValueReader, LinesAreCountedForMessages) {
    ValueReader r("1\r\n2\n\n3", "x");
    r.read_int16();
    EXPECT_EQ(r.line(), 2);
    r.read_int16();
    r.read_int16();
    EXPECT_EQ(r.line(), 4);
}

}  // namespace
}  // namespace vorpel
