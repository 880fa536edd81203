#pragma once
// The state of play as a replay carries it: the image of every field at the
// start of a game (a game inherits more from the one before it than its
// random sequence: the enemies' home of a level without one, and whatever a
// level leaves as it was), and the checksum a replay compares along the way.

#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/play_state.h"

namespace vorpel {

// Every field of the state of play, in for_each_field's order.
std::string play_state_image(const PlayState& s);
// Sets every field from an image; throws ReplayError when the image is not
// one of this game's (cut short, a value out of range, bytes left over).
void restore_play_state(std::string_view image, PlayState& s);

// The checksum of the state of play without the frame clock, the one field
// that reads the time of day: a game played in the window at noon and played
// back headless at midnight must sum the same.
uint32_t play_checksum(const PlayState& s);

}  // namespace vorpel
