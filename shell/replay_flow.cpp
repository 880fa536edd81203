/*
 * Records games and plays a recorded one back, through hooks that the entry points and the
 * trampoline call at fixed points. replay_game_starts snapshots or restores the starting state,
 * open_game_level stores or serves the level bytes, replay_frame_starts logs or feeds the wished
 * direction each frame plus a checksum every CHECKSUM_FRAMES frames, and replay_ready logs or
 * replays the READY? waits. After each step, replay_step_done counts cleared levels and, once the
 * game ends, seals the recording for keep_recording or closes the playback. The ReplayDeck
 * counters tie the hooks together, and demo games pass through untouched.
 */
#include "shell/replay_flow.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "replay/replay_bytes.h"
#include "replay/replay_shelf.h"
#include "runtime/file_io.h"
#include "runtime/message_text.h"
#include "runtime/tool_output.h"
#include "shell/entry_points.h"
#include "shell/replay_state.h"
#include "text/bitmap_font.h"
#include "text/prompts.h"

namespace vorpel {

namespace {
// A watcher's READY? waits as the player's did, but never longer than this.
constexpr float LONGEST_READY_SECONDS = 3.0f;
// With a key held (its repeats come faster than this) a watched replay runs
// FAST_FRAMES frames a clock tick.
constexpr float HELD_KEY_SECONDS = 0.6f;
// While fast, replay_pace waits for a tick only on frames whose number is a multiple of 8, so
// eight frames share one tick.
constexpr uint32_t FAST_FRAMES = 8;

// Demo games (demo_mode non-zero) are neither recorded nor checked; the hooks that test this leave
// them alone.
bool in_game(const Game& game) { return game.state.demo_mode == 0; }

// If localtime_r fails, the buffer is never filled and the text comes back empty.
std::string local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Called at each game start, so frame numbers and checksum indexes count from that game's first
// frame.
void start_counting(ReplayDeck& deck) {
    deck.frame = 0;
    deck.run = 0;
    deck.run_used = 0;
    deck.cleared = 0;
    deck.readies = 0;
    deck.last_checksum = 0;
    deck.fast_until = -1.0f;
}

// Ends the playback; a difference is refused as a damaged file is, with a
// message box before the menu.
[[noreturn]] void end_playback(Game& game, PlaybackOutcome outcome) {
    ReplayDeck& deck = game.replay;
    // Clearing playing first means replay_step_done, which runs after this step, finds no playback
    // and keeps this outcome instead of overwriting it.
    deck.playing.reset();
    const bool verified = outcome.verified;
    const uint32_t frame = outcome.frame;
    const std::string what = outcome.what;
    // Watched, it says so on the terminal (and the page's console).
    if (verified && !deck.unwatched)
        std::cout << "vorpel: the replay: score " << outcome.got.score << ", level " << outcome.got.level << ", lives "
                  << outcome.got.lives << ", frames " << outcome.got.frames << ": verified" << std::endl;
    else if (!deck.unwatched)
        std::cerr << "vorpel: the replay differs at frame " << frame << ": " << what << std::endl;
    // Stored before the jump or the error leaves here, so whoever reads deck.outcome after
    // run_step finds it.
    deck.outcome = std::move(outcome);
    if (verified) go_to(Entry::main_menu);
    // The error goes to the error recovery, which shows the boxed message and returns to the menu
    // for a refused file.
    reject_file(ErrorNumber::type_mismatch, boxed_message("REPLAY: DIFFERS AT FRAME " + std::to_string(frame)),
                "the replay differs at frame " + std::to_string(frame) + ": " + what);
}

// For example, differs("the score", 120, 150) gives "the score is 120, the replay says 150".
std::string differs(const char* what, long got, long expected) {
    return std::string(what) + " is " + std::to_string(got) + ", the replay says " + std::to_string(expected);
}

// The replay has run out of frames: the state now is the state after its
// last frame, which the result describes.
[[noreturn]] void finish_playback(Game& game) {
    const ReplayDeck& deck = game.replay;
    const GameState& s = game.state;
    const ReplayResult& want = deck.playing->result;
    PlaybackOutcome out;
    out.frame = deck.frame;
    // Level is one plus the levels cleared, and lives are clamped at 0 as the recording clamps
    // them, so a game over's -1 matches the stored 0.
    out.got = ReplayResult{s.score.value(), 1 + deck.cleared, std::max(0, s.lives.value()),
                           deck.frame,      play_checksum(s), want.ended};
    // Only the first difference, in this order, is reported.
    if (out.got.score != want.score)
        out.what = differs("the score", out.got.score, want.score);
    else if (out.got.level != want.level)
        out.what = differs("the level reached", out.got.level, want.level);
    else if (out.got.lives != want.lives)
        out.what = differs("the lives", out.got.lives, want.lives);
    else if (out.got.final_checksum != want.final_checksum)
        out.what = "the final state's checksum";
    out.verified = out.what.empty();
    end_playback(game, std::move(out));
}

// Failures in encoding or keeping are only reported on stderr; the game goes on, and on_recorded
// is still called when the shelf is empty or keeping failed.
void keep_recording(Game& game, Replay replay) {
    ReplayDeck& deck = game.replay;
    try {
        const std::string bytes = encode_replay(replay);
        if (!deck.shelf.empty()) {
            std::string error;
            if (keep_replay(deck.shelf, replay, bytes, error).empty())
                std::cerr << "vorpel: the game's replay could not be kept: " << printable(error) << "\n";
        }
        if (deck.on_recorded) deck.on_recorded(replay, bytes);
    } catch (const std::exception& e) {
        std::cerr << "vorpel: the game's replay could not be kept: " << printable(e.what()) << "\n";
    }
}
}  // namespace

// For a records file at dir/name, the shelf is dir/replays.
std::string replay_shelf_of(const GameFolders& folders) {
    const std::filesystem::path records(folders.records_file());
    return (records.parent_path() / "replays").string();
}

// The start state is first restored into a throwaway state, so a replay that cannot be restored
// fails before the game state changes; demo_mode 0 makes in_game hold, and start_game restores the
// real state.
Entry play_replay(Game& game, Replay replay) {
    PlayState trial;
    restore_play_state(replay.start_state, trial);  // refused here, before anything changes
    GameState& s = game.state;
    s.demo_mode = 0;
    s.menu_choice = replay.menu_choice;
    s.level_file = replay.level_name;
    game.replay.outcome.reset();
    game.replay.recording.reset();
    game.replay.playing = std::move(replay);
    return Entry::start_game;
}

// Runs first in start_game, so the image is taken (or restored) before start_game resets lives and
// score, and those resets then apply alike in both runs.
void replay_game_starts(Game& game) {
    ReplayDeck& deck = game.replay;
    GameState& s = game.state;
    if (!in_game(game)) return;
    start_counting(deck);
    if (deck.playing) {
        restore_play_state(deck.playing->start_state, s);
        s.menu_choice = deck.playing->menu_choice;
        s.level_file = deck.playing->level_name;
        return;
    }
    // With recording off (a test play), no recording exists and every later hook skips it.
    if (!deck.record) return;
    Replay r;
    r.game_version = std::string(game_version());
    r.played_at = local_time_now();
    r.menu_choice = s.menu_choice.value();
    r.level_name = s.level_file;
    r.start_state = play_state_image(s);
    deck.recording = std::move(r);
}

// Playback reads the level bytes kept in the replay, not the file on disk; recording copies the
// bytes read, again on each reopen when the levels wrap around.
ValueReader open_game_level(Game& game, const std::string& path) {
    ReplayDeck& deck = game.replay;
    if (in_game(game) && deck.playing) return ValueReader(deck.playing->level_bytes, game.state.level_file);
    ValueReader level = ValueReader::open(path);
    if (in_game(game) && deck.recording) deck.recording->level_bytes = level.bytes();
    return level;
}

// Called at start_level and start_life, where a game's last recorded frame may lead.
void replay_check_end(Game& game) {
    if (in_game(game) && game.replay.playing && game.replay.frame >= game.replay.playing->result.frames)
        finish_playback(game);
}

void replay_frame_starts(Game& game) {
    ReplayDeck& deck = game.replay;
    GameState& s = game.state;
    if (!in_game(game)) return;
    if (deck.playing) {
        const Replay& r = *deck.playing;
        if (deck.frame >= r.result.frames) finish_playback(game);
        // Wishes are stored as runs: a run of 3 frames serves run_used 1, 2 and 3, then the next
        // run begins.
        const WishRun& run = r.wishes[deck.run];
        s.want_dx = run.dx;
        s.want_dy = run.dy;
        if (++deck.run_used == run.frames) {
            ++deck.run;
            deck.run_used = 0;
        }
        // Taken at frame start, the same point where recording pushes its sums, so sum k compares
        // with frame k times CHECKSUM_FRAMES; the message counts from 1.
        if (deck.frame % CHECKSUM_FRAMES == 0 && play_checksum(s) != r.checksums[deck.frame / CHECKSUM_FRAMES]) {
            PlaybackOutcome out;
            out.frame = deck.frame;
            out.what = "the state's checksum " + std::to_string(deck.frame / CHECKSUM_FRAMES + 1) + " of " +
                       std::to_string(r.checksums.size());
            end_playback(game, std::move(out));
        }
        ++deck.frame;
    } else if (deck.recording) {
        if (deck.frame >= MAX_REPLAY_FRAMES) {
            deck.recording.reset();  // a day of play: longer than a replay holds
            return;
        }
        // The direction the key handlers set during the previous frame's open window, as this
        // frame will use it.
        deck.recording->add_wish(static_cast<int16_t>(s.want_dx.value()), static_cast<int16_t>(s.want_dy.value()));
        if (deck.frame % CHECKSUM_FRAMES == 0) deck.recording->checksums.push_back(play_checksum(s));
        ++deck.frame;
    }
}

void replay_ready(Game& game) {
    Machine& m = game.machine;
    ReplayDeck& deck = game.replay;
    if (deck.playing) {
        // n counts the prompts, so each replays its own wait; a prompt with no recorded wait waits
        // 0.
        const std::size_t n = deck.readies++;
        draw_ready(m, game.banks);
        if (deck.unwatched) return;
        const float cs = n < deck.playing->ready_waits.size() ? static_cast<float>(deck.playing->ready_waits[n]) : 0;
        const float t0 = m.seconds_of_day();
        // Waits are centiseconds: 250 waits 2.5 s, while 400 is capped at 3 s.
        const float limit = t0 + std::min(cs / 100.0f, LONGEST_READY_SECONDS);
        // A key cuts the wait short, as it would have for the player.
        while (!m.clock_passed(t0, limit) && m.poll_key().empty()) m.wait_point();
        return;
    }
    const float t0 = m.seconds_of_day();
    show_ready(m, game.banks);
    if (!deck.recording) return;
    float waited = m.seconds_of_day() - t0;
    // For example, t0 = 86399.5 and a reading of 0.7 give -86398.8, which becomes 1.2 s, stored as
    // 120.
    if (waited < 0) waited += 86400.0f;  // past midnight
    deck.recording->ready_waits.push_back(static_cast<uint32_t>(std::lround(waited * 100.0f)));
}

void replay_caption(Game& game) {
    // Shown on even frames only, so the caption blinks.
    if (game.replay.playing && game.replay.frame % 2 == 0)
        draw_text(game.machine.display, game.banks, 182, 170, "REPLAY");
}

void replay_pace(Game& game) {
    Machine& m = game.machine;
    ReplayDeck& deck = game.replay;
    const float since = game.state.frame_clock;
    if (!deck.playing || deck.unwatched) {
        m.wait_for_next_tick(since);
        return;
    }
    const float now = m.seconds_of_day();
    // This reads and drops the key; each press pushes the fast window 0.6 s ahead.
    if (!m.poll_key().empty()) deck.fast_until = now + HELD_KEY_SECONDS;
    // Past midnight the clock starts again: the held key is let go.
    const bool fast = now < deck.fast_until && deck.fast_until - now <= HELD_KEY_SECONDS;
    if (!fast || deck.frame % FAST_FRAMES == 0) m.wait_for_next_tick(since);
}

void replay_step_done(Game& game, Entry ran, const Step& step, bool failed) {
    ReplayDeck& deck = game.replay;
    const GameState& s = game.state;
    if (!deck.recording && !deck.playing) return;
    if (ran == Entry::run_frame) {
        // Only a run_frame that returned start_level normally counts; the count gives the level
        // for both the recording and the playback.
        if (step.returned && step.next == Entry::start_level) ++deck.cleared;
        if (deck.recording) {
            // The result's checksum is the state's after the game's last
            // frame. A frame that goes on to the next frame is never the
            // last (that one runs next), so the sum, the dearest part of
            // recording, is taken only where a frame leads elsewhere.
            if (!(step.returned && step.next == Entry::run_frame)) deck.last_checksum = play_checksum(s);
            Replay& r = *deck.recording;
            r.result.score = s.score.value();
            r.result.lives = s.lives.value();
        }
    }
    // Any step that leads to the menu or ends the program ends the game, whether by F8, a game
    // over, a recovered failure or the exit.
    const bool game_ended = step.exit_status.has_value() || step.next == Entry::main_menu;
    if (!game_ended) return;
    if (deck.playing) {
        PlaybackOutcome out;
        out.frame = deck.frame;
        // Reached only when finish_playback or end_playback did not already clear playing.
        out.what = failed ? "the game stopped it" : "it was left before its end";
        deck.outcome = std::move(out);
        deck.playing.reset();
    }
    if (!deck.recording) return;
    Replay r = std::move(*deck.recording);
    deck.recording.reset();
    // A game a failure stopped could not be played back to its end.
    if (failed || deck.frame == 0) return;
    // Lives below 0 are the last death's -1, saved by the final run_frame, because start_life does
    // not update the result.
    r.result.ended = r.result.lives < 0             ? ReplayEnd::game_over
                     : step.exit_status.has_value() ? ReplayEnd::closed
                                                    : ReplayEnd::left;
    r.result.lives = std::max(0, r.result.lives);
    r.result.level = 1 + deck.cleared;
    r.result.frames = deck.frame;
    r.result.final_checksum = deck.last_checksum;
    // Only a game over from menu choice 1 enters the hall of fame, so only then is a name kept.
    if (r.result.ended == ReplayEnd::game_over && r.menu_choice == 1) r.hall_name = trim(s.player_name);
    keep_recording(game, std::move(r));
}

}  // namespace vorpel
