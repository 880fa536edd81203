/*
 * Turns the state of play into a byte image, reads such an image back, and sums the state for the
 * checks along a replay. ImageWriter and ImageReader each have one overload per field type, and
 * for_each_field visits the fields in the same order for both. An image therefore reads back only
 * while the two sets encode each type alike: Int16 as a signed varint, a float as its 4 raw bytes,
 * a bool as one byte, a RandomState as two 8-byte fields, and a table element by element.
 */
#include "shell/replay_state.h"

#include <cstring>

#include "gameplay/state_checksum.h"
#include "replay/replay_bytes.h"
#include "runtime/float_bits.h"

namespace vorpel {

namespace {
constexpr std::size_t MAX_FIELD_TEXT = 4096;

struct ImageWriter {
    ByteWriter& w;
    void put(Int16 v) { w.signed_varint(v.value()); }
    void put(float v) { w.fixed(float_bits(v), 4); }
    void put(bool v) { w.u8(v ? 1 : 0); }
    void put(const std::string& t) { w.text(t); }
    void put(const RandomState& r) {
        w.fixed(r.state, 8);
        w.fixed(r.inc, 8);
    }
    template <class T, std::size_t N>
    void put(const Table<T, N>& table) {
        for (const T& v : table) put(v);
    }
};

struct ImageReader {
    ByteReader& in;
    void get(Int16& v) { v = static_cast<int>(in.signed_varint("the state at the start", INT16_MAX)); }
    void get(float& v) { v = float_of_bits(static_cast<uint32_t>(in.fixed("the state at the start", 4))); }
    void get(bool& v) {
        const uint8_t b = in.u8("the state at the start");
        // Only 0 and 1 are accepted, so a damaged byte is refused rather than read as true.
        if (b > 1) throw ReplayError("it is damaged: the state at the start holds a bad flag");
        v = b == 1;
    }
    void get(std::string& t) { t = in.text("the state at the start", MAX_FIELD_TEXT); }
    void get(RandomState& r) {
        r.state = in.fixed("the state at the start", 8);
        r.inc = in.fixed("the state at the start", 8);
    }
    template <class T, std::size_t N>
    void get(Table<T, N>& table) {
        for (T& v : table) get(v);
    }
};
}  // namespace

std::string play_state_image(const PlayState& s) {
    ByteWriter w;
    ImageWriter out{w};
    for_each_field(s, [&out](const char*, const auto& field) { out.put(field); });
    return w.bytes();
}

// The fields are read into a fresh PlayState, and s is assigned only after every field parsed and
// no byte is left over. A throw part way through therefore leaves s as it was.
void restore_play_state(std::string_view image, PlayState& s) {
    ByteReader in(image);
    PlayState read;
    ImageReader reader{in};
    for_each_field(read, [&reader](const char*, auto& field) { reader.get(field); });
    if (!in.at_end()) throw ReplayError("it is damaged: the state at the start is too long");
    s = read;
}

uint32_t play_checksum(const PlayState& s) {
    StateChecksum sum;
    for_each_field(s, [&sum](const char* name, const auto& field) {
        // The field is skipped by its name, so renaming frame_clock would bring it back into the
        // sum.
        if (std::strcmp(name, "frame_clock") != 0) sum.add(field);
    });
    return sum.value();
}

}  // namespace vorpel
