#pragma once

#include "shell/game.h"

namespace vorpel {

// After a game over: enters the score (asking a name when it earns a place)
// and shows the hall of fame, on the backdrop.
void enter_hall_of_fame(Game& game);

}  // namespace vorpel
