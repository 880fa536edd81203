#include "text/records_file.h"

#include <algorithm>
#include <cstring>

#include "runtime/file_io.h"
#include "runtime/files.h"
#include "runtime/game_error.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace {

// One line of the file as a record; false when it holds none.
bool read_record(const std::string& line, const std::string& file_name, Record& record) {
    ValueReader reader(line, file_name);
    if (reader.at_end()) return false;
    long value = 0;
    if (!parse_whole_number(reader.read_number_token(), value) || value < -32768 || value > 32767) return false;
    record.score = static_cast<int>(value);
    record.name = reader.at_end() ? std::string() : reader.read_text();
    return true;
}

// Stored so that names read back as they show: see docs/choices.md.
// The quote ends a text, CR and LF end the line, the reader drops zero bytes,
// and a line left with nothing but ^Z reads as empty. All show glyph 50, as
// "!" does.
bool kept_as_stand_in(char c) { return c == '"' || c == '\r' || c == '\n' || c == '\0' || c == '\x1a'; }

std::string stored_name(const std::string& name) {
    std::string stored = name;
    std::replace_if(stored.begin(), stored.end(), kept_as_stand_in, '!');
    // Unquoted, a comma would end the name and leading blanks would be skipped.
    const bool quote =
        stored.find(',') != std::string::npos || (!stored.empty() && (stored[0] == ' ' || stored[0] == '\t'));
    return quote ? '"' + stored + '"' : stored;
}

}  // namespace

std::vector<Record> read_records(const std::string& file_name) {
    const std::vector<unsigned char> bytes = read_game_file(file_name);
    std::vector<Record> records;
    std::size_t pos = 0;
    while (pos < bytes.size() && records.size() < 5) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end));
        // A line ends at CR LF, a lone CR or a lone LF.
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        Record record;
        if (read_record(line, file_name, record)) records.push_back(record);
    }
    return records;
}

std::string record_line(Int16 score, const std::string& name) {
    const int v = score;
    std::string line = v < 0 ? "-" : " ";
    line += std::to_string(v < 0 ? -v : v) + " ";
    if (line.size() < 14) line.append(14 - line.size(), ' ');  // the name starts in column 15
    return line + stored_name(name) + "\r\n";
}

void replace_file(const std::string& file_name, const std::string& bytes) {
    FileFailure failure;
    if (!replace_file_atomically(resolve_file_name(file_name), bytes, failure)) raise_file_failure(failure, file_name);
}

}  // namespace vorpel
