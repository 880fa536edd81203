#include "tools/demo/demo_world.h"

#include "shell/demo.h"

namespace vorpel::demo {

namespace fs = std::filesystem;

World::World(const fs::path& dir, double seed) : session_(WorkFolder::at(dir)) {
    // Nobody reads a message box here: a broken file ends the tool with its message.
    session_.on_failure = OnFailure::raise;
    session_.start_up(seed);
}

void World::start_demo() {
    // What the menu sets before its idle timer can fire.
    GameState& s = state();
    s.level_file = "default.txt";
    s.demo_step = 0;
    s.score = -1;
    on_menu_idle(game());
    session_.set_next(Entry::start_game);
}

void World::note(const GameState& b, const GameState& a, Outcome& o) {
    if (a.score > b.score && a.items_left < b.items_left) o.seen.insert("items");
    if (a.push_frames == 4 && b.push_frames != 4 && a.push_frames != 0) o.seen.insert("arrow");
    if (a.door_phase != 0 && b.door_phase == 0) o.seen.insert("door");
    if (a.chaser_speed == 2 && b.chaser_speed != 2) o.seen.insert("power");
    if (a.score >= b.score + 60) o.seen.insert("eaten");
    if (a.items_left > b.items_left && a.level_index == b.level_index) o.seen.insert("restored");
}

bool World::frame(Outcome& o) {
    for (;;) {
        const Entry e = session_.next();
        if (e == Entry::main_menu) return false;
        const GameState before = state();
        const Entry next = session_.step().next;
        const GameState& after = state();
        if (e == Entry::run_frame) {
            note(before, after, o);
            if (next == Entry::start_life) {
                ++o.lives_lost;
                const int block = after.level_index;
                if (block >= 0 && block < 6) ++o.lost_on_level[block];
            }
            // A level is cleared early when the frame ends it while its block
            // still has moves (the block's end resets the step to 0).
            if (next == Entry::start_level && after.demo_step != 0) o.cleared_early = true;
            if (next == Entry::start_level && after.demo_step == 0) ++o.blocks_played;
            if (next == Entry::main_menu && after.demo_mode == 0 && before.demo_step == 299) ++o.blocks_played;
            return next != Entry::main_menu;
        }
        if (e == Entry::start_life && next == Entry::main_menu) {
            o.game_over = true;
            return false;
        }
    }
}

Outcome World::play_recording() {
    Outcome o;
    start_demo();
    while (frame(o)) {}
    return o;
}

}  // namespace vorpel::demo
