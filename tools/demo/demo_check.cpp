#include "tools/demo/demo_check.h"

#include <unistd.h>

#include <sstream>

#include "tools/demo/demo_world.h"

namespace vorpel::demo {

namespace fs = std::filesystem;

fs::path scratch_copy(const fs::path& dir) {
    static int count = 0;
    const fs::path scratch =
        fs::temp_directory_path() / ("vorpel_demo_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const char* f : {"default.pcx", "default.txt", "demo.txt"})
        if (fs::exists(dir / f)) fs::copy_file(dir / f, scratch / f);
    return scratch;
}

Report check_recording(const fs::path& dir, int seeds, int first_seed) {
    const fs::path scratch = scratch_copy(dir);
    Report r;
    r.seeds = seeds;
    for (int i = 0; i < seeds; ++i) {
        World world(scratch, first_seed + i);
        const Outcome o = world.play_recording();
        r.lives_lost += o.lives_lost;
        for (int b = 0; b < 6; ++b) r.lost_on_level[b] += o.lost_on_level[b];
        if (o.lives_lost > 0) ++r.runs_losing_a_life;
        if (o.game_over) ++r.game_overs;
        if (o.cleared_early) ++r.cleared_early;
        if (o.blocks_played < 6) ++r.incomplete;
        for (const std::string& m : o.seen) ++r.seen[m];
    }
    fs::remove_all(scratch);
    return r;
}

std::string Report::text() const {
    std::ostringstream out;
    out << "seeds: " << seeds << "\n"
        << "runs that lose a life: " << runs_losing_a_life << " (lives lost in all: " << lives_lost << ")\n"
        << "lives lost on levels 1..6:";
    for (int b = 0; b < 6; ++b) out << " " << lost_on_level[b];
    out << "\n"
        << "game overs: " << game_overs << "\n"
        << "levels cleared before their block ended: " << cleared_early << "\n"
        << "runs that did not play all six blocks: " << incomplete << "\n"
        << "mechanics shown (runs):";
    for (const auto& [m, n] : seen) out << " " << m << " " << n;
    out << "\n";
    return out.str();
}

}  // namespace vorpel::demo
