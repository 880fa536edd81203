/*
 * Encodes a Replay as a ten-byte header followed by its payload deflated by zlib, and decodes it
 * back with every field bounded. payload_of and replay_of write and read the fields in one fixed
 * order, so a field added to one must go at the same place in the other. decode_replay checks
 * magic, format and declared size before inflating; decode_replay_payload goes straight to
 * replay_of. Every failure throws ReplayError with a line for the player.
 */
#include "replay/replay_file.h"

#include <algorithm>

#include "replay/replay_bytes.h"
#include "replay/replay_zlib.h"

namespace vorpel {

namespace {
constexpr std::size_t HEADER_BYTES = 4 + 2 + 4;  // magic, format, payload size
constexpr std::size_t MAX_TEXT = 256;
constexpr std::size_t MAX_START_STATE = 64 << 10;
constexpr std::size_t MAX_LEVEL_BYTES = 4 << 20;

// Ceiling division: 182 frames need one checksum and 183 need two, for checksums at frames 0, 182,
// 364 and on.
uint32_t checksum_count(uint32_t frames) { return (frames + CHECKSUM_FRAMES - 1) / CHECKSUM_FRAMES; }

std::string payload_of(const Replay& r) {
    ByteWriter w;
    w.text(r.game_version);
    w.text(r.played_at);
    // Written as one byte; replay_of takes back only 1 or 2.
    w.u8(static_cast<uint8_t>(r.menu_choice));
    w.text(r.level_name);
    w.text(r.level_bytes);
    w.text(r.start_state);
    w.varint(r.wishes.size());
    for (const WishRun& run : r.wishes) {
        w.varint(run.frames);
        w.signed_varint(run.dx);
        w.signed_varint(run.dy);
    }
    w.varint(r.ready_waits.size());
    for (uint32_t t : r.ready_waits) w.varint(t);
    // The checksums' count follows from the frames.
    for (uint32_t c : r.checksums) w.fixed(c, 4);
    w.signed_varint(r.result.score);
    w.varint(static_cast<uint32_t>(r.result.level));
    w.signed_varint(r.result.lives);
    w.fixed(r.result.final_checksum, 4);
    w.u8(static_cast<uint8_t>(r.result.ended));
    w.text(r.hall_name);
    return w.bytes();
}

Replay replay_of(std::string_view payload) {
    ByteReader in(payload);
    Replay r;
    r.game_version = in.text("the game's version", MAX_TEXT);
    r.played_at = in.text("the date", MAX_TEXT);
    r.menu_choice = in.u8("the menu choice");
    if (r.menu_choice != 1 && r.menu_choice != 2)
        throw ReplayError("it is damaged: no game starts from menu choice " + std::to_string(r.menu_choice));
    r.level_name = in.text("the level file's name", MAX_TEXT);
    // A name the game could have been given: typed (plain characters) or its own.
    if (r.level_name.empty() ||
        !std::all_of(r.level_name.begin(), r.level_name.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        throw ReplayError("it is damaged: its level file's name is no name the game takes");
    r.level_bytes = in.text("the level file", MAX_LEVEL_BYTES);
    r.start_state = in.text("the state at the start", MAX_START_STATE);
    // Each run holds at least one frame, so a day of frames also bounds the count of runs and this
    // loop.
    const uint64_t runs = in.varint("the count of wishes", MAX_REPLAY_FRAMES);
    uint64_t frames = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        WishRun run;
        run.frames = static_cast<uint32_t>(in.varint("the wishes", MAX_REPLAY_FRAMES));
        // add_wish starts every run at one frame, so an empty run is refused as damage.
        if (run.frames == 0) throw ReplayError("it is damaged: a run of wishes holds no frame");
        run.dx = static_cast<int16_t>(in.signed_varint("the wishes", INT16_MAX));
        run.dy = static_cast<int16_t>(in.signed_varint("the wishes", INT16_MAX));
        // The 64-bit total cannot wrap before the day limit stops it.
        frames += run.frames;
        if (frames > MAX_REPLAY_FRAMES) throw ReplayError("it is too long: more than a day of play");
        r.wishes.push_back(run);
    }
    if (frames == 0) throw ReplayError("it is damaged: it holds no frame");
    // At most one READY wait a frame, which also bounds this loop.
    const uint64_t readies = in.varint("the count of READY prompts", frames);
    for (uint64_t i = 0; i < readies; ++i)
        r.ready_waits.push_back(static_cast<uint32_t>(in.varint("the READY prompts", UINT32_MAX)));
    // No count is stored: the reader derives it from the frames, so a replay reads back only when
    // its checksums hold checksum_count of its frames.
    for (uint32_t i = checksum_count(static_cast<uint32_t>(frames)); i > 0; --i)
        r.checksums.push_back(static_cast<uint32_t>(in.fixed("the checksums", 4)));
    r.result.score = static_cast<int32_t>(in.signed_varint("the result", INT16_MAX));
    r.result.level = static_cast<int32_t>(in.varint("the result", INT16_MAX));
    if (r.result.level < 1) throw ReplayError("it is damaged: its game reached no level");
    r.result.lives = static_cast<int32_t>(in.signed_varint("the result", INT16_MAX));
    // The frames of the result come from the wish runs, not from the file.
    r.result.frames = static_cast<uint32_t>(frames);
    r.result.final_checksum = static_cast<uint32_t>(in.fixed("the result", 4));
    const uint8_t ended = in.u8("the result");
    // Checked against the last enumerator before the cast, so only 0, 1 or 2 become a ReplayEnd.
    if (ended > static_cast<uint8_t>(ReplayEnd::closed)) throw ReplayError("it is damaged: it ends in no known way");
    r.result.ended = static_cast<ReplayEnd>(ended);
    r.hall_name = in.text("the hall of fame's name", MAX_TEXT);
    // Trailing bytes are refused: a payload decodes only when every byte belonged to a field.
    if (!in.at_end()) throw ReplayError("it is damaged: bytes follow its end");
    return r;
}
}  // namespace

const char* replay_end_name(ReplayEnd end) {
    switch (end) {
        case ReplayEnd::game_over: return "game over";
        case ReplayEnd::left: return "left";
        case ReplayEnd::closed: return "closed";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

uint32_t Replay::frame_count() const {
    uint32_t n = 0;
    for (const WishRun& run : wishes) n += run.frames;
    return n;
}

void Replay::add_wish(int16_t dx, int16_t dy) {
    // The same wish as the last frame lengthens its run; any other starts a run of one frame:
    // wishes (1,0), (1,0), (0,0) give runs {2,1,0} and {1,0,0}.
    if (!wishes.empty() && wishes.back().dx == dx && wishes.back().dy == dy)
        ++wishes.back().frames;
    else
        wishes.push_back(WishRun{1, dx, dy});
}

std::string encode_replay(const Replay& replay) {
    const std::string payload = payload_of(replay);
    ByteWriter header;
    // The magic goes out as its four bytes, with no length before it, unlike a text.
    for (char c : REPLAY_MAGIC) header.u8(static_cast<uint8_t>(c));
    header.fixed(REPLAY_FORMAT, 2);
    // The size of the payload before deflating, which decode_replay hands on to zlib_inflate.
    header.fixed(payload.size(), 4);
    return header.bytes() + zlib_deflate(payload);
}

Replay decode_replay(std::string_view bytes) {
    // The file's size is capped before anything in it is read.
    if (bytes.size() > MAX_REPLAY_FILE_BYTES) throw ReplayError("it is too large for a replay");
    if (bytes.size() < 4 || bytes.substr(0, 4) != REPLAY_MAGIC) throw ReplayError("it is not a replay");
    // The magic is already checked, so substr only shortens a header cut short, and the reader
    // then throws for "its header".
    ByteReader header(bytes.substr(4, HEADER_BYTES - 4));
    const auto format = static_cast<int>(header.fixed("its header", 2));
    if (format > REPLAY_FORMAT)
        throw ReplayError("it was made by a newer version of the game (replay format " + std::to_string(format) + ")");
    // Format 0 is damage, not an older format.
    if (format < 1) throw ReplayError("it is damaged: its format is " + std::to_string(format));
    const uint64_t size = header.fixed("its header", 4);
    // The declared size is capped before inflating, which bounds the payload inflation is asked
    // for.
    if (size > MAX_REPLAY_PAYLOAD_BYTES) throw ReplayError("it is too large for a replay");
    std::string payload;
    if (!zlib_inflate(bytes.substr(HEADER_BYTES), static_cast<std::size_t>(size), payload))
        throw ReplayError("it is damaged or cut short");
    return replay_of(payload);
}

Replay decode_replay_payload(std::string_view payload) {
    if (payload.size() > MAX_REPLAY_PAYLOAD_BYTES) throw ReplayError("it is too large for a replay");
    return replay_of(payload);
}

}  // namespace vorpel
