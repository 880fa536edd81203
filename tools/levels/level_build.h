#pragma once
// Compiling a folder of level sources into one level file.

#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel::levels {

// The level sources of a folder: its *.txt files in name order.
std::vector<std::string> level_source_paths(const std::string& dir);

// Compiles every source of `dir` and checks each level as `check` would.
// Returns the text of the level file, or "" with the messages in `errors`.
std::string build_level_file(const std::string& dir, std::vector<std::string>& errors);

}  // namespace vorpel::levels
