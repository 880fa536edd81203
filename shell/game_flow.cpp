#include "shell/main_flow.h"

namespace vorpel {

// The game's own entry points join here; until then a game goes back to the menu.
Entry start_game(Game&) { return Entry::main_menu; }
Entry start_level(Game&) { return Entry::main_menu; }
Entry start_life(Game&) { return Entry::main_menu; }
Entry run_frame(Game&) { return Entry::main_menu; }

}  // namespace vorpel
