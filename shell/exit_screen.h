#pragma once

#include "shell/game.h"

namespace vorpel {

// "5...EXIT": a farewell message, the text screen, a farewell line, status 0.
[[noreturn]] void exit_screen(Game& game);

}  // namespace vorpel
