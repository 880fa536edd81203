#pragma once
// Saving the window's picture as a PNG file named by the date and time:
// "vorpel-2026-12-12_22-05-59.png", with "-2", "-3", ... when several shots
// fall in the same second. A shot is always a new file: it never replaces a
// file, nor writes through a link planted under its name.

#include <cstdint>
#include <ctime>
#include <string>

namespace vorpel {

// The largest shot: the 320 x 240 picture enlarged 8 times. A window shows
// the picture up to 16384 x 12288; a shot of that would take seconds and
// gigabytes for nothing a screen can show.
constexpr int MAX_SHOT_W = 8 * 320;
constexpr int MAX_SHOT_H = 8 * 240;
// The most shots of one second: "-2" up to "-1000".
constexpr int MAX_SHOTS_PER_SECOND = 1000;

struct ShotSize {
    int w = 0, h = 0;
};
// The size of the shot of a picture shown at w x h: the same, or
// MAX_SHOT_W x MAX_SHOT_H when it is larger either way.
ShotSize shot_size(int shown_w, int shown_h);

// Writes the picture into `folder` (made with its parents when missing) as a
// new file under the first free name. Gives the path written, or empty. Either
// way `message` says what happened, for the player: "screenshot saved as
// ...", or "cannot save the screenshot: ..." with the reason; the names in it
// have their control characters escaped and a long one is cut.
std::string save_screenshot(const std::string& folder, std::time_t when, int w, int h, const uint32_t* pixels,
                            std::string& message);

}  // namespace vorpel
