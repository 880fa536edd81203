#pragma once
// A replay: everything needed to play one game again, frame for frame, on
// any front door, and to prove that it plays out as it did. The game is
// deterministic (one random sequence, one wish a frame), so a game is its
// state at the start, its level file and its wishes; the checksums of the
// state along the way and the result show that a replay played back is the
// game that was played. docs/replay-format.md describes the file for tools.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

// "VRPL", the format's version, the payload's size, then the payload
// deflated by zlib.
constexpr std::string_view REPLAY_MAGIC = "VRPL";
constexpr int REPLAY_FORMAT = 1;
// A checksum of the state every this many frames (10 seconds of play).
constexpr uint32_t CHECKSUM_FRAMES = 182;
// A day of play; a longer game is not kept.
constexpr uint32_t MAX_REPLAY_FRAMES = 1'572'480;
// The file, and its payload once inflated: a level file of the game's
// largest (4 MB of text) deflates far below the first and fits the second.
constexpr std::size_t MAX_REPLAY_FILE_BYTES = std::size_t{2} << 20;
constexpr std::size_t MAX_REPLAY_PAYLOAD_BYTES = std::size_t{6} << 20;
// The file extension of a kept replay.
constexpr std::string_view REPLAY_EXTENSION = ".vreplay";

// A run of frames that share one wish.
struct WishRun {
    uint32_t frames = 0;
    int16_t dx = 0, dy = 0;
    friend bool operator==(const WishRun&, const WishRun&) = default;
};

enum class ReplayEnd : uint8_t { game_over = 0, left = 1, closed = 2 };
const char* replay_end_name(ReplayEnd end);

struct ReplayResult {
    int32_t score = 0;
    int32_t level = 1;  // the levels the game reached: 1 and one more for each cleared
    int32_t lives = 0;
    uint32_t frames = 0;
    uint32_t final_checksum = 0;  // the state when the last frame ended
    ReplayEnd ended = ReplayEnd::game_over;
    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

struct Replay {
    std::string game_version;
    std::string played_at;  // local time, "2026-12-13 07:50:25"
    int menu_choice = 1;    // 1: the game's levels; 2: a custom level file
    std::string level_name;
    std::string level_bytes;  // the level file as the game read it
    // The state of play as the game had it when the game started: the random
    // sequence, and what a game inherits from the one before it (the enemies'
    // home). Its layout is the game's (shell/replay_state.h).
    std::string start_state;
    std::vector<WishRun> wishes;        // the wish at the start of each frame
    std::vector<uint32_t> ready_waits;  // how long each READY? waited, in hundredths of a second
    std::vector<uint32_t> checksums;    // at frames 0, 182, 364, ...
    ReplayResult result;
    std::string hall_name;  // the name it entered the hall of fame with; empty if it did not

    uint32_t frame_count() const;
    // Adds one frame's wish, lengthening the last run when it is the same.
    void add_wish(int16_t dx, int16_t dy);
};

// The file's bytes.
std::string encode_replay(const Replay& replay);
// The replay in these bytes; throws ReplayError naming what is wrong (cut
// short, not a replay, a newer format, too large, damaged).
Replay decode_replay(std::string_view bytes);
// The same for a payload already inflated (the fuzz target reaches past zlib with it).
Replay decode_replay_payload(std::string_view payload);

}  // namespace vorpel
