#pragma once
// What a game holds of replays: the recording of the game under way, or
// the replay being played back, and where finished recordings go. The main
// flow's hooks (replay_flow.h) work it; the front doors set it up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace vorpel {

// How a playback ended.
struct PlaybackOutcome {
    bool verified = false;  // every checksum and the result agree
    uint32_t frame = 0;     // where it stopped: the first difference, or the end
    std::string what;       // for a difference: what differs
    ReplayResult got;       // the result as played back
};

struct ReplayDeck {
    // Recording: every game from the menu is recorded unless this is off.
    bool record = true;
    // Where finished recordings are kept (replay_shelf.h); empty: nowhere.
    std::string shelf;
    // Called with every finished recording and its bytes (the runner's --record).
    std::function<void(const Replay&, const std::string& bytes)> on_recorded;

    // The recording under way.
    std::optional<Replay> recording;

    // The replay to play back, from its start_game on.
    std::optional<Replay> playing;
    // Played as fast as the machine goes, with no picture to watch: READY?
    // does not wait, as verification wants.
    bool unwatched = false;
    std::optional<PlaybackOutcome> outcome;  // once the playback has ended

    // Where the game under way is: the frames begun, levels cleared, READY
    // prompts passed, and the checksum of the state when the last frame ended.
    uint32_t frame = 0;
    std::size_t run = 0;
    uint32_t run_used = 0;
    int32_t cleared = 0;
    std::size_t readies = 0;
    uint32_t last_checksum = 0;
    // Fast forward in the window: frames are run without waiting until this clock reading.
    float fast_until = -1.0f;
};

}  // namespace vorpel
