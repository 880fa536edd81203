// The sheet tool's import over any bytes: the PNG is read and its pixels
// turned into attributes, or it is refused with a reason. The reader takes a
// file name, so the bytes go through a file of this process's own.

#include "fuzz_target.h"
#include "runner/headless/png_image.h"
#include "tools/sheet/sheet_png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const vorpel::fuzz::ScratchFile file("sheet.png");
    file.write(data, size);
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    if (!vorpel::read_png(file.path().string(), w, h, rgb, error)) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    if (rgb.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) __builtin_trap();
    vorpel::PagePixels page{};
    std::vector<std::string> errors;
    const bool imported = vorpel::sheet::import_rgb(w, h, rgb, page, errors);
    if (imported != errors.empty()) __builtin_trap();
    return 0;
}
