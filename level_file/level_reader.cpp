/*
 * Reads level records the game's way: read_record runs with a RecordValues that turns any failed
 * read into a refusal of the file. GameValues wraps each ValueReader call in guarded, which names
 * the value in the refusal and adds the line and level to its detail.
 */
#include "level_file/level_reader.h"

#include "level_file/record_fields.h"
#include "runtime/game_error.h"
#include "runtime/message_text.h"

namespace vorpel {

namespace {

// The values of one record as the game takes them: the first that cannot be
// read refuses the level, naming the value.
class GameValues final : public RecordValues {
public:
    GameValues(ValueReader& in, int level) : in_(in), level_(level) {}

    bool text(std::string& value, const RecordField&) override {
        value = guarded([&] { return in_.read_text(); });
        return true;
    }
    bool number(int& value, const RecordField& field) override {
        // A cell names only its row, as "ROW 12 NOT A NUMBER"; each of the four numbers uses its
        // brief, as "LIVES NOT A NUMBER".
        value = guarded([&] { return in_.read_int16(); },
                        field.is_cell() ? "ROW " + std::to_string(field.row) : std::string(field.brief));
        return true;
    }

private:
    template <class F>
    auto guarded(F read, const std::string& where = {}) -> decltype(read()) {
        try {
            return read();
        } catch (const GameError& e) {
            if (e.number() == ErrorNumber::input_past_end_of_file)
                refuse_level(in_, level_, "FILE ENDS EARLY", at_line(e.detail()));
            refuse_level(in_, level_, where.empty() ? "BAD NUMBER" : where + " NOT A NUMBER", at_line(e.detail()));
        }
    }
    std::string at_line(const std::string& detail) const {
        return "line " + std::to_string(in_.line()) + ": level " + std::to_string(level_) + ": " + detail;
    }

    ValueReader& in_;
    int level_;
};

}  // namespace

int read_level_count(ValueReader& level_file) {
    try {
        return level_file.read_int16();
    } catch (const GameError& e) {
        // A count missing altogether gives "NO LEVELS"; one that is present but not a number gives
        // "BAD LEVEL COUNT".
        const bool empty = e.number() == ErrorNumber::input_past_end_of_file;
        reject_file(ErrorNumber::type_mismatch,
                    file_message(level_file.name(), empty ? "NO LEVELS" : "BAD LEVEL COUNT"), e.detail());
    }
}

LevelRecord read_level_record(ValueReader& level_file, int number) {
    GameValues values(level_file, number);
    LevelRecord record;
    // The result is ignored because GameValues either answers true or refuses, so a record comes
    // back either whole or not at all.
    read_record(values, record);
    return record;
}

// Refused on reading rather than failing later in play: see docs/choices.md.
void refuse_level(const ValueReader& level_file, int number, const std::string& problem, const std::string& detail) {
    reject_file(ErrorNumber::type_mismatch,
                file_message(level_file.name(), "LEVEL " + std::to_string(number) + ": " + problem),
                "\"" + level_file.name() + "\" " + detail);
}

}  // namespace vorpel
