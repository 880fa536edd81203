#include "text/line_input.h"

#include "runtime/int16.h"
#include "text/bitmap_font.h"
#include "text/panel.h"

namespace vorpel {

namespace {
constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
constexpr char ESC = 27;

// Only a..z change: the font has no lower case, and other codes keep their glyph.
char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The window shows the last 12 characters, then the cursor, then a blank that
// wipes the cursor's old cell when the entry shrinks. It starts one pixel left
// of the prompt's own cursor, which it covers.
void draw_field(Display& display, const SpriteBanks& banks, const std::string& entry, std::string_view prompt) {
    std::string field = entry.size() > 12 ? entry.substr(entry.size() - 12) : entry;
    if (!prompt.empty()) field.push_back(prompt.back());
    field.push_back(' ');
    draw_text(display, banks, 143, 96, field);
}
}  // namespace

std::string input_line(Machine& machine, const SpriteBanks& banks, std::string_view prompt, float max_length) {
    Display& display = machine.display;
    draw_panel(display, banks, 7, 10, 32, 14);
    draw_text(display, banks, 64, 96, prompt);
    machine.drain_keys();
    const InputModeScope typing(machine, InputMode::text);

    const double limit = round_half_even(max_length);
    std::string entry;
    std::string result;
    char key = 0;
    while (key != ENTER && key != ESC) {
        display.copy_page(0, 1);
        // Backspace on an empty entry is swallowed without a redraw.
        do {
            key = upper_case(machine.wait_key());
        } while (key == BACKSPACE && entry.empty());
        switch (key) {
            case BACKSPACE:
                entry.pop_back();
                draw_field(display, banks, entry, prompt);
                break;
            case ENTER: result = entry; break;
            case ESC: result.clear(); break;
            default:
                // Tabs, control codes and both halves of an extended key are
                // text like any other.
                if (static_cast<double>(entry.size()) < limit) {
                    entry.push_back(key);
                    draw_field(display, banks, entry, prompt);
                }
                break;
        }
    }
    return result;
}

}  // namespace vorpel
