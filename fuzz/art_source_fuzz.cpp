// The sheet tool's art sources over any bytes: every fault is a message
// naming its line, a faulty block is left out, and what was taken paints a
// sheet inside its rectangles.

#include "fuzz_target.h"
#include "tools/sheet/art_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vorpel::sheet::ArtSet art;
    std::vector<std::string> errors;
    vorpel::sheet::parse_art(vorpel::fuzz::bytes_of(data, size), "art.txt", art, errors);
    vorpel::PagePixels page{};
    std::vector<std::string> paint_errors;
    vorpel::sheet::paint_sheet(art, true, page, paint_errors);
    for (uint8_t p : page)
        if (p > 15) __builtin_trap();
    return 0;
}
