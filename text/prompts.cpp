#include "text/prompts.h"

#include <string>

#include "text/bitmap_font.h"

namespace vorpel {

namespace {
void disable_arrows(Machine& machine) {
    for (EventId e : {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN}) machine.disable_event(e);
}
}  // namespace

void draw_status(Display& display, const SpriteBanks& banks, const Int16& score, Int16& shown_score,
                 const Int16& lives) {
    if (score > shown_score) shown_score += 1;  // the score rolls up one point per frame
    // The number with a leading blank in place of its sign.
    std::string s = shown_score < 0 ? "-" : " ";
    s += std::to_string(std::abs(shown_score.value()));
    const int n = static_cast<int>(s.size());
    for (int i = 2; i <= n; ++i) {
        const int digit = s[static_cast<std::size_t>(i - 1)] - '0';
        display.blit_sprite(8 * i - 8 * n + 228, 188, banks.font_glyphs[digit], BLIT_COPY);
    }
    // "&*" shows glyphs 50 and 51 side by side: the lives symbol.
    draw_text(display, banks, 80, 188, "&*" + std::to_string(lives.value()));
}

void draw_ready(Machine& machine, const SpriteBanks& banks) {
    disable_arrows(machine);
    Display& d = machine.display;
    draw_text(d, banks, 114, 110, "          ");
    draw_text(d, banks, 114, 118, "  READY?  ");
    draw_text(d, banks, 114, 126, "          ");
    d.copy_page(0, 1);
}

void show_ready(Machine& machine, const SpriteBanks& banks) {
    draw_ready(machine, banks);
    machine.drain_keys();
    machine.wait_any_key();  // any key, the arrows included
}

void show_game_over(Machine& machine, const SpriteBanks& banks) {
    const float t0 = machine.seconds_of_day();
    disable_arrows(machine);
    draw_text(machine.display, banks, 118, 100, "GAME OVER");
    machine.display.copy_page(0, 1);
    machine.wait_until_after(t0, t0 + 1.5f);
}

}  // namespace vorpel
