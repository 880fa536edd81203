// The sprite sheet's decoder over any bytes: a sheet the game cannot decode
// is refused with error 9, and anything it can is drawn inside the page.

#include "assets/builtin_tables.h"
#include "assets/pcx_loader.h"
#include "fuzz_target.h"
#include "runtime/game_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::Display display;
    const std::vector<unsigned char> bytes(data, data + size);
    try {
        vorpel::decode_pcx(display, bytes, vorpel::pcx_colour_map);
    } catch (const vorpel::GameError&) {}
    return 0;
}
