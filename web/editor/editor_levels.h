#pragma once
// The levels as the editor's page holds them, handed over as 32-bit words:
// the level count, then for each level its four numbers (bonus lives,
// chasers, roamers, power period), its 30 x 34 cell codes row by row, and its
// title and subtitle, each as a length and then one word per byte.

#include <cstdint>
#include <string>
#include <vector>

#include "level_file/level_record.h"

namespace vorpel {

// False when the words do not hold whole levels, or a value does not fit the
// level file (a number or a code outside -32768..32767, a byte outside
// 0..255); nothing the page sends can go further than its words.
bool read_level_words(const int32_t* words, int size, std::vector<LevelRecord>& levels);

// One level as JSON: {"title", "subtitle", "lives", "chasers", "roamers",
// "power", "cells": [1020 codes]}.
std::string level_json(const LevelRecord& level);

}  // namespace vorpel
