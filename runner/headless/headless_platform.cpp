/*
 * Drives the game without a screen. idle advances virtual time by one tick per waiting point and,
 * once a script is set, runs its commands there. Those commands queue keys, which next_key hands
 * out in order. show keeps the last picture and palette for screenshot.
 */
#include "runner/headless/headless_platform.h"

#include <iostream>
#include <stdexcept>

#include "runner/headless/png_image.h"
#include "runtime/game_error.h"
#include "runtime/tool_output.h"
#include "video/page_colours.h"

namespace vorpel {

HeadlessPlatform::HeadlessPlatform(int32_t start_ticks) : ticks_(start_ticks) {
    // Until the first show, each of the first 16 palette entries holds its own index.
    for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
}

void HeadlessPlatform::press(Key key) { keys_.push_back(key); }

void HeadlessPlatform::type(const std::string& text) {
    for (char c : text) keys_.push_back(key_of_char(c));
}

void HeadlessPlatform::run_script(std::vector<ScriptCommand> commands) {
    script_ = std::move(commands);
    next_command_ = 0;
    scripted_ = true;
}

void HeadlessPlatform::show(const PagePixels& page, const Palette& palette) {
    shown_ = page;
    palette_ = palette;
    ++shows_;
}

bool HeadlessPlatform::next_key(Key& key) {
    if (keys_.empty()) return false;
    key = keys_.front();
    keys_.pop_front();
    return true;
}

bool HeadlessPlatform::screenshot(const std::string& file, std::string& error) const {
    return write_png(file, SCREEN_W, SCREEN_H, page_to_rgb(shown_, palette_), error);
}

void HeadlessPlatform::run_commands() {
    // Runs commands until a wait sets a count. A wait of 0 leaves the count at 0, so the next
    // command runs in the same waiting point.
    while (waits_left_ == 0) {
        if (next_command_ >= script_.size()) throw ProgramExit{0};
        const ScriptCommand& c = script_[next_command_++];
        switch (c.kind) {
            case ScriptCommand::wait: waits_left_ = c.count; break;
            case ScriptCommand::key: press(c.pressed); break;
            case ScriptCommand::type: type(c.text); break;
            case ScriptCommand::shot: {
                std::string error;
                if (!screenshot(c.text, error)) {
                    std::cerr << "vorpel-run: script line " << c.line << ": " << printable(error) << "\n";
                    throw ProgramExit{2};
                }
                break;
            }
            case ScriptCommand::dump:
                if (dump_handler) dump_handler(c.text);
                break;
        }
    }
}

void HeadlessPlatform::idle(Pace /*pace*/) {
    // Virtual time: every waiting point is one clock tick, whatever it waits for
    // (docs/choices.md).
    ++idles_;
    if (on_idle) on_idle();
    if (scripted_) {
        run_commands();
        // A wait of N spans N waiting points: with 3, this call leaves 2, the next two leave 1 and
        // 0, and the one after runs commands again.
        --waits_left_;
    } else if (idles_ > idle_limit) {
        throw std::runtime_error("headless platform: a waiting loop never ended");
    }
    // The clock wraps to 0 after TICKS_PER_DAY - 1.
    ticks_ = (ticks_ + 1) % TICKS_PER_DAY;
}

}  // namespace vorpel
