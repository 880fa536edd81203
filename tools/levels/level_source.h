#pragma once
// The readable source of one level: a few "name: value" lines and a map of
// 30 rows of 32 characters, one character per cell (the modders' legend of
// level_file/legend.h and levels/README.md).

#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel::levels {

// Compiles a level source into a level record, the walls styled and the
// seam copies written. On failure returns false and adds messages of the
// form "<name> line N: ..." to `errors`.
bool compile_level_source(const std::string& text, const std::string& name, LevelRecord& level,
                          std::vector<std::string>& errors);

}  // namespace vorpel::levels
