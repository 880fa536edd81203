#pragma once
// Writing levels in the level file format the game reads.

#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel {

// One record: the title and subtitle in double quotes, the four numbers on
// one line and 30 lines of 34 comma-separated codes; every line ends in
// CR LF.
std::string format_level_record(const LevelRecord& level);

// The level count, then every record.
std::string format_level_file(const std::vector<LevelRecord>& levels);

}  // namespace vorpel
