// A long headless play of the real game that looks for leaks and for memory
// that keeps growing:
//   vorpel-soak [--frames N] [--every N] [--data DIR] [--seed S] [--growth PERCENT]
// It alternates the attract demo (the menu left alone until the demo starts
// and plays to its end) and a game played with random keys (arrows mostly,
// and the keys that answer the prompts), until N frames of play have run
// (1,000,000 by default). Every `every` frames (100,000) it prints the
// resident size; it fails when a later size exceeds the first by more than
// PERCENT (10), when the program ends by itself, or when the game raises.
// Built with the sanitizers, LeakSanitizer reports what is left at the end.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runner/session.h"

namespace {

struct Options {
    long long frames = 1'000'000;
    long long every = 100'000;
    std::string data = "data";
    unsigned seed = 1;
    double growth = 10.0;
};

bool parse_count(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value > 0;
}

bool parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        long long n = 0;
        if (name == "--data") {
            o.data = value;
        } else if ((name == "--frames" || name == "--every" || name == "--seed" || name == "--growth") &&
                   parse_count(value, n)) {
            if (name == "--frames") o.frames = n;
            if (name == "--every") o.every = n;
            if (name == "--seed") o.seed = static_cast<unsigned>(n);
            if (name == "--growth") o.growth = static_cast<double>(n);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

// The resident size in KiB.
long long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Presses keys as a restless player would, and leaves the menu alone on the
// demo's turn.
class Player {
public:
    Player(vorpel::Session& session, unsigned seed) : session_(session), random_(seed) {}

    void on_idle() {
        vorpel::GameState& s = session_.state();
        if (session_.next() == vorpel::Entry::main_menu) {
            if (!demo_turn_ && !pressed_) {
                session_.platform().press(vorpel::key_of_char('1'));
                pressed_ = true;
            }
            return;
        }
        if (s.demo_mode != 0) {  // the demo plays untouched
            if (demo_turn_) {
                demo_turn_ = false;  // a game is next
                ++demos_;
            }
            return;
        }
        if (pressed_) {
            pressed_ = false;
            demo_turn_ = true;  // after this game, the demo again
            ++games_;
            game_frames_ = 0;
        }
        // A game that outlives its welcome is left with F8.
        if (++game_frames_ == LONGEST_GAME) {
            session_.platform().press(vorpel::Key::f8);
            return;
        }
        if (random_() % 6 != 0) return;
        using vorpel::Key;
        static const std::vector<Key> keys = {Key::up,
                                              Key::down,
                                              Key::left,
                                              Key::right,
                                              Key::up,
                                              Key::down,
                                              Key::left,
                                              Key::right,
                                              vorpel::key_of_char('x'),
                                              Key::enter,
                                              vorpel::key_of_char('a'),
                                              Key::escape,
                                              Key::space,
                                              Key::backspace};
        session_.platform().press(keys[random_() % keys.size()]);
    }

    int demos() const { return demos_; }
    int games() const { return games_; }

private:
    static constexpr long long LONGEST_GAME = 50'000;  // waiting points

    vorpel::Session& session_;
    std::mt19937 random_;
    bool demo_turn_ = true;
    bool pressed_ = false;
    long long game_frames_ = 0;
    int demos_ = 0;
    int games_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: vorpel-soak [--frames N] [--every N] [--data DIR] [--seed S] [--growth PERCENT]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    long long first = 0, highest = 0;
    try {
        vorpel::Session session(vorpel::WorkFolder::scratch(o.data, {"default.pcx", "default.txt", "demo.txt"}));
        Player player(session, o.seed);
        session.platform().idle_limit = INT64_MAX;  // the player keeps it going
        session.platform().on_idle = [&player] { player.on_idle(); };
        session.on_failure = vorpel::OnFailure::raise;
        session.start_up(o.seed);
        for (long long frames = 0; frames < o.frames;) {
            const vorpel::Entry entry = session.next();
            const vorpel::Step step = session.step();
            if (session.exit_status()) {
                std::fprintf(stderr, "the program ended with status %d after %lld frames\n", *session.exit_status(),
                             frames);
                return 1;
            }
            if (entry != vorpel::Entry::run_frame || !step.returned) continue;
            if (++frames % o.every != 0) continue;
            const long long kib = resident_kib();
            if (first == 0) first = kib;
            if (kib > highest) highest = kib;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("frames %lld: resident %lld KiB (%d demos, %d games, %.0f s)\n", frames, kib, player.demos(),
                        player.games(), took.count());
            std::fflush(stdout);
        }
    } catch (const vorpel::GameError& e) {
        std::fprintf(stderr, "error %d: %s\n", error_code(e.number()), e.detail().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (first == 0) {
        std::fprintf(stderr, "fewer frames than one report: nothing was measured\n");
        return 1;
    }
    const double grew = 100.0 * static_cast<double>(highest - first) / static_cast<double>(first);
    std::printf("resident size after the first report: %lld KiB, at most %lld KiB (%+.1f %%)\n", first, highest, grew);
    if (grew > o.growth) {
        std::fprintf(stderr, "the resident size grew by more than %.0f %%\n", o.growth);
        return 1;
    }
    return 0;
}
