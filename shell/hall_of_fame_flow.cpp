/*
 * Adds the finished game's score and player name to the hall of fame, then shows the table over a
 * redrawn backdrop.
 */
#include "shell/hall_of_fame_flow.h"

#include "text/hall_of_fame.h"
#include "video/backdrop.h"

namespace vorpel {

void enter_hall_of_fame(Game& game) {
    update_hall_of_fame(game.machine, game.banks, game.hall, game.state.score, game.state.player_name);
    draw_backdrop(game.machine.display);
    show_hall_of_fame(game.machine, game.banks, game.hall);
}

}  // namespace vorpel
