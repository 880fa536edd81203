#include "text/hall_of_fame.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/files.h"
#include "text/bitmap_font.h"
#include "text/line_input.h"
#include "text/records_file.h"

namespace vorpel {

namespace {

// The player's name as the list keeps it: filled with dots to 10 characters.
std::string padded(const std::string& name) { return name + std::string(name.size() < 10 ? 10 - name.size() : 0, '.'); }

void ask_name(Machine& machine, const SpriteBanks& banks, std::string& player_name) {
    player_name = input_line(machine, banks, "YOUR NAME:\xB3", 10);  // 179, the cursor glyph
}

// Enters the score below the better ones and above the equal ones. Works on a
// copy: leaving at the name prompt (F8) must not leave the list half moved.
void enter_score(Machine& machine, const SpriteBanks& banks, HallOfFame& hall, Int16 score, std::string& player_name) {
    HallOfFame next = hall;
    for (int i = 4; i >= 0; --i) {
        if (next.record_scores[i] <= score) {
            next.record_scores[i + 1] = next.record_scores[i];
            next.record_names[i + 1] = next.record_names[i];
            if (i == 0) {
                ask_name(machine, banks, player_name);
                next.record_scores[0] = score;
                next.record_names[0] = padded(player_name);
            }
        } else {
            // Below the fifth the entry only reaches slot 5, which is never
            // written: no name is asked for it.
            if (i < 4) ask_name(machine, banks, player_name);
            next.record_scores[i + 1] = score;
            next.record_names[i + 1] = padded(player_name);
            break;
        }
    }
    hall = next;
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

    const std::vector<Record> records = read_records(file);
    for (std::size_t i = 0; i < records.size(); ++i) {
        hall.record_scores[static_cast<int>(i)] = records[i].score;
        hall.record_names[static_cast<int>(i)] = records[i].name;
    }

    // A game's score never goes below 0; the menu's -1 (or any negative
    // score) is never entered, even over negative scores of an edited file.
    if (score >= 0) enter_score(machine, banks, hall, score, player_name);

    std::string bytes;
    for (int i = 0; i <= 4; ++i) {
        if (hall.record_names[i].empty()) hall.record_names[i] = "..........";
        bytes += record_line(hall.record_scores[i], hall.record_names[i]);
    }
    // Written only now, after the prompt, and in one step: an abandoned game
    // or a failure leaves the old file whole.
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
