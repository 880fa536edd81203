// The level editor's calls into the game (editor.html): reading and writing
// the level file and the level source, the level tool's checks, and the
// maze and the intro drawn by the game's own drawing. They live in the same
// vorpel.wasm as the game, so the page loads the game's code once and the
// editor can never judge or draw a level otherwise than the game does.
//
// The page hands levels over as 32-bit words (editor_levels.h) and gets back
// bytes: a level file, a source, or JSON, read with vorpel_editor_result_size.

#include <emscripten/emscripten.h>

#include <cctype>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "gameplay/render.h"
#include "level_file/legend.h"
#include "level_file/level_file_reader.h"
#include "level_file/level_writer.h"
#include "runtime/game_error.h"
#include "runtime/int16.h"
#include "shell/entry_points.h"
#include "text/prompts.h"
#include "tools/levels/level_checks.h"
#include "tools/levels/level_source.h"
#include "tools/levels/wall_choice.h"
#include "video/backdrop.h"
#include "video/page_colours.h"
#include "web/editor/editor_json.h"
#include "web/editor/editor_levels.h"

namespace {

using namespace vorpel;

// The sheet the game plays with, packed with the page.
constexpr const char* SPRITE_SHEET = "/vorpel/share/vorpel/default.pcx";
constexpr int CELL = 16;

std::string result;  // the bytes of the last call

const char* answer(std::string bytes) {
    result = std::move(bytes);
    return result.c_str();
}

// The sprite banks and a screen of the editor's own, cut from the sheet
// once, as the game's start-up cuts them.
struct Painter {
    Display display;
    SpriteBanks banks;
    bool ready = false;
};
Painter* painter() {
    static Painter* p = nullptr;
    if (p == nullptr) {
        p = new Painter;
        try {
            p->display.open_display();
            load_pcx(p->display, SPRITE_SHEET, pcx_colour_map);
            cut_sprite_sheet(p->display, p->banks);
            // The colours of the level's intro and of play.
            p->display.set_palette(11, 0);
            p->ready = true;
        } catch (const GameError&) {
            p->ready = false;
        }
    }
    return p->ready ? p : nullptr;
}

void to_rgba(const Display& d, int sx, int sy, int w, int h, uint8_t* rgba, int stride, int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t rgb = colour_of(d.palette(), d.pixel(0, sx + x, sy + y));
            uint8_t* out = rgba + (static_cast<std::size_t>(dy + y) * static_cast<std::size_t>(stride) +
                                   static_cast<std::size_t>(dx + x)) *
                                      4;
            out[0] = static_cast<uint8_t>(rgb >> 16);
            out[1] = static_cast<uint8_t>(rgb >> 8);
            out[2] = static_cast<uint8_t>(rgb);
            out[3] = 255;
        }
}

// A grid of cell codes drawn as the maze window draws them, a band at a
// time on the 320 x 200 screen: each band is drawn with its neighbours
// around it (a tile reaches into the cells right of and below it, a door's
// top into the cell above), column by column as the window does, and only
// its own cells are kept.
constexpr int BAND_COLUMNS = 16, BAND_ROWS = 9;
constexpr int BAND_X = 24, BAND_Y = 32;  // where the band's first cell lands

bool draw_cells(Painter& p, const int32_t* codes, int cols, int rows, uint8_t* rgba) {
    Display& d = p.display;
    auto code_at = [&](int col, int row) {
        if (col < 0 || col >= cols || row < 0 || row >= rows) return static_cast<int>(code::FLOOR);
        const int c = codes[row * cols + col];
        return valid_level_code(c) ? c : static_cast<int>(code::FLOOR);
    };
    for (int r0 = 0; r0 < rows; r0 += BAND_ROWS)
        for (int c0 = 0; c0 < cols; c0 += BAND_COLUMNS) {
            d.reset_view();
            d.clear_view();
            for (int col = c0 - 1; col <= c0 + BAND_COLUMNS; ++col) {
                const int x = BAND_X + (col - c0) * CELL;
                for (int row = r0 - 1; row < r0 + BAND_ROWS; ++row)
                    draw_maze_cell(d, p.banks, code_at(col, row), x, BAND_Y + (row - r0) * CELL,
                                   row == r0 - 1 ? CellPieces::no_tops : CellPieces::all);
                draw_maze_cell(d, p.banks, code_at(col, r0 + BAND_ROWS), x, BAND_Y + BAND_ROWS * CELL,
                               CellPieces::tops_only);
            }
            const int w = std::min(BAND_COLUMNS, cols - c0) * CELL, h = std::min(BAND_ROWS, rows - r0) * CELL;
            to_rgba(d, BAND_X, BAND_Y, w, h, rgba, cols * CELL, c0 * CELL, r0 * CELL);
        }
    return true;
}

