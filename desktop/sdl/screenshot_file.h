#pragma once
// Saving the window's picture as a PNG file named by the date and time:
// "vorpel-2026-12-12_22-05-59.png", with "-2", "-3", ... when several shots
// fall in the same second.

#include <cstdint>
#include <ctime>
#include <string>

namespace vorpel {

// Writes the picture into `folder` (made with its parents when missing);
// the path written, or empty with the reason in `error`.
std::string save_screenshot(const std::string& folder, std::time_t when, int w, int h, const uint32_t* pixels,
                            std::string& error);

}  // namespace vorpel
