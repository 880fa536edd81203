#pragma once
// The kept replays: a folder (the per-user data folder's replays/) of
// replay files named by date and score, and its index, index.txt, one line a
// replay, oldest first. The index lets a list be shown without opening every
// replay, and ties each hall-of-fame entry to its game: a line names the
// name the game entered the hall with. The last KEPT_GAMES games are kept,
// and every game that entered the hall of fame, for good.

#include <string>
#include <vector>

#include "replay/replay_file.h"

namespace vorpel {

constexpr std::size_t KEPT_GAMES = 20;
constexpr const char* REPLAY_INDEX = "index.txt";

struct KeptReplay {
    std::string file;  // the replay's file name in the folder
    std::string played_at;
    int score = 0;
    int level = 0;
    int lives = 0;
    long frames = 0;
    std::string ended;      // "game over", "left" or "closed"
    std::string hall_name;  // empty when the game did not enter the hall of fame
};

// The index of the folder; empty when there is none. A line that is not one
// of the index's is skipped: a hand-edited index loses the line, not the list.
std::vector<KeptReplay> read_replay_index(const std::string& folder);

// The file name of a replay: "2026-12-13_07-50-25_1230.vreplay".
std::string replay_file_name(const Replay& replay);

// Writes the replay (these are its bytes) into the folder, made when missing,
// adds it to the index, and removes the replays that are no longer kept.
// Every file is written as records.txt is, by atomic replace. Returns the
// new file's path, or an empty one with the reason in `error`.
std::string keep_replay(const std::string& folder, const Replay& replay, const std::string& bytes, std::string& error);

// The index as `vorpel --replays` prints it: a heading and a line a replay.
std::string replay_listing(const std::string& folder);

}  // namespace vorpel
