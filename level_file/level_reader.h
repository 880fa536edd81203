#pragma once
// The game's reading of a level file: the level count, then one record after
// another, each read whole before any of it is judged or played. What it
// cannot take refuses the file or the level as error 13, with a few capitals
// for the message box ("DEFAULT.TXT: LEVEL 3:" / "FILE ENDS EARLY", worded
// for its lines: runtime/message_text.h) and a detail that names the file,
// the line and the fault.

#include <string>

#include "level_file/level_record.h"
#include "runtime/value_reader.h"

namespace vorpel {

// The number of levels at the start of an open level file.
int read_level_count(ValueReader& level_file);

// The next record of the open level file, the level numbered `number` from
// 1: refused when the file ends inside it or a value is not a whole number of
// -32768..32767.
LevelRecord read_level_record(ValueReader& level_file, int number);

// Refuses level `number` of the open level file for `problem`, the capitals
// after "NAME: LEVEL n: ", with `detail` after the file's name.
[[noreturn]] void refuse_level(const ValueReader& level_file, int number, const std::string& problem,
                               const std::string& detail);

}  // namespace vorpel
