#pragma once
// The main flow: start-up, then a trampoline over the entry points. An entry
// point returns the next one; a jump from deep inside (F8, a key in the demo,
// the error recovery) throws GotoEntry, which unwinds to the trampoline, so
// going to the menu never grows the stack.

#include <optional>

namespace vorpel {

struct Game;

// The places of the main flow. Going to one abandons whatever was under way.
enum class Entry { main_menu, start_game, start_level, start_life, run_frame };
const char* entry_name(Entry entry);

struct GotoEntry {
    Entry target;
};
[[noreturn]] void go_to(Entry target);

struct StartOptions {
    std::optional<double> seed;  // the runner's --seed; otherwise the clock
};

// Start-up, then the game until it ends; returns the exit status. A failure
// before the menu is first reached ends the program with a one-line message
// on stderr and status 1.
int run_program(Game& game, const StartOptions& options);

// Runs one entry point and returns the entry it goes to next (a jump by
// GotoEntry or a failure travels on as an exception). For tools and
// benchmarks that drive the game themselves.
Entry run_entry(Game& game, Entry entry);

// Each entry point runs to its end and names the entry to go to next.
Entry main_menu(Game& game);
Entry start_game(Game& game);
Entry start_level(Game& game);
Entry start_life(Game& game);
Entry run_frame(Game& game);

}  // namespace vorpel
