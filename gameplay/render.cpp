/*
 * Draws one play frame around the player, whose sprite is always blitted at screen (152, 92) while
 * the maze and actors are placed relative to player_x and player_y. draw_maze lays down a window
 * of 11 by 11 cells through draw_maze_cell. It wraps columns but not rows. draw_maze_cell XORs
 * plain tiles and splits door codes into a copied bottom piece and an XORed top piece 14 pixels
 * higher. draw_actors places chasers, then roamers, and counts eaten markers down, so it writes to
 * the state.
 */
#include "gameplay/render.h"

#include "assets/builtin_tables.h"
#include "gameplay/actors.h"
#include "gameplay/maze_cells.h"
#include "gameplay/player.h"

namespace vorpel {

void draw_maze_cell(Display& d, const SpriteBanks& banks, int c, int x, int y, CellPieces pieces) {
    // The window's offsets of the original drawing: tiles at (X + 130, Y + 70).
    const int X = x - 130, Y = y - 70;
    // Door cells: a top piece (XOR) 14 pixels up over the cell above, and a
    // bottom piece (copy) in the cell.
    int top = -1, bottom = -1, dx = 128;
    switch (c) {
        case code::DOOR_TURNING_LEFT_HALF:
            top = 8;
            bottom = 10;
            break;
        case code::DOOR_TURNING_RIGHT_HALF:
            top = 9;
            bottom = 11;
            break;
        case code::DOOR_OPEN_FROM_LEFT:
            top = 0;
            bottom = 2;
            dx = 136;
            break;
        case code::DOOR_CLOSED_RIGHT_HALF:
            top = 1;
            bottom = 3;
            break;
        case code::DOOR_CLOSED_LEFT_HALF:
            top = 4;
            bottom = 6;
            break;
        case code::DOOR_OPEN_FROM_RIGHT:
            top = 5;
            bottom = 7;
            break;
        default:
            // Floor, starts, the home and a taken item show nothing; every
            // other code is the tile of its own number.
            if (c > code::HOME && pieces != CellPieces::tops_only)
                d.blit_sprite(X + 130, Y + 70, banks.tile_sprites[c], BLIT_XOR);
            return;
    }
    // Door pieces land at x - 2 (x + 6 for the open-from-left half, dx 136), the top at y - 14,
    // over the cell above that draw_maze has already drawn.
    if (pieces != CellPieces::no_tops) d.blit_sprite(X + dx, Y + 56, banks.tall_tile_sprites[top], BLIT_XOR);
    if (pieces != CellPieces::tops_only) d.blit_sprite(X + dx, Y + 70, banks.tall_tile_sprites[bottom], BLIT_COPY);
}

void draw_maze(Display& display, const SpriteBanks& banks, const PlayState& s) {
    // A player on cell (col, row) has x = 16 * col - 24, so col0 = col - 2 and the window spans
    // col - 5 .. col + 5, and rows row - 5 .. row + 5.
    const int col0 = floor_div(s.player_x, 16), row0 = floor_div(s.player_y, 16);
    for (int cx = col0 - 3; cx <= col0 + 7; ++cx) {
        const int source = wrap_column(cx);
        const int X = 16 * cx - s.player_x;
        // Rows index the maze unwrapped: a player in row 24 gives row0 = 22, cells 19..29 and the
        // tops-only row 30, the grid's spare row.
        for (int cy = row0 - 3; cy <= row0 + 7; ++cy) {
            // The window's first row gets no door tops: they would reach above the view.
            draw_maze_cell(display, banks, s.maze[source][cy], X + 130, 16 * cy - s.player_y + 70,
                           cy == row0 - 3 ? CellPieces::no_tops : CellPieces::all);
        }
        const int below = row0 + 8;
        draw_maze_cell(display, banks, s.maze[source][below], X + 130, 16 * below - s.player_y + 70,
                       CellPieces::tops_only);
    }
}

void draw_player(Display& display, const SpriteBanks& banks, const PlayState& s) {
    const int anim = static_cast<int>(s.anim_frame);
    // Heading steps of -4, 0 and 4 become indices 0, 1 and 2.
    const int slot = player_frames[anim][s.player_dx / 4 + 1][s.player_dy / 4 + 1][s.chaser_look];
    display.blit_sprite(152, 92, banks.player_sprites[slot], BLIT_OR);
}

void draw_death(Display& display, const SpriteBanks& banks, const PlayState& s) {
    display.blit_sprite(152, 92, banks.death_sprites[death_frames[static_cast<int>(s.death_frame)]], BLIT_OR);
}

void draw_actors(Display& display, const SpriteBanks& banks, PlayState& s) {
    const int anim = static_cast<int>(s.anim_frame);
    // The bound is inclusive: indices 0..last_chaser are chasers, the next roamer_count are
    // roamers.
    for (int i = 0; i <= s.last_chaser + s.roamer_count; ++i) {
        if (near_view(s, s.actor_x[i], s.actor_wrap[i], s.actor_y[i])) {
            const int x = s.actor_x[i] + 208 - s.player_x + s.actor_wrap[i], y = s.actor_y[i] + 148 - s.player_y;
            // Actor steps here are signs -1..1, so +1 gives table indices 0..2.
            const int a = s.actor_dx[i] + 1, b = s.actor_dy[i] + 1;
            if (i > s.last_chaser)
                display.blit_sprite(x, y, banks.heading_sprites[roamer_frames[anim][a][b]], BLIT_OR);
            else
                display.blit_sprite(x, y, banks.enemy_sprites[chaser_frames[anim][a][b][s.chaser_look]], BLIT_OR);
        }
        if (s.eaten_timer[i] != 0) {
            if (near_view(s, s.eaten_x[i], s.eaten_wrap[i], s.eaten_y[i])) {
                const int x = s.eaten_x[i] + 208 - s.player_x + s.eaten_wrap[i], y = s.eaten_y[i] + 148 - s.player_y;
                display.blit_sprite(x, y, banks.death_sprites[eaten_frames[s.eaten_timer[i]]], BLIT_OR);
            }
            // The count runs once per call, even off screen, and stops at 0 because the test above
            // then skips it.
            s.eaten_timer[i] -= 1;  // seen or not
        }
    }
}

void tick_anim(PlayState& s) {
    s.anim_frame += 1.0f;
    // Eight steps, 0..7; the frame tables use its integer value.
    if (s.anim_frame > 7.0f) s.anim_frame = 0.0f;
}

}  // namespace vorpel
