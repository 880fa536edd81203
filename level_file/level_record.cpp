/*
 * Any part left at -1 is dropped from the prefix, and a problem with none of them is just its
 * text, with no colon.
 */
#include "level_file/level_record.h"

namespace vorpel {

std::string describe(const LevelProblem& p) {
    std::string where;
    if (p.level >= 0) where = "level " + std::to_string(p.level);
    if (p.row >= 0) where += " row " + std::to_string(p.row);
    if (p.column >= 0) where += " column " + std::to_string(p.column);
    return where.empty() ? p.text : where + ": " + p.text;
}

}  // namespace vorpel
