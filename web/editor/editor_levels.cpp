/*
 * Turns the page's flat word array back into level records, and one record into JSON. A Words
 * cursor reads the array in order, refusing numbers outside -32768..32767 and text bytes outside
 * 0..255. read_level_words reads the level count, then for each level the numbers in
 * RECORD_NUMBERS order, the cell codes row by row, and the title and subtitle, and succeeds only
 * when every word is used.
 */
#include "web/editor/editor_levels.h"

#include "level_file/record_fields.h"
#include "web/editor/editor_json.h"

namespace vorpel {

namespace {
constexpr int CELLS = MAP_ROWS * FILE_COLUMNS;

class Words {
public:
    Words(const int32_t* words, int size) : words_(words), size_(size) {}
    bool number(int& value) {
        if (at_ >= size_) return false;
        value = words_[at_++];
        // The word is consumed even when out of range, but the false return ends the whole read.
        return value >= -32768 && value <= 32767;
    }
    bool text(std::string& value) {
        int length = 0;
        // A length longer than the words left fails before any byte is read: with 3 words left, a
        // length of 4 fails.
        if (!number(length) || length < 0 || length > size_ - at_) return false;
        value.clear();
        for (int i = 0; i < length; ++i) {
            const int32_t b = words_[at_++];
            if (b < 0 || b > 255) return false;
            value += static_cast<char>(b);
        }
        return true;
    }
    bool at_end() const { return at_ == size_; }

private:
    const int32_t* words_;
    int size_;
    int at_ = 0;
};
}  // namespace

bool read_level_words(const int32_t* words, int size, std::vector<LevelRecord>& levels) {
    if (words == nullptr || size < 1) return false;
    Words in(words, size);
    int count = 0;
    if (!in.number(count) || count < 1) return false;
    for (int i = 0; i < count; ++i) {
        LevelRecord l;
        for (const RecordNumber& n : RECORD_NUMBERS)
            if (!in.number(l.*n.value)) return false;
        for (int c = 0; c < CELLS; ++c)
            if (!in.number(l.at(c % FILE_COLUMNS, c / FILE_COLUMNS))) return false;
        if (!in.text(l.title) || !in.text(l.subtitle)) return false;
        levels.push_back(l);
    }
    return in.at_end();
}

std::string level_json(const LevelRecord& l) {
    std::string out = "{\"title\":" + json_string(l.title) + ",\"subtitle\":" + json_string(l.subtitle) +
                      ",\"lives\":" + std::to_string(l.bonus_lives) + ",\"chasers\":" + std::to_string(l.chasers) +
                      ",\"roamers\":" + std::to_string(l.roamers) + ",\"power\":" + std::to_string(l.power_frames) +
                      ",\"cells\":[";
    for (int c = 0; c < CELLS; ++c) {
        if (c) out += ',';
        out += std::to_string(l.at(c % FILE_COLUMNS, c / FILE_COLUMNS));
    }
    return out + "]}";
}

}  // namespace vorpel
