/*
 * Plays a decoded replay through a session and reports a status and a line. The status is 0 when
 * verified, 1 when the game differs from the replay, and 2 when the replay or its game is refused
 * or the game never ends.
 */
#include "runner/replay_check.h"

#include "replay/replay_bytes.h"
#include "runtime/tool_output.h"
#include "shell/replay_flow.h"

namespace vorpel {

namespace {
std::string result_line(const ReplayResult& r) {
    return "score " + std::to_string(r.score) + ", level " + std::to_string(r.level) + ", lives " +
           std::to_string(r.lives) + ", frames " + std::to_string(r.frames);
}
}  // namespace

VerifyReport verify_replay(Session& session, const Replay& replay) {
    Game& game = session.game();
    game.replay.record = false;
    game.replay.unwatched = true;
    // Failures throw, so the catch blocks below see them instead of the session handling them.
    session.on_failure = OnFailure::raise;
    try {
        session.start_up(0.0);
        session.set_next(play_replay(game, replay));
        while (!game.replay.outcome && !session.exit_status()) session.step();
    } catch (const ReplayError& e) {
        return {2, e.what()};
    } catch (const GameError& e) {
        // A difference is refused as a file is; any other failure is the
        // game refusing what the replay carries (its level file).
        if (!game.replay.outcome)
            return {2, "the game refuses it: " + printable(e.detail().empty() ? e.what() : e.detail())};
    }
    // A GameError raised after an outcome exists falls through to here, and the outcome decides
    // the report.
    const auto& out = game.replay.outcome;
    if (!out) return {2, "its game did not end"};
    if (out->verified) return {0, result_line(out->got) + ": verified"};
    return {1, "differs at frame " + std::to_string(out->frame) + ": " + out->what};
}

VerifyReport verify_replay_bytes(Session& session, const std::string& name, const std::string& bytes) {
    Replay replay;
    try {
        replay = decode_replay(bytes);
    } catch (const ReplayError& e) {
        return {2, printable(name) + ": " + e.what()};
    }
    VerifyReport report = verify_replay(session, replay);
    // Only refusals get the name in front; status 0 and 1 lines stay as verify_replay made them.
    if (report.status == 2) report.line = printable(name) + ": " + report.line;
    return report;
}

}  // namespace vorpel
