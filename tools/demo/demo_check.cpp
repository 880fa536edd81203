/*
 * Plays the demo recording once for each seed and totals what each run shows into a Report. Every
 * run builds a fresh World on one scratch copy of the recording files, seeded with first_seed + i;
 * text() then prints the totals.
 */
#include "tools/demo/demo_check.h"

#include <sstream>

#include "tools/demo/demo_world.h"

namespace vorpel::demo {

namespace fs = std::filesystem;

Report check_recording(const fs::path& dir, int seeds, int first_seed) {
    // The scratch folder lives for the whole check and is shared by every seed.
    const WorkFolder scratch = WorkFolder::scratch(dir, RECORDING_FILES);
    Report r;
    r.seeds = seeds;
    for (int i = 0; i < seeds; ++i) {
        World world(scratch.path(), first_seed + i);
        const Outcome o = world.play_recording();
        r.lives_lost += o.lives_lost;
        for (int b = 0; b < 6; ++b) r.lost_on_level[b] += o.lost_on_level[b];
        if (o.lives_lost > 0) ++r.runs_losing_a_life;
        if (o.game_over) ++r.game_overs;
        if (o.cleared_early) ++r.cleared_early;
        // Fewer than six blocks played marks the run incomplete.
        if (o.blocks_played < 6) ++r.incomplete;
        // seen counts, for each mechanic, the runs that report it; a new name starts at 0.
        for (const std::string& m : o.seen) ++r.seen[m];
    }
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