// The level tool's report line of a problem, without the file's name.
std::string report_line(const LevelProblem& p) { return levels::report_line("", p).substr(2); }

std::string problems_json(const std::vector<LevelProblem>& problems) {
    std::string out = "[";
    for (const LevelProblem& p : problems) {
        if (out.size() > 1) out += ',';
        out += "{\"level\":" + std::to_string(p.level) + ",\"row\":" + std::to_string(p.row) +
               ",\"column\":" + std::to_string(p.column) + ",\"text\":" + json_string(p.text) +
               ",\"brief\":" + json_string(p.brief) + ",\"line\":" + json_string(report_line(p)) + "}";
    }
    return out + "]";
}

}  // namespace

extern "C" {

// The size in bytes of the last answer.
EMSCRIPTEN_KEEPALIVE int vorpel_editor_result_size() { return static_cast<int>(result.size()); }

// The legend as JSON: [{symbol, code, meaning}], the plain wall and the two
// doors first with the codes the editor places for them.
EMSCRIPTEN_KEEPALIVE const char* vorpel_editor_legend() {
    std::string out = "[";
    auto add = [&](char symbol, int c, const char* meaning) {
        if (out.size() > 1) out += ',';
        out += "{\"symbol\":" + json_string(std::string(1, symbol)) + ",\"code\":" + std::to_string(c) +
               ",\"meaning\":" + json_string(meaning) + "}";
    };
    add(PLAIN_WALL, PLAIN_WALL_MARK, "wall, its picture chosen from the walls around it");
    add(DOOR_RIGHTWARDS, code::DOOR_OPEN_FROM_LEFT, "swing door crossed moving right");
    add(DOOR_LEFTWARDS, code::DOOR_CLOSED_LEFT_HALF, "swing door crossed moving left");
    for (const LegendEntry& e : legend()) add(e.symbol, e.code, e.meaning);
    return answer(out + "]");
}

// Opens a level file or a level source (told apart by the first value: a
// level file starts with its level count). JSON: {"kind", "levels": [...]}
// or {"error"} with every reading problem: a file the game could not read
// whole is not opened at all.
EMSCRIPTEN_KEEPALIVE const char* vorpel_editor_open(const uint8_t* bytes, int size, const char* name) {
    const std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(size, 0)));
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const bool level_file = first != std::string::npos && (std::isdigit(static_cast<unsigned char>(text[first])) ||
                                                           text[first] == '-' || text[first] == '+');
    std::vector<LevelRecord> levels;
    std::vector<std::string> errors;
    if (level_file) {
        std::vector<LevelProblem> problems;
        const LevelFile file = read_level_file(text, name, problems);
        for (const LevelProblem& p : problems) errors.push_back(describe(p));
        for (const ReadLevel& l : file.levels) levels.push_back(l.record);
    } else {
        LevelRecord level;
        if (levels::compile_level_source(text, name, level, errors)) levels.push_back(level);
    }
    if (errors.empty() && levels.empty()) errors.push_back(std::string(name) + ": no levels");
    if (!errors.empty()) {
        std::string joined;
        for (const std::string& e : errors) joined += (joined.empty() ? "" : "\n") + e;
        return answer("{\"error\":" + json_string(joined) + "}");
    }
    std::string out = std::string("{\"kind\":\"") + (level_file ? "file" : "source") + "\",\"levels\":[";
    for (std::size_t i = 0; i < levels.size(); ++i) out += (i ? "," : "") + level_json(levels[i]);
    return answer(out + "]}");
}

// The level file of the levels in `words`.
EMSCRIPTEN_KEEPALIVE const char* vorpel_editor_file(const int32_t* words, int size) {
    std::vector<LevelRecord> levels;
    if (!read_level_words(words, size, levels)) return answer("");
    return answer(format_level_file(levels));
}

