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

// The wall style (0..2) of a level's styled walls: the style of the first
// one, row by row; 0 when it has none.
int wall_style_of(const LevelRecord& level);

// The source of a level record, which compile_level_source turns back into
// the same record. A record that no source can give (a code the legend has no
// character for, walls that are not the joins of one style, values a source
// may not hold) returns "" with the reason in `why`.
std::string format_level_source(const LevelRecord& level, std::string& why);

}  // namespace vorpel::levels
