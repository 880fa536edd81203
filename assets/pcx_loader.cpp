#include "assets/pcx_loader.h"

#include <algorithm>

#include "runtime/files.h"
#include "runtime/game_error.h"

namespace vorpel {

int pcx_pixels_held(const std::vector<unsigned char>& bytes) {
    return std::min(walk_pcx(bytes, [](const PcxStep&) {}).pixels, PCX_PIXELS);
}

namespace {
[[noreturn]] void refuse_run_value(unsigned char value, std::size_t at) {
    raise_error(ErrorNumber::subscript_out_of_range,
                "run value " + std::to_string(value) + " at byte " + std::to_string(at) + " is not 241..255");
}
}  // namespace

void decode_pcx(Display& display, const std::vector<unsigned char>& bytes, const ColourMap& pcx_colour_map) {
    const auto plot = [&display](int k, int attribute) { display.plot(k % SCREEN_W, k / SCREEN_W, attribute); };
    const PcxWalk walk = walk_pcx(bytes, [&](const PcxStep& step) {
        if (!step.run) {
            plot(step.first, step.value);
            return;
        }
        if (step.value < PCX_FIRST_RUN_VALUE) refuse_run_value(step.value, step.at + 1);
        const int attribute = pcx_colour_map[step.value - PCX_FIRST_RUN_VALUE];
        // A run is always finished; pixels below the last line are skipped by plot.
        for (int i = 0; i < step.count; ++i) plot(step.first + i, attribute);
    });
    // Past the end every byte reads 0, as the raw file reads of the game's
    // day did: a missing run value is 0, and missing pixels are single 0s.
    if (walk.end == PcxEnd::run_value_missing) refuse_run_value(0, walk.next + 1);
    for (int k = walk.pixels; k < PCX_PIXELS; ++k) plot(k, 0);
}

void load_pcx(Display& display, const std::string& file_name, const ColourMap& pcx_colour_map) {
    const std::vector<unsigned char> bytes = read_game_file(file_name);
    // Refused like a missing sheet: see docs/choices.md.
    const int held = pcx_pixels_held(bytes);
    if (held < PCX_PIXELS)
        raise_error(ErrorNumber::input_past_end_of_file, "\"" + file_name + "\" ends after " + std::to_string(held) +
                                                             " of the sheet's " + std::to_string(PCX_PIXELS) +
                                                             " pixels");
    decode_pcx(display, bytes, pcx_colour_map);
}

}  // namespace vorpel
