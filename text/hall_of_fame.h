#pragma once
// The hall of fame: the five best scores with their players' names, kept in
// "records.txt" (in the current folder, or the per-user one when installed).

#include <string>

#include "assets/sprite_banks.h"
#include "machine/machine.h"
#include "runtime/file_lock.h"
#include "runtime/int16.h"
#include "runtime/table.h"

namespace vorpel {

// The list as last read or entered; it lives for the whole run, and slots the
// file does not fill keep what they held (0 and "" at start).
struct HallOfFame {
    Table<Int16, 7> record_scores;       // 0..4 the list, best first; 5 takes the entry that falls off
    Table<std::string, 7> record_names;  // names padded with "." to 10 characters
    // Where the list is kept: the current folder unless the game is installed.
    std::string records_file = "records.txt";
    // How long a write waits for another game's write to the same file.
    int lock_wait_ms = LOCK_WAIT_MILLISECONDS;
};

// Reads "records.txt" (creating it empty when missing), enters the score when
// it earns a place, asking the player's name into player_name, and writes the
// five best back. The menu passes -1 to have the file put in order without an
// entry. An abandoned name prompt leaves the list and the file as they were.
// The entry goes into the file as it is at the write, under its lock: games
// on one folder keep each other's entries. When another game holds the lock
// past lock_wait_ms the file is refused ("RECORDS.TXT: IN USE BY ANOTHER
// GAME") and left as it was.
void update_hall_of_fame(Machine& machine, const SpriteBanks& banks, HallOfFame& hall, Int16 score,
                         std::string& player_name);

// Draws the list of "records.txt" on the draw page, presents it and waits for
// a key (a key already waiting ends it at once).
void show_hall_of_fame(Machine& machine, const SpriteBanks& banks, const HallOfFame& hall);

}  // namespace vorpel
