#include "tools/demo/demo_world.h"

#include "shell/demo.h"
#include "shell/startup.h"

namespace vorpel::demo {

namespace fs = std::filesystem;

World::World(const fs::path& dir, double seed) : old_dir_(fs::current_path()) {
    fs::current_path(dir);
    machine_ = std::make_unique<Machine>(platform_);
    game_ = std::make_unique<Game>(*machine_);
    start_up(*game_, StartOptions{seed});
    random_ = save_random();
}

World::~World() {
    game_.reset();
    std::error_code ec;
    fs::current_path(old_dir_, ec);
}

void World::start_demo() {
    restore_random(random_);
    // What the menu sets before its idle timer can fire.
    game_->state.level_file = "default.txt";
    game_->state.demo_step = 0;
    game_->state.score = -1;
    on_menu_idle(*game_);
    next_ = Entry::start_game;
    random_ = save_random();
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
    restore_random(random_);
    struct Keep {
        RandomState& r;
        ~Keep() { r = save_random(); }
    } keep{random_};
    for (;;) {
        if (next_ == Entry::main_menu) return false;
        const Entry e = next_;
        const GameState before = game_->state;
        next_ = run_entry(*game_, e);
        if (e == Entry::run_frame) {
            note(before, game_->state, o);
            if (next_ == Entry::start_life) {
                ++o.lives_lost;
                const int block = game_->state.level_index;
                if (block >= 0 && block < 6) ++o.lost_on_level[block];
            }
            // A level is cleared early when the frame ends it while its block
            // still has moves (the block's end resets the step to 0).
            if (next_ == Entry::start_level && game_->state.demo_step != 0) o.cleared_early = true;
            if (next_ == Entry::start_level && game_->state.demo_step == 0) ++o.blocks_played;
            if (next_ == Entry::main_menu && game_->state.demo_mode == 0 && before.demo_step == 299) ++o.blocks_played;
            return next_ != Entry::main_menu;
        }
        if (e == Entry::start_life && next_ == Entry::main_menu) {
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
