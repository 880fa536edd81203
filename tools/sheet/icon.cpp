#include "tools/sheet/icon.h"

#include <algorithm>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "assets/sprite_banks.h"
#include "runner/headless/png_image.h"
#include "runtime/game_error.h"
#include "tools/sheet/sheet_pcx.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {

constexpr uint32_t CLEAR = 0x00000000;
constexpr uint32_t OPAQUE = 0xFF000000;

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

bool draw_icon(const std::vector<unsigned char>& sheet_bytes, int size, IconPicture& picture, std::string& error,
               IconStyle style) {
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
    const int room = style == IconStyle::maskable ? size * MASKABLE_SAFE_PERCENT / 100 : size;
    const int scale = std::max(1, room / std::max(w, h));
    const int left = (size - w * scale) / 2;
    const int top = (size - h * scale) / 2;
    picture.w = size;
    picture.h = size;
    picture.argb.assign(static_cast<std::size_t>(size * size),
                        style == IconStyle::maskable ? OPAQUE | colour_of(play, 0) : CLEAR);
    // The game draws actors by OR onto the floor, so a 0 pixel shows what is
    // under it: here whatever the icon stands on, or the floor.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (player.at(x, y) == 0) continue;
            const uint32_t colour = OPAQUE | colour_of(play, player.at(x, y));
            const int px = left + (x - box.left) * scale;
            const int py = top + (y - box.top) * scale;
            for (int j = 0; j < scale; ++j) std::fill_n(picture.argb.begin() + (py + j) * size + px, scale, colour);
        }
    return true;
}

bool write_icon_png(const std::string& path, const IconPicture& picture, std::string& error) {
    return write_png(path, picture.w, picture.h, picture.argb, error, PngChannels::rgba);
}

}  // namespace vorpel::sheet
