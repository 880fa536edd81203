#pragma once
// The main flow's hooks for replays. A game started from the menu is
// recorded: its state at the start, its level file, the wish at the start
// of every frame (the one input of the simulation: the arrows' handlers run
// only between frames), how long each READY? waited, a checksum now and then
// and the result; when it ends it is kept (replay_shelf.h). A replay played
// back goes through the very same flow, with its wishes set where they were
// taken. The demo is neither recorded nor touched.

#include <string>

#include "shell/game.h"
#include "shell/main_flow.h"

namespace vorpel {

// start_game, first thing: a recording begins, or the replay's state is set.
void replay_game_starts(Game& game);
// The level file of the game: the replay's own copy when one is played back,
// else the file; a recording keeps the bytes it read.
ValueReader open_game_level(Game& game, const std::string& path);
// start_level and start_life, first thing: a replay played to its end stops here.
void replay_check_end(Game& game);
// run_frame, first thing: the frame's wish is taken (or set), and now and
// then the state's checksum.
void replay_frame_starts(Game& game);
// The READY? prompt of a life's first frame.
void replay_ready(Game& game);
// The blinking caption of a replay played back.
void replay_caption(Game& game);
// The wait at a frame's end: a replay watched with a key held runs 8 frames a tick.
void replay_pace(Game& game);
// After every turn of the trampoline: a recording counts its frame, and
// ends and is kept when the game has (a failure that stopped the game
// discards it); a playback that left for the menu ends.
void replay_step_done(Game& game, Entry ran, const Step& step, bool failed);

// Starts a playback: the game goes to start_game with the replay's choice
// and level file. Returns the entry to go to.
Entry play_replay(Game& game, Replay replay);

// The per-user folder of kept replays, beside the hall of fame.
std::string replay_shelf_of(const GameFolders& folders);

}  // namespace vorpel
