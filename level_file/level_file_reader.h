#pragma once
// Reading a level file the way the game reads it, value by value, and saying
// where it goes wrong instead of stopping at the first fault: the level
// tool's check, and any editor that must take exactly what the game takes.

#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel {

struct ReadLevel {
    LevelRecord record;
    // False when some value of the record is not a whole number; such a
    // record is not checked further.
    bool readable = true;
};

struct LevelFile {
    int level_count = 0;
    std::vector<ReadLevel> levels;  // the records that are complete
};

// Reads the bytes of a level file named `name`. Problems of the reading
// itself go to `problems`: a value that is not a whole number of 16 bits, a
// file that ends inside a record or before the levels its count promises,
// values after the last level, a level count below 1.
LevelFile read_level_file(const std::string& bytes, const std::string& name, std::vector<LevelProblem>& problems);

}  // namespace vorpel
