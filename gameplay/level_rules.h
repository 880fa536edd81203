#pragma once
// The rules a level must meet to be played: the game refuses a level that
// breaks one when it loads it, and the level tool reports the same problems
// in the same words, beside its own checks of style and of whether every item
// can be taken (tools/levels/level_checks.h). docs/choices.md says which
// faults are the game's and why.

#include <optional>
#include <vector>

#include "gameplay/level_reach.h"
#include "level_file/level_record.h"

namespace vorpel {

// What a level takes over from the game when it has no start cell or no
// home of its own: the player stays where the last level left it, moving
// on, and the enemies come out of the last home the game had (actor frame
// (0, 0), the cell (5, 5), before any). The level tool knows neither.
struct Arrival {
    bool game_begins = false;  // a game begins on this level: no level left anything
    struct Point {
        int x = 0, y = 0;
    };
    std::optional<Point> player;  // player_x, player_y as the level loads
    std::optional<Point> home;    // enemy_home_x, enemy_home_y
};

// Every problem that keeps the game from playing level `number` (from 1),
// each with its brief for the message box: a title or subtitle wider than
// the intro screen, actor counts the table cannot hold, a code a level file
// may not hold, a seam copy that differs from its column, no start cell on a
// level a game begins on, and a cell outside rows 5..24 that the player or
// the enemies can get to from where they start.
std::vector<LevelProblem> playability_problems(const LevelRecord& level, int number, const Arrival& arrival);

// Every playfield cell that the player or the enemies could ever stand on:
// what is joined by anything but walls to a start cell, or without one to
// where the arriving player stands, and, when the level has enemies, to a
// home cell, or without one to the home they arrive with.
Reach open_reach(const LevelRecord& level, const Arrival& arrival = {});

}  // namespace vorpel
