/*
 * Runs the start-up steps in order: seed the random sequence, open the display, set the records
 * file, load the sprite sheet and cut it.
 */
#include "shell/startup.h"

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "runtime/random.h"

namespace vorpel {

void start_up(Game& game, const StartOptions& options) {
    Machine& machine = game.machine;
    game.state.random = seeded_random(options.seed ? *options.seed : static_cast<double>(machine.seconds_of_day()));
    machine.display.open_display();
    game.hall.records_file = game.folders.records_file();
    // cut_sprite_sheet reads the sheet from the display, so loading comes first.
    load_pcx(machine.display, game.folders.data_file("default.pcx"), pcx_colour_map);
    cut_sprite_sheet(machine.display, game.banks);  // also sets the start-up palette
}

}  // namespace vorpel
