// Replays: the format's round trip, the kept folder, and games recorded by
// the runner and verified by it: one with turns, a lost life and a cleared
// level on a custom level file that is gone when it is verified, one whose
// wish was changed, a second game of a run, and a table of files that are
// no replays the game can take.

#include <gtest/gtest.h>

#include <filesystem>

#include "level_fixture.h"
#include "replay/replay_bytes.h"
#include "replay/replay_file.h"
#include "replay/replay_shelf.h"
#include "runner_fixture.h"

namespace vorpel {
namespace {

using testing::Ran;
using testing::TestLevel;

// Fills every field of a replay so that the round trip below checks each one. The 202 wishes (one
// run of 200, then two single frames) match the 202 in the result, and the test below says a
// replay of 202 frames needs both checksums.
Replay small_replay() {
    Replay r;
    r.game_version = "1.2.0";
    r.played_at = "2026-12-13 07:50:25";
    r.menu_choice = 2;
    r.level_name = "mine.txt";
    r.level_bytes = "levels";
    // The length argument keeps the embedded zero byte; built from the literal alone, the string
    // would stop before it and hold two bytes.
    r.start_state = std::string("\x01\x02\x00\x03", 4);
    // Equal wishes in a row merge into one run, so these 200 calls leave a single entry of 200
    // frames.
    for (int i = 0; i < 200; ++i) r.add_wish(4, 0);
    r.add_wish(0, -4);
    r.add_wish(-4, 0);
    r.ready_waits = {150, 3};
    r.checksums = {0xDEADBEEF, 7};
    r.result = ReplayResult{-120, 3, 2, 202, 0x12345678, ReplayEnd::closed};
    r.hall_name = "ACE";
    return r;
}

TEST(ReplayFile, WritesAndReadsBackEveryPartWithTheWishesRunLengthCoded) {
    const Replay r = small_replay();
    // The run-length coding is checked before encoding, so a failure here points at add_wish
    // rather than at the file format.
    ASSERT_EQ(r.wishes.size(), 3u) << "200 equal wishes make one run";
    EXPECT_EQ(r.wishes[0], (WishRun{200, 4, 0}));
    // Encodes to bytes and decodes them again; each field is then compared on its own, so a
    // mismatch names the part that was lost.
    const Replay back = decode_replay(encode_replay(r));
    EXPECT_EQ(back.game_version, r.game_version);
    EXPECT_EQ(back.played_at, r.played_at);
    EXPECT_EQ(back.menu_choice, 2);
    EXPECT_EQ(back.level_name, r.level_name);
    EXPECT_EQ(back.level_bytes, r.level_bytes);
    EXPECT_EQ(back.start_state, r.start_state);
    EXPECT_EQ(back.wishes, r.wishes);
    EXPECT_EQ(back.ready_waits, r.ready_waits);
    EXPECT_EQ(back.checksums, r.checksums);
    EXPECT_EQ(back.result, r.result);
    EXPECT_EQ(back.hall_name, "ACE");
}

TEST(ReplayFile, RefusesWhatIsNoReplayOfThisGame) {
    const std::string good = encode_replay(small_replay());
    std::string future = good;
    // Byte 4 follows the four-byte magic (see the "VRPX" case of the runner test), and the message
    // expects it to be read as the format number, here 2.
    future[4] = 2;
    Replay few_checksums = small_replay();
    few_checksums.checksums.pop_back();  // 202 frames need two
    Replay bad_choice = small_replay();
    // The replay with menu choice 3 encodes without complaint; only decoding refuses it.
    bad_choice.menu_choice = 3;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a replay"},
        {"another file", "# levels\r\n", "not a replay"},
        {"cut in its header", good.substr(0, 7), "ends inside its header"},
        {"cut short", good.substr(0, good.size() / 2), "damaged or cut short"},
        {"a newer format", future, "newer version of the game (replay format 2)"},
        {"too large", "VRPL" + std::string(MAX_REPLAY_FILE_BYTES, 'x'), "too large"},
        {"a checksum short", encode_replay(few_checksums), "damaged"},
        {"a menu choice that starts no game", encode_replay(bad_choice), "menu choice 3"},
    };
    // Each case must throw ReplayError with the quoted fragment in its message. A decode that
    // returns counts as a failure, since the bytes were taken.
    for (const auto& c : cases) {
        try {
            decode_replay(c.bytes);
            ADD_FAILURE() << c.name << ": taken";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// Twenty-four games, a second apart, with score i. Only game 1 has a hall name. The last twenty
// (games 4 to 23) plus game 1 make the 21 kept, so games 0, 2 and 3 are dropped.
TEST(ReplayShelf, KeepsTheLastTwentyGamesAndEveryHallOfFameGame) {
    testing::ScratchFolder dir("shelf");
    const std::string folder = (dir / "replays").string();
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i) {
        Replay r = small_replay();
        r.played_at = "2026-12-13 07:50:" + std::to_string(10 + i);
        r.result.score = static_cast<int32_t>(i);
        r.hall_name = i == 1 ? "FIRST" : "";
        std::string error;
        // keep_replay returns the new file's path, or an empty string with the reason in error.
        paths.push_back(keep_replay(folder, r, encode_replay(r), error));
        ASSERT_FALSE(paths.back().empty()) << error;
    }
    const std::vector<KeptReplay> kept = read_replay_index(folder);
    ASSERT_EQ(kept.size(), 21u);
    // The index is in order of play, so the hall game, being the oldest kept, comes first. Its
    // file name is built from the played_at stamp and the score.
    EXPECT_EQ(kept[0].file, "2026-12-13_07-50-11_1.vreplay");
    EXPECT_EQ(kept[0].hall_name, "FIRST");
    EXPECT_EQ(kept[1].score, 4);
    EXPECT_EQ(kept.back().file, "2026-12-13_07-50-33_23.vreplay");
    // Dropping a game also deletes its file, not just its index entry.
    for (int i : {0, 2, 3}) EXPECT_FALSE(std::filesystem::exists(paths[static_cast<std::size_t>(i)])) << i;
    for (int i : {1, 4, 23}) EXPECT_TRUE(std::filesystem::exists(paths[static_cast<std::size_t>(i)])) << i;
    // Two games of one second with one score each get a name.
    Replay twin = small_replay();
    // Same second and same score as game 23, so the plain name is taken; keep_replay adds "-2"
    // instead of overwriting it.
    twin.played_at = "2026-12-13 07:50:33";
    twin.result.score = 23;
    std::string error;
    EXPECT_EQ(std::filesystem::path(keep_replay(folder, twin, encode_replay(twin), error)).filename(),
              "2026-12-13_07-50-33_23-2.vreplay");
}

// Level one: right, down and back left, clearing it (some 250 frames);
// level two: one life against a chaser coming straight on.
std::string two_levels() {
    TestLevel turns;
    // The level file holds two levels. The first is cleared by the turns of CUSTOM_GAME, and play
    // then goes on to the deadly second level.
    turns.keep_going = false;
    turns.rows = {"################################", "#__R" + std::string(24, '.') + "####",
                  std::string(27, '#') + ".####", "#" + std::string(27, '.') + "####",
                  "################################"};
    TestLevel deadly;
    deadly.bonus_lives = -3;
    deadly.chasers = 1;
    deadly.rows = {"################################", "#__R...H########################",
                   "################################"};
    // Both levels go into one file. The fixture writes it as mine.txt, the name the script types.
    return testing::level_file({turns, deadly});
}

// Menu choice 2 and the file's name, the intro, the prompt, then the turns.
const std::string CUSTOM_GAME =
    "wait 2\nkey 2\nwait 2\ntype mine.txt\nkey ENTER\nwait 32\nkey x\nwait 1\n"
    "key DOWN\nwait 150\nkey LEFT\nwait 400\nkey x\nwait 120\n";

// Each test gets a fresh runner folder holding the sprite sheet and mine.txt, so recordings of the
// same script and seed start alike.
class RecordedGame : public ::testing::Test {
protected:
    testing::RunnerDir dir{"replay"};
    void SetUp() override {
        dir.copy_data("default.pcx");
        dir.write("mine.txt", two_levels());
    }
    // Verifying runs the runner with only --verify and the file, with no script, in the same
    // folder.
    Ran verify(const std::string& file) {
        return testing::run_program(testing::Command{VORPEL_RUNNER, {"--verify", file}, dir.path()});
    }
};

TEST_F(RecordedGame, PlaysBackAndVerifiesWithItsLevelFileGone) {
    // A fixed seed makes the recording repeat from run to run, which the other tests of this
    // fixture rely on.
    ASSERT_EQ(dir.run(CUSTOM_GAME, {"--seed", "3", "--record", "game.vreplay"}), 0) << dir.err();
    const Replay r = decode_replay(dir.read("game.vreplay"));
    // The script types "mine.txt", yet the replay stores the name in capitals.
    EXPECT_EQ(r.level_name, "MINE.TXT") << "as typed, in the game's capitals";
    // The game runs past the first checksum interval, so at least one checksum falls inside play.
    EXPECT_GT(r.result.frames, CHECKSUM_FRAMES);
    EXPECT_EQ(r.result.level, 2) << "the first level was cleared";
    EXPECT_EQ(r.result.ended, ReplayEnd::game_over) << "the one life of level two was lost";
    EXPECT_EQ(r.ready_waits.size(), 2u);
    EXPECT_GE(r.wishes.size(), 3u) << "the turns";
    // Kept beside the records as well.
    const std::vector<KeptReplay> kept = read_replay_index((dir / "replays").string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.read("replays/" + kept[0].file), dir.read("game.vreplay"));

    // With the level file deleted, verification can only succeed from the level_bytes stored
    // inside the replay.
    std::filesystem::remove(dir / "mine.txt");
    const Ran ran = verify("game.vreplay");
    EXPECT_EQ(ran.status, 0) << ran.err;
    // The verified line repeats the recorded score and frame count; the lives are 0 because the
    // game ended in game over.
    EXPECT_EQ(ran.out, "score " + std::to_string(r.result.score) + ", level 2, lives 0, frames " +
                           std::to_string(r.result.frames) + ": verified\n");
}

TEST_F(RecordedGame, AChangedWishIsFoundAtTheNextChecksumAndAChangedResultAtTheEnd) {
    ASSERT_EQ(dir.run(CUSTOM_GAME, {"--seed", "3", "--record", "game.vreplay"}), 0) << dir.err();
    Replay r = decode_replay(dir.read("game.vreplay"));
    Replay richer = r;
    // Only the result changes, so play matches to the last frame. The mismatch is reported there
    // and names both scores.
    richer.result.score += 10;
    dir.write("richer.vreplay", encode_replay(richer));
    const Ran end = verify("richer.vreplay");
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, "differs at frame " + std::to_string(r.result.frames) + ": the score is " +
                           std::to_string(r.result.score) + ", the replay says " + std::to_string(richer.result.score) +
                           "\n");

    // The turn down never comes: the player runs on along the first row.
    uint32_t turn = 0;
    std::size_t i = 0;
    while (i < r.wishes.size() && r.wishes[i].dy != 4) turn += r.wishes[i++].frames;
    ASSERT_LT(i, r.wishes.size()) << "the recording turns down";
    // The run becomes a move to the right, so the state differs from that frame on.
    r.wishes[i].dy = 0;
    r.wishes[i].dx = 4;
    dir.write("changed.vreplay", encode_replay(r));
    const Ran ran = verify("changed.vreplay");
    EXPECT_EQ(ran.status, 1) << ran.out << ran.err;
    // The next multiple of CHECKSUM_FRAMES strictly above the turn. If the interval were 100 and
    // the turn began at 250, checked would be 300, and the error would name checksum 300 / 100 + 1
    // = 4. A turn at exactly 200 also gives 300.
    const uint32_t checked = (turn / CHECKSUM_FRAMES + 1) * CHECKSUM_FRAMES;
    EXPECT_EQ(ran.err, "differs at frame " + std::to_string(checked) + ": the state's checksum " +
                           std::to_string(checked / CHECKSUM_FRAMES + 1) + " of " + std::to_string(r.checksums.size()) +
                           "\n");
}

TEST_F(RecordedGame, TheSecondGameOfARunCarriesWhatItInherits) {
    // The first game leaves its enemies' home; the second level file has
    // none, and its chaser starts from the home of the game before.
    TestLevel home;
    home.chasers = 1;
    home.rows = {"################################", "#__R____________________H#######",
                 "################################"};
    dir.write("home.txt", testing::level_file({home}));
    TestLevel homeless;
    homeless.chasers = 1;
    homeless.rows = {"################################", "#__R_____________________#######",
                     "################################"};
    dir.write("homeless.txt", testing::level_file({homeless}));
    const std::string second =
        "key F8\nwait 5\nkey 2\nwait 2\ntype homeless.txt\nkey ENTER\nwait 32\nkey x\nwait 400\nkey F8\nwait 5\n";
    // Two games are played in one run: first on home.txt, then the second script starts a game on
    // homeless.txt.
    ASSERT_EQ(dir.run("wait 2\nkey 2\nwait 2\ntype home.txt\nkey ENTER\nwait 32\nkey x\nwait 20\n" + second), 0)
        << dir.err();
    const std::vector<KeptReplay> kept = read_replay_index((dir / "replays").string());
    ASSERT_EQ(kept.size(), 2u);
    // Both games are kept as ended "left". Each must verify on its own file, so the second replay
    // has to hold what it took over from the first game.
    for (const KeptReplay& k : kept) {
        EXPECT_EQ(k.ended, "left");
        const Ran ran = verify("replays/" + k.file);
        EXPECT_EQ(ran.status, 0) << k.file << ": " << ran.err;
    }
}

TEST_F(RecordedGame, WhatTheGameCannotTakeIsRefusedWithItsReason) {
    ASSERT_EQ(dir.run(CUSTOM_GAME, {"--seed", "3", "--record", "game.vreplay"}), 0) << dir.err();
    const std::string good = dir.read("game.vreplay");
    Replay bad_level = decode_replay(good);
    bad_level.level_bytes = "not a level file\r\n";
    Replay bad_start = decode_replay(good);
    // One byte is cut from the start state; the rest of the file stays well formed.
    bad_start.start_state.pop_back();
    std::string future = good;
    // As in the decode test, byte 4 is the format number.
    future[4] = 9;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 10), "damaged or cut short"},
        {"bad magic", "VRPX" + good.substr(4), "it is not a replay"},
        {"future version", future, "newer version of the game (replay format 9)"},
        {"oversized", good + std::string(MAX_REPLAY_FILE_BYTES, '\0'), "too large"},
        {"bad level file", encode_replay(bad_level), "the game refuses it"},
        {"bad start state", encode_replay(bad_start), "the state at the start"},
    };
    // Every refusal ends with status 2 and one error on stderr. The rfind at position 0 checks
    // that the message starts with the program and file prefix, and nothing goes to stdout.
    for (const auto& c : cases) {
        dir.write("bad.vreplay", c.bytes);
        const Ran ran = verify("bad.vreplay");
        EXPECT_EQ(ran.status, 2) << c.name;
        EXPECT_EQ(ran.err.rfind("vorpel-run: bad.vreplay: ", 0), 0u) << c.name << ": " << ran.err;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.name << ": " << ran.err;
        EXPECT_EQ(ran.out, "") << c.name;
    }
    // A file that does not exist also gives status 2, and the message names it.
    const Ran missing = verify("gone.vreplay");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("gone.vreplay"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace vorpel
