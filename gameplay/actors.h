#pragma once
// The chasers and the roamers. Chasers kill on touch and hunt the player when
// it comes near; roamers wander slowly and put taken items back. In a power
// period both can be eaten, and the chasers slow down and flee.
// Positions are in the actor frame: an actor on cell (col, row) has
// x = 16 * col - 80, y = 16 * row - 80.

#include "gameplay/play_state.h"

namespace vorpel {

// At a life start: every actor at home with a random open direction.
void spawn_actors(PlayState& s);

// Once per frame, every actor in index order: wrap, distance, touch, steering
// at cell centres (not in a life's first frame), the move.
void update_actors(PlayState& s);

// Once per frame after update_actors: counts the power period down.
void tick_power(PlayState& s);

// A random open direction for actor cur_actor.
void pick_actor_direction(PlayState& s);

// The decision of actor cur_actor standing on a cell: by chance or by purpose.
void steer_actor(PlayState& s);

// Pixels per frame of actor cur_actor: 2 for a roamer, chaser_speed for a chaser.
void actor_speed(const PlayState& s, float& speed);

// Taking a power item: the enemies turn to prey for power_duration frames.
void start_power_period(PlayState& s);

// The actor (or marker) at this actor-frame position, with its wrap shift,
// lies near enough to the player to be drawn.
bool near_view(const PlayState& s, int x, int wrap, int y);

}  // namespace vorpel
