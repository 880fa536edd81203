// The replay reader over any bytes: a replay file (zlib and all) when the
// first byte is even, else the rest as a payload already inflated, so that
// the search reaches the fields without having to get past the compression.
// A replay it takes must carry a start state the game takes or refuses with
// its own error, and must write and read back as it was read.

#include "fuzz_target.h"
#include "replay/replay_bytes.h"
#include "replay/replay_file.h"
#include "shell/replay_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes = vorpel::fuzz::bytes_of(data + 1, size - 1);
    try {
        const vorpel::Replay r = data[0] % 2 == 0 ? vorpel::decode_replay(bytes) : vorpel::decode_replay_payload(bytes);
        if (r.frame_count() != r.result.frames || r.frame_count() == 0) __builtin_trap();
        const vorpel::Replay back = vorpel::decode_replay(vorpel::encode_replay(r));
        if (!(back.result == r.result) || back.wishes != r.wishes || back.checksums != r.checksums ||
            back.level_bytes != r.level_bytes || back.start_state != r.start_state)
            __builtin_trap();
        vorpel::PlayState s;
        vorpel::restore_play_state(r.start_state, s);
        if (vorpel::play_state_image(s) != r.start_state) __builtin_trap();
    } catch (const vorpel::ReplayError&) {}
    return 0;
}
