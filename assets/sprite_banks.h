#pragma once
// The eight sprite banks cut from the sheet at start-up and read-only after.

#include "runtime/table.h"
#include "video/display.h"
#include "video/sprite.h"

namespace vorpel {

struct SpriteBanks {
    Table<Sprite, 66> tile_sprites;       // maze cells by code, drawn by XOR
    Table<Sprite, 13> tall_tile_sprites;  // door pieces: top by XOR, bottom by copy
    Table<Sprite, 10> panel_tiles;        // message panel frame and interior, by copy
    Table<Sprite, 54> font_glyphs;        // 8 x 8 glyphs by glyph number, by copy
    Table<Sprite, 22> death_sprites;      // death animation and eaten markers, by OR
    Table<Sprite, 25> player_sprites;     // by OR
    Table<Sprite, 17> enemy_sprites;      // chasers, by OR
    Table<Sprite, 5> heading_sprites;     // roamers, by OR
};

// Captures the 201 sprites from the draw page into the banks, then sets the
// six palette entries of the start-up palette.
void cut_sprite_sheet(Display& display, SpriteBanks& banks);

}  // namespace vorpel
