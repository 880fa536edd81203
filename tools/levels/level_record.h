#pragma once
// One level as the level file holds it, and a problem found in a level: the
// game's own record and problem (gameplay/level_record.h), under the names
// the level tools use.

#include "gameplay/level_record.h"

namespace vorpel::levels {

using vorpel::LevelRecord;
using Problem = vorpel::LevelProblem;
using vorpel::describe;

}  // namespace vorpel::levels
