#pragma once
// The file of the hall of fame, "records.txt": one record a line, a score
// field 14 characters wide (sign position, digits, blanks) and the name from
// column 15, lines ended by CR LF.

#include <string>
#include <vector>

#include "runtime/int16.h"

namespace vorpel {

struct Record {
    Int16 score;
    std::string name;
};

// The first five readable records of the file, in file order. A line whose
// score is not a whole number of -32768..32767 is passed over, and so are
// blank lines; a line with a score and no name gives an empty name. Only
// failing to open or read the file raises (53, 64, 75, 76).
std::vector<Record> read_records(const std::string& file_name);

// The bytes of one line. A name that the reading rules would not give back
// as it shows is stored so that it does: the characters the reader drops or
// takes as the end of the text become "!", which shows the same glyph, and a
// name holding a comma or starting with a blank is put in double quotes.
std::string record_line(Int16 score, const std::string& name);

// Replaces the file (found whatever its case) with these bytes in one step,
// through replace_file_atomically, so it is never seen half written. A failure
// raises the file error of its cause (75 when the place cannot be written) and
// leaves the file as it was.
void replace_file(const std::string& file_name, const std::string& bytes);

}  // namespace vorpel
