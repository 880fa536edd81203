#pragma once
// Reading the game's text files (levels, the demo recording, the hall of
// fame) as a stream of comma- and line-separated values, by one set of rules:
//   - a number: blanks before it are skipped; it runs to the next blank,
//     comma or line end;
//   - a text: blanks before it are skipped; a text that begins with a double
//     quote runs to the next double quote (commas included), any other runs to
//     the next comma or line end; trailing blanks stay part of it; line feeds
//     and zero bytes inside a quoted text are dropped;
//   - after a value: blanks are skipped, then one comma or one line end is
//     consumed; anything else is left for the next value.
// A line ends at CR LF, at a lone CR, or at a lone LF (files written on
// Linux). Reading a value when the file has no more bytes is error 62.

#include <cstddef>
#include <string>

namespace vorpel {

class ValueReader {
public:
    ValueReader(std::string bytes, std::string name);
    // Opens a file of the game's directory, raising its file error (53, 64, 75, 76).
    static ValueReader open(const std::string& file_name);

    // True when nothing but blanks and line ends is left.
    bool at_end() const;
    // The raw characters of the next number field.
    std::string read_number_token();
    // The next text field.
    std::string read_text();
    // The next number field as a whole number; a field that is not a whole
    // number, or one outside -32768..32767, raises error 13 naming the field.
    int read_int16();

    const std::string& name() const { return name_; }
    // Everything the reader reads from, as it was given.
    const std::string& bytes() const { return bytes_; }
    // The 1-based line of the next value, for messages.
    int line() const { return line_; }

private:
    void skip_blanks();
    void end_field();
    bool at_line_end() const;
    void take_line_end();
    void need_more();

    std::string bytes_;
    std::string name_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// A whole decimal number with an optional sign ("-12", "+3", "40"); false
// for anything else, including fractions and empty text.
bool parse_whole_number(const std::string& token, long& value);

}  // namespace vorpel
