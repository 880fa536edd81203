#pragma once
// The main flow: start-up, then a trampoline over the entry points
// (entry_points.h), each of which returns the next one. The front doors
// start the game here.

#include <optional>

#include "shell/entry.h"
#include "shell/game.h"

namespace vorpel {

// Start-up, then the game until it ends; returns the exit status. A failure
// before the menu is first reached ends the program with a one-line message
// on stderr and status 1.
int run_program(Game& game, const StartOptions& options);

// The start-up of run_program with its failure handling: the exit status
// when the program ends already here, nothing when the menu may follow.
std::optional<int> start_program(Game& game, const StartOptions& options);

// What a failure in an entry point leads to: the game's own error recovery
// (a message box, then the menu or the end of the program), or, for tools
// that play the game without anyone to read a message, the failure itself
// travelling on as a GameError.
enum class OnFailure { recover, raise };

// Where one turn of the trampoline left the flow.
struct Step {
    Entry next = Entry::main_menu;   // the entry point to run next
    bool returned = false;           // the entry point ran to its end: no jump, no failure
    std::optional<int> exit_status;  // the program ends with this status
};

// One turn of the trampoline: runs one entry point and follows a jump
// (GotoEntry) or a failure to where the flow goes on. run_program is a loop
// over it; tools, tests and benchmarks that drive the game use it too.
Step run_step(Game& game, Entry entry, OnFailure on_failure = OnFailure::recover);

}  // namespace vorpel
