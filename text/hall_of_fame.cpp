#include "text/hall_of_fame.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/file_lock.h"
#include "runtime/files.h"
#include "runtime/game_error.h"
#include "runtime/message_text.h"
#include "text/bitmap_font.h"
#include "text/line_input.h"
#include "text/records_file.h"

namespace vorpel {

namespace {

// The player's name as the list keeps it: filled with dots to 10 characters.
std::string padded(const std::string& name) { return name + std::string(name.size() < 10 ? 10 - name.size() : 0, '.'); }

// The slot the score takes: just below the lowest better one (an edited file
// may hold the list out of order), above the equal ones; 5, which is never
// written, when the fifth is better.
int slot_of(const HallOfFame& hall, Int16 score) {
    int slot = 5;
    while (slot > 0 && hall.record_scores[slot - 1] <= score) --slot;
    return slot;
}

// Enters the score at its slot, moving the ones below it down a slot.
void enter_score(HallOfFame& hall, Int16 score, const std::string& name) {
    const int slot = slot_of(hall, score);
    for (int i = 5; i > slot; --i) {
        hall.record_scores[i] = hall.record_scores[i - 1];
        hall.record_names[i] = hall.record_names[i - 1];
    }
    hall.record_scores[slot] = score;
    hall.record_names[slot] = name;
}

// The list as the file holds it now: its records over the first slots.
void read_list(HallOfFame& hall) {
    const std::vector<Record> records = read_records(hall.records_file);
    for (std::size_t i = 0; i < records.size(); ++i) {
        hall.record_scores[static_cast<int>(i)] = records[i].score;
        hall.record_names[static_cast<int>(i)] = records[i].name;
    }
}

// The line as shown: the name, dots, then the score, 17 characters for a name
// of 10 and a score of up to 7 digits. A longer name from an edited file is
// cut so that the line stays on the screen (28 cells from x = 94) with its score.
std::string shown_line(const Record& record) {
    const int v = record.score;
    const std::string digits = std::to_string(v < 0 ? -v : v);  // the sign's place is dropped
    const std::string tail = std::string(digits.size() + 1 < 8 ? 8 - (digits.size() + 1) : 0, '.') + digits;
    return record.name.substr(0, 28 - tail.size()) + tail;
}

}  // namespace

void update_hall_of_fame(Machine& machine, const SpriteBanks& banks, HallOfFame& hall, Int16 score,
                         std::string& player_name) {
    const std::string& file = hall.records_file;
    // The per-user folder of an installed game is made on the first write.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);  // a failure shows at the open
    open_game_file(file, FileMode::append);  // a missing file is created empty, an existing one is left alone
    read_list(hall);

    // A game's score never goes below 0; the menu's -1 (or any negative
    // score) is never entered, even over negative scores of an edited file.
    // Below the fifth the entry only reaches slot 5, which is never written:
    // no name is asked for it. Leaving at the prompt (F8) leaves the list
    // and the file as they were.
    const bool entered = score >= 0;
    if (entered && slot_of(hall, score) < 5)
        player_name = input_line(machine, banks, "YOUR NAME:\xB3", 10);  // 179, the cursor glyph

    // Another game on the same folder may have written the file while the
    // player typed: under the lock, the entry goes into the list as the
    // file holds it now, and the list is written back before anyone else
    // reads it. See docs/choices.md.
    const FileLock lock(resolve_file_name(file), hall.lock_wait_ms);
    if (!lock.locked() && lock.err() != 0)
        raise_error(file_error_number(lock.err(), file), "\"" + file + "\": " + lock.error());
    if (!lock.locked())
        reject_file(ErrorNumber::path_file_access_error, file_message(file, "IN USE BY ANOTHER GAME"),
                    "\"" + file + "\": " + lock.error());
    HallOfFame next = hall;
    read_list(next);
    if (entered) enter_score(next, score, padded(player_name));

    std::string bytes;
    for (int i = 0; i <= 4; ++i) {
        if (next.record_names[i].empty()) next.record_names[i] = "..........";
        bytes += record_line(next.record_scores[i], next.record_names[i]);
    }
    hall = next;
    // Written in one step: a failure leaves the old file whole.
    replace_file(file, bytes);
}

void show_hall_of_fame(Machine& machine, const SpriteBanks& banks, const HallOfFame& hall) {
    Display& display = machine.display;
    draw_text(display, banks, 105, 40, "HALL OF FAME");
    int y = 0;
    for (const Record& record : read_records(hall.records_file)) {
        draw_text(display, banks, 86, static_cast<float>(64 + y), shown_line(record));
        y += 16;
    }
    draw_text(display, banks, 90, 164, "PRESS ANY KEY...");
    display.copy_page(0, 1);
    machine.wait_any_key();  // keys waiting before the call are not discarded
}

}  // namespace vorpel
