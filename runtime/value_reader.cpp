/*
 * Reads values from a byte string held whole, with pos_ the next unread byte and line_ counted as
 * line ends are consumed. Each read skips blanks, takes its field, then calls end_field, which
 * eats one comma or one line end, so successive reads walk a comma- and line-separated stream.
 * need_more turns running out of bytes into the past-end-of-file error before a field is read.
 * read_int16 checks its token with parse_whole_number and the 16-bit range.
 */
#include "runtime/value_reader.h"

#include "runtime/files.h"
#include "runtime/game_error.h"

namespace vorpel {

ValueReader::ValueReader(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}

ValueReader ValueReader::open(const std::string& file_name) {
    std::vector<unsigned char> raw = read_game_file(file_name);
    return ValueReader(std::string(raw.begin(), raw.end()), file_name);
}

// Zero bytes and 0x1A count as filler here, so a file padded with them or ending in that mark
// reads as finished.
bool ValueReader::at_end() const {
    for (std::size_t i = pos_; i < bytes_.size(); ++i) {
        char c = bytes_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0' && c != '\x1a') return false;
    }
    return true;
}

void ValueReader::skip_blanks() {
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
}

bool ValueReader::at_line_end() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n'); }

// The caller must be at a line end. CR LF is taken as one line, and a lone CR or LF as one too.
void ValueReader::take_line_end() {
    if (bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    } else {
        ++pos_;
    }
    ++line_;
}

// Anything other than a comma or a line end is left in place, so "1 2" yields 1 and then 2 as two
// fields.
void ValueReader::end_field() {
    skip_blanks();
    if (pos_ >= bytes_.size()) return;
    if (bytes_[pos_] == ',')
        ++pos_;
    else if (at_line_end())
        take_line_end();
}

void ValueReader::need_more() {
    if (pos_ >= bytes_.size())
        raise_error(ErrorNumber::input_past_end_of_file,
                    "\"" + name_ + "\" ends at line " + std::to_string(line_) + " before all its values");
}

std::string ValueReader::read_number_token() {
    skip_blanks();
    // Empty lines before a number are passed over, as the game's files may
    // have them.
    while (at_line_end()) {
        take_line_end();
        skip_blanks();
    }
    need_more();
    std::size_t start = pos_;
    while (pos_ < bytes_.size()) {
        char c = bytes_[pos_];
        if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') break;
        ++pos_;
    }
    std::string token = bytes_.substr(start, pos_ - start);
    end_field();
    return token;
}

std::string ValueReader::read_text() {
    skip_blanks();
    need_more();
    std::string text;
    if (bytes_[pos_] == '"') {
        ++pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '"') {
            char c = bytes_[pos_++];
            // Line feeds inside quotes are dropped from the text but still move line_ on.
            if (c == '\n') ++line_;
            if (c != '\n' && c != '\0') text.push_back(c);
        }
        if (pos_ < bytes_.size()) ++pos_;  // the closing quote
    } else {
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !at_line_end()) {
            char c = bytes_[pos_++];
            if (c != '\0') text.push_back(c);
        }
    }
    end_field();
    return text;
}

int ValueReader::read_int16() {
    // The line is taken before the read because read_number_token may pass empty lines and its
    // end_field may consume the line end, both moving line_ on.
    const int at_line = line_;
    std::string token = read_number_token();
    long value = 0;
    if (!parse_whole_number(token, value) || value < -32768 || value > 32767)
        raise_error(ErrorNumber::type_mismatch, "\"" + name_ + "\" line " + std::to_string(at_line) + ": \"" + token +
                                                    "\" is not a whole number of -32768..32767");
    return static_cast<int>(value);
}

bool parse_whole_number(const std::string& token, long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) negative = token[i++] == '-';
    // More than nine digits is refused before summing, so v stays below 10^9 and fits a long.
    // "1234567890" fails here, while the 16-bit range is the caller's check. A sign alone fails
    // too.
    if (i >= token.size() || token.size() - i > 9) return false;
    long v = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return false;
        v = v * 10 + (token[i] - '0');
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace vorpel
