#include "tools/sheet/icon.h"

#include <algorithm>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "runtime/game_error.h"
#include "tools/sheet/sheet_pcx.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {

// The rows and columns of a sprite that hold a painted pixel.
struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

Box painted_box(const Sprite& s) {
    Box box{s.w, s.h, 0, 0};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (s.at(x, y) != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

bool draw_icon(const std::vector<unsigned char>& sheet_bytes, int size, RgbPicture& picture, std::string& error) {
    PagePixels page;
    if (!decode_sheet(sheet_bytes, page, error)) return false;
    Display d;
    d.open_display();
    SpriteBanks banks;
    Palette play{};
    try {
        decode_pcx(d, sheet_bytes, pcx_colour_map);
        cut_sprite_sheet(d, banks);
        play = d.palette();
        play[0] = 2;   // the floor
        play[11] = 0;  // the outlines and the backgrounds of text
    } catch (const GameError& e) {
        error = "the game could not cut the sheet: " + e.detail();
        return false;
    }
    const Sprite& player = banks.player_sprites[ICON_PLAYER_SLOT];
    const Box box = painted_box(player);
    if (box.empty()) {
        error = "the player sprite " + std::to_string(ICON_PLAYER_SLOT) + " is blank";
        return false;
    }
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // The largest whole factor that fits: a sprite of at most 16 x 16 painted
    // pixels fits every size the tool takes.
    const int scale = std::max(1, size / std::max(w, h));
    const int left = (size - w * scale) / 2;
    const int top = (size - h * scale) / 2;
    picture.w = size;
    picture.h = size;
    picture.rgb.assign(static_cast<std::size_t>(size * size), 0x000000);
    // The game draws actors by OR onto the floor, so a 0 pixel shows what is
    // under it: here the black square.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (player.at(x, y) != 0)
                picture.fill_rect(left + (x - box.left) * scale, top + (y - box.top) * scale, scale, scale,
                                  colour_of(play, player.at(x, y)));
    return true;
}

}  // namespace vorpel::sheet
