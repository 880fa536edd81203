/*
 * Converts the sheet page to and from 0xRRGGBB pixels for painting programs. export_rgb passes the
 * page through page_to_rgb with IDENTITY_PALETTE. import_rgb maps each colour back by searching
 * RGBI_COLOURS, and uses used_pixels to reject colour outside every sprite.
 */
#include "tools/sheet/sheet_png.h"

#include <cstdio>

#include "tools/sheet/sheet_slots.h"
#include "video/page_colours.h"

namespace vorpel::sheet {

namespace {
// Faults past the tenth are only counted, then summed in one closing line.
constexpr int SHOWN_FAULTS = 10;

std::string colour_text(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}
}  // namespace

std::vector<uint32_t> export_rgb(const PagePixels& page) { return page_to_rgb(page, IDENTITY_PALETTE); }

bool import_rgb(int w, int h, const std::vector<uint32_t>& rgb, PagePixels& page, std::vector<std::string>& errors) {
    // Both the stated size and the vector's length must match the page, so every index below is in
    // range.
    if (w != SCREEN_W || h != SCREEN_H || rgb.size() != page.size()) {
        errors.push_back("the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", a sheet is " +
                         std::to_string(SCREEN_W) + " x " + std::to_string(SCREEN_H));
        return false;
    }
    int faults = 0;
    for (int k = 0; k < SCREEN_W * SCREEN_H; ++k) {
        // The top byte is masked off, so alpha or other high bits never count against a colour.
        const uint32_t colour = rgb[static_cast<std::size_t>(k)] & 0xFFFFFF;
        int attribute = 0;
        while (attribute < 16 && RGBI_COLOURS[static_cast<std::size_t>(attribute)] != colour) ++attribute;
        std::string fault;
        if (attribute == 16)
            fault = "is " + colour_text(colour) + ", which is none of the 16 sheet colours";
        else if (attribute != 0 && !used_pixels()[static_cast<std::size_t>(k)])
            fault = "is " + colour_text(colour) + " but lies outside every sprite, where the sheet is black";
        if (!fault.empty()) {
            if (++faults <= SHOWN_FAULTS)
                errors.push_back("pixel (" + std::to_string(k % SCREEN_W) + ", " + std::to_string(k / SCREEN_W) + ") " +
                                 fault);
            // A faulty pixel leaves its page byte as it was, and good pixels are still written, so
            // on a false return the page holds a mix of old and new pixels.
            continue;
        }
        page[static_cast<std::size_t>(k)] = static_cast<uint8_t>(attribute);
    }
    if (faults > SHOWN_FAULTS) errors.push_back("... and " + std::to_string(faults - SHOWN_FAULTS) + " more pixels");
    return faults == 0;
}

}  // namespace vorpel::sheet
