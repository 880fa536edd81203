// Verifying replays: games of 1, 10 and 60 minutes of play recorded on the
// game's own levels without their enemies (so that nothing ends them early),
// by a player who changes its wish now and then and clears level after
// level, then played back headless and checked. The counters give each
// replay's size, whole and without its level file and start state (the
// wishes and checksums alone), and the frames verified a second.

#include <benchmark/benchmark.h>

#include <map>

#include "level_file/level_file_reader.h"
#include "level_file/level_writer.h"
#include "replay/replay_file.h"
#include "runner/replay_check.h"
#include "runtime/file_io.h"

namespace vorpel {
namespace {

const std::string DATA = std::string(VORPEL_SOURCE_DIR) + "/data";

// The game's levels with no chaser and no roamer.
std::string calm_levels() {
    std::string bytes;
    FileFailure failure;
    if (!read_whole_file(DATA + "/default.txt", bytes, failure)) throw std::runtime_error(failure.message());
    std::vector<LevelProblem> problems;
    std::vector<LevelRecord> records;
    for (ReadLevel& l : read_level_file(bytes, "default.txt", problems).levels) {
        l.record.chasers = 0;
        l.record.roamers = 0;
        records.push_back(l.record);
    }
    return format_level_file(records);
}

// A recorded game of this many frames, left with F8.
std::string record_game(uint32_t frames) {
    Session session(WorkFolder::scratch(DATA, {"default.pcx"}));
    FileFailure failure;
    replace_file_atomically((session.folder() / "calm.txt").string(), calm_levels(), failure);
    std::string recorded;
    session.game().replay.on_recorded = [&recorded](const Replay&, const std::string& bytes) { recorded = bytes; };
    HeadlessPlatform& platform = session.platform();
    uint32_t lcg = 1;
    platform.on_idle = [&lcg, &platform] {
        static const Key ARROWS[] = {Key::up, Key::left, Key::right, Key::down};
        lcg = lcg * 1103515245u + 12345u;
        platform.press((lcg >> 16) % 12 == 0 ? ARROWS[(lcg >> 20) % 4] : Key::enter);
    };
    session.start_up(1.0);
    session.state().menu_choice = 2;
    session.state().level_file = "calm.txt";
    session.set_next(Entry::start_game);
    while (session.game().replay.frame < frames && session.play_frame()) {}
    platform.on_idle = nullptr;
    platform.press(Key::f8);
    while (session.next() != Entry::main_menu) session.step();
    return recorded;
}

const std::string& game_of_minutes(int minutes) {
    static std::map<int, std::string> games;
    std::string& bytes = games[minutes];
    if (bytes.empty()) bytes = record_game(static_cast<uint32_t>(minutes * 60 * 18.2 + 0.5));
    return bytes;
}

void BM_VerifyReplay(benchmark::State& state) {
    const std::string& bytes = game_of_minutes(static_cast<int>(state.range(0)));
    Replay moves_only = decode_replay(bytes);
    const uint32_t frames = moves_only.result.frames;
    moves_only.level_bytes.clear();
    moves_only.start_state.clear();
    for (auto _ : state) {
        Session session(WorkFolder::scratch(DATA, {"default.pcx"}));
        const VerifyReport report = verify_replay_bytes(session, "game", bytes);
        if (report.status != 0) state.SkipWithError(report.line.c_str());
    }
    state.counters["frames"] = frames;
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["moves_bytes"] = static_cast<double>(encode_replay(moves_only).size());
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyReplay)->Arg(1)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorpel
