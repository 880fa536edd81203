#pragma once
// A headless game for the demo tools, in a directory that holds the game's
// files: it plays the recording "demo.txt" as the attract demo does, or
// plays moves a planner chooses frame by frame, and keeps count of what the
// demo showed.

#include <filesystem>
#include <set>
#include <string>

#include "runner/session.h"

namespace vorpel::demo {

// What one demo run did.
struct Outcome {
    int lives_lost = 0;
    int lost_on_level[6] = {};  // lives lost during each block
    bool game_over = false;
    bool cleared_early = false;  // a level cleared before its block of moves ended
    int blocks_played = 0;
    std::set<std::string> seen;  // the mechanics shown: items, arrow, door, power, eaten, restored
};

// Plays with the game's files in `dir`.
class World {
public:
    World(const std::filesystem::path& dir, double seed);

    // Starts the demo as the menu's idle timer does: opens the recording
    // and reads its first block, then runs the game up to its first frame.
    void start_demo();
    // Plays the whole demo to its end and tells what happened.
    Outcome play_recording();

    Game& game() { return session_.game(); }
    GameState& state() { return session_.state(); }
    Entry next() const { return session_.next(); }

    using Snapshot = Session::Snapshot;
    Snapshot save() const { return session_.save(); }
    void restore(const Snapshot& s) { session_.restore(s); }

    // Runs entries until one frame has been played (or the demo ended).
    // Returns false once the flow is back at the menu.
    bool frame(Outcome& outcome);

private:
    void note(const GameState& before, const GameState& after, Outcome& outcome);

    Session session_;
};

}  // namespace vorpel::demo
