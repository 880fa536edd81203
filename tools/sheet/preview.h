#pragma once
// The review picture of a whole sheet: every pixel enlarged and shown in the
// colour the game shows after start-up, every sprite rectangle outlined in
// its bank's colour and labelled with bank letter and slot, and a legend of
// the bank letters underneath.

#include "tools/sheet/label_font.h"
#include "video/screen.h"

namespace vorpel::sheet {

RgbPicture draw_preview(const PagePixels& page, int scale);

}  // namespace vorpel::sheet
