#pragma once
// The headless side of the seam, for the runner, the tests and the
// benchmarks. Time is virtual: at every waiting point exactly one clock tick
// passes, so nothing depends on the machine's speed or clock. Keys come from
// a script (or from a test, by hand), and the shown picture is kept for
// screenshots.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "machine/platform.h"
#include "runner/headless/script.h"

namespace vorpel {

class HeadlessPlatform : public Platform {
public:
    // 12:00:00, well away from midnight.
    static constexpr int32_t NOON_TICKS = 786520;

    explicit HeadlessPlatform(int32_t start_ticks = NOON_TICKS);

    // Queue key presses: one key, or the character key of every character
    // of a text.
    void press(Key key);
    void type(const std::string& text);

    // Runs these commands at the waiting points; when they are used up the
    // program ends with status 0 (ProgramExit).
    void run_script(std::vector<ScriptCommand> commands);
    // Writes the game state for a dump command.
    std::function<void(const std::string& file)> dump_handler;
    // Called at every waiting point before the tick passes (tests).
    std::function<void()> on_idle;
    // A waiting loop that never ends in a test is a fault: after this many
    // waiting points without a script the platform gives up.
    int64_t idle_limit = 5'000'000;

    void show(const PagePixels& page, const Palette& palette) override;
    bool next_key(Key& key) override;
    int32_t clock_ticks() override { return ticks_; }
    void idle(Pace pace) override;
    void leave_graphics() override {}

    const PagePixels& shown_page() const { return shown_; }
    const Palette& shown_palette() const { return palette_; }
    int64_t idles() const { return idles_; }
    int64_t shows() const { return shows_; }
    void set_ticks(int32_t ticks) { ticks_ = ticks; }

    // Writes the shown picture as a PNG; false with a reason on failure.
    bool screenshot(const std::string& file, std::string& error) const;

private:
    void run_commands();

    int32_t ticks_;
    std::deque<Key> keys_;
    PagePixels shown_{};
    Palette palette_{};
    std::vector<ScriptCommand> script_;
    std::size_t next_command_ = 0;
    bool scripted_ = false;
    int64_t waits_left_ = 0;
    int64_t idles_ = 0;
    int64_t shows_ = 0;
};

}  // namespace vorpel
