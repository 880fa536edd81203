/*
 * Copies each rectangle listed by sheet_layout from the display into its bank's slot, using
 * slot_of to choose the bank's table, then recolours six palette attributes.
 */
#include "assets/sprite_banks.h"

#include "assets/sheet_layout.h"

namespace vorpel {

namespace {
// Returns a reference, so the caller assigns the captured sprite straight into that bank's table
// at the layout's slot number.
Sprite& slot_of(SpriteBanks& banks, Bank bank, int slot) {
    switch (bank) {
        case Bank::tile: return banks.tile_sprites[slot];
        case Bank::tall_tile: return banks.tall_tile_sprites[slot];
        case Bank::panel: return banks.panel_tiles[slot];
        case Bank::font: return banks.font_glyphs[slot];
        case Bank::death: return banks.death_sprites[slot];
        case Bank::player: return banks.player_sprites[slot];
        case Bank::enemy: return banks.enemy_sprites[slot];
        case Bank::heading: return banks.heading_sprites[slot];
    }
    return banks.tile_sprites[-1];  // unreachable: raises error 9
}
}  // namespace

void cut_sprite_sheet(Display& display, SpriteBanks& banks) {
    // The sheet must already be on the draw page, as load_pcx or decode_pcx leaves it, before
    // these captures read it.
    for (const SheetRect& r : sheet_layout())
        slot_of(banks, r.bank, r.slot) = display.capture_sprite(r.x1, r.y1, r.x2, r.y2);
    // Attributes 9, 13 and 15 show dark grey, 11 light grey, 3 black and
    // 6 green from now on.
    display.set_palette(13, 8);
    display.set_palette(15, 8);
    display.set_palette(11, 7);
    display.set_palette(3, 0);
    display.set_palette(6, 2);
    display.set_palette(9, 8);
}

}  // namespace vorpel
