#pragma once
// One headless game of the real core, in a directory that holds the game's
// files, for the demo tools: it plays the recording "demo.txt" as the attract
// demo does, or plays moves a planner chooses frame by frame.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "display/headless/headless_platform.h"
#include "runtime/random.h"
#include "shell/game.h"
#include "shell/main_flow.h"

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

// Runs in `dir` (the game's files are opened by plain name there).
class World {
public:
    World(const std::filesystem::path& dir, double seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Starts the demo as the menu's idle timer does: opens the recording
    // and reads its first block, then runs the game up to its first frame.
    void start_demo();
    // Plays the whole demo to its end and tells what happened.
    Outcome play_recording();

    Game& game() { return *game_; }
    GameState& state() { return game_->state; }
    Entry next() const { return next_; }

    // A point of the game to come back to: the state, the world's own
    // random sequence and the next entry. (The level and demo files are not
    // part of it: a look-ahead must not cross a level start.)
    struct Snapshot {
        GameState state;
        RandomState random;
        Entry next;
    };
    Snapshot save() const { return {game_->state, random_, next_}; }
    void restore(const Snapshot& s) {
        game_->state = s.state;
        random_ = s.random;
        next_ = s.next;
    }

    // Runs entries until one frame has been played (or the demo ended).
    // Returns false once the flow is back at the menu.
    bool frame(Outcome& outcome);

private:
    void note(const GameState& before, const GameState& after, Outcome& outcome);

    std::filesystem::path old_dir_;
    HeadlessPlatform platform_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<Game> game_;
    Entry next_ = Entry::main_menu;
    RandomState random_;  // each world draws from its own sequence
};

}  // namespace vorpel::demo