// The source of level `index` of `words`: JSON {"source"} or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* vorpel_editor_source(const int32_t* words, int size, int index) {
    std::vector<LevelRecord> levels;
    if (!read_level_words(words, size, levels) || index < 0 || index >= static_cast<int>(levels.size()))
        return answer("{\"error\":\"no such level\"}");
    std::string why;
    const std::string text = levels::format_level_source(levels[static_cast<std::size_t>(index)], why);
    return answer(text.empty() ? "{\"error\":" + json_string(why) + "}" : "{\"source\":" + json_string(text) + "}");
}

// The problems of level `index` of `words` as the level tool finds them
// when the level is the `number`th of its file: JSON [{level, row, column,
// text, brief}], brief set where the game refuses the level.
EMSCRIPTEN_KEEPALIVE const char* vorpel_editor_check(const int32_t* words, int size, int index, int number) {
    std::vector<LevelRecord> levels;
    if (!read_level_words(words, size, levels) || index < 0 || index >= static_cast<int>(levels.size()))
        return answer("[]");
    return answer(problems_json(levels::check_level(levels[static_cast<std::size_t>(index)], number)));
}

// Chooses again the picture of every wall cell marked in `mask` (30 rows
// of 34 bytes) of the map `cells` (30 rows of 34 codes), in `style`, as a
// source's plain walls are chosen, and writes the seam copies.
EMSCRIPTEN_KEEPALIVE int vorpel_editor_join_walls(int32_t* cells, const uint8_t* mask, int style) {
    if (style < 0 || style >= WALL_STYLES) return 0;
    LevelRecord level;
    levels::CellMask plain{};
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < FILE_COLUMNS; ++col) {
            const int i = row * FILE_COLUMNS + col;
            level.at(col, row) = cells[i];
            plain[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = mask[i] != 0 && is_wall(cells[i]);
        }
    levels::choose_walls(level, plain, style);
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < FILE_COLUMNS; ++col) cells[row * FILE_COLUMNS + col] = level.at(col, row);
    return 1;
}

// The style of the walls of `cells` (30 rows of 34 codes).
EMSCRIPTEN_KEEPALIVE int vorpel_editor_wall_style(const int32_t* cells) {
    LevelRecord level;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < FILE_COLUMNS; ++col) level.at(col, row) = cells[row * FILE_COLUMNS + col];
    return levels::wall_style_of(level);
}

// Draws `rows` rows of `cols` codes into `rgba` (cols * 16 by rows * 16
// pixels) as the maze window draws them. 0 when the sheet is missing.
EMSCRIPTEN_KEEPALIVE int vorpel_editor_draw(const int32_t* codes, int cols, int rows, uint8_t* rgba) {
    Painter* p = painter();
    if (p == nullptr || cols < 1 || rows < 1 || cols > 64 || rows > 64) return 0;
    try {
        return draw_cells(*p, codes, cols, rows, rgba) ? 1 : 0;
    } catch (const GameError&) {
        return 0;
    }
}

// Draws the intro screen of level `index` of `words` as a game begun on it
// shows it, into `rgba` (320 x 200).
EMSCRIPTEN_KEEPALIVE int vorpel_editor_intro(const int32_t* words, int size, int index, uint8_t* rgba) {
    std::vector<LevelRecord> levels;
    Painter* p = painter();
    if (p == nullptr || !read_level_words(words, size, levels) || index < 0 || index >= static_cast<int>(levels.size()))
        return 0;
    const LevelRecord& level = levels[static_cast<std::size_t>(index)];
    Display& d = p->display;
    try {
        // start_game, then start_level, with the lives a game begins with.
        d.reset_view();
        d.clear_view();
        d.flood_fill(0, 0, 3, 3);
        d.set_view(50, 0, 275, 199);
        draw_backdrop(d);
        Int16 score = 0, shown = 0, lives = GAME_START_LIVES;
        add_capped(lives, level.bonus_lives);
        if (lives < 0) lives = 0;
        draw_status(d, p->banks, score, shown, lives);
        draw_level_titles(d, p->banks, level.title, level.subtitle);
        to_rgba(d, 0, 0, SCREEN_W, SCREEN_H, rgba, SCREEN_W, 0, 0);
        return 1;
    } catch (const GameError&) {
        return 0;
    }
}

}  // extern "C"
