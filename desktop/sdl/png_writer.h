#pragma once
// The PNG writer of the window's screenshots: an 8-bit RGB picture, its rows
// deflated by zlib. The game binary needs no PNG library for it; a 1280 x 960
// shot of the game's 16 colours takes under 20 KB.

#include <cstdint>
#include <vector>

namespace vorpel {

// The bytes of an 8-bit RGB PNG of w x h pixels from 0xAARRGGBB (or
// 0x00RRGGBB) pixels, row after row; alpha is dropped. Empty when zlib cannot
// get the memory it needs.
std::vector<unsigned char> encode_png(int w, int h, const uint32_t* pixels);

}  // namespace vorpel
