// The one list of the state's fields: it names every member once, the dump
// shows them all in its order and its old notation, and the checksum
// notices a change in any one of them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "gameplay/state_checksum.h"
#include "runner/session.h"
#include "runner/state_dump.h"
#include "shell/game_state.h"

namespace vorpel {
namespace {

// How many members an aggregate has: the most initializers it takes when
// each of them converts to whatever its member is. A base class takes one.
struct AnyField {
    template <class T>
    operator T() const;  // NOLINT: never called, only named in a requires-expression
};

template <class T, class... Given>
constexpr std::size_t member_count() {
    if constexpr (requires { T{Given{}..., AnyField{}}; })
        return member_count<T, Given..., AnyField>();
    else
        return sizeof...(Given);
}

template <class State>
std::vector<std::string> field_names() {
    State s;
    std::vector<std::string> names;
    for_each_field(s, [&names](const char* name, const auto&) { names.emplace_back(name); });
    return names;
}

TEST(StateFields, EveryMemberIsNamedOnce) {
    const std::vector<std::string> play = field_names<PlayState>();
    const std::vector<std::string> game = field_names<GameState>();
    EXPECT_EQ(play.size(), member_count<PlayState>()) << "a member of PlayState is missing from its for_each_field";
    EXPECT_EQ(game.size(), member_count<GameState>() - 1 + play.size())
        << "a member of GameState is missing from its for_each_field";
    EXPECT_EQ(std::set<std::string>(game.begin(), game.end()).size(), game.size()) << "a name is given twice";
    for (const std::string& name : game)
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << name;
}

// Changes one field, each kind its own way; in a table the first or the
// last element.
struct Change {
    bool last = false;
    void operator()(Int16& v) const { v = v + 1; }
    void operator()(float& v) const { v += 1.0f; }
    void operator()(bool& v) const { v = !v; }
    void operator()(std::string& v) const { v += 'x'; }
    void operator()(RandomState& r) const { r.state += 1; }
    void operator()(Entry& e) const { e = e == Entry::main_menu ? Entry::run_frame : Entry::main_menu; }
    template <class T, std::size_t N>
    void operator()(Table<T, N>& t) const {
        (*this)(t[last ? static_cast<int>(N) - 1 : 0]);
    }
};

TEST(StateFields, TheChecksumChangesWhenAnyOneFieldChanges) {
    GameState base;
    base.level_title = "A LEVEL";
    base.maze[3][4] = 7;
    const uint32_t sum = state_checksum(base);
    EXPECT_EQ(state_checksum(GameState(base)), sum) << "a copy sums the same";
    const std::vector<std::string> names = field_names<GameState>();
    for (bool last : {false, true}) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            GameState s = base;
            std::size_t i = 0;
            for_each_field(s, [&](const char*, auto& field) {
                if (i++ == k) Change{last}(field);
            });
            EXPECT_NE(state_checksum(s), sum) << names[k] << (last ? ", its last element" : "");
        }
    }
    // A character moved from one text to the next is a change too.
    GameState moved = base;
    moved.level_title = "A LEVE";
    moved.level_subtitle = "L" + base.level_subtitle;
    EXPECT_NE(state_checksum(moved), sum);
}

TEST(StateFields, TheDumpShowsEveryFieldInItsOrderWithThePaletteAfterTheEntry) {
    Session session;
    const auto json = nlohmann::ordered_json::parse(dump_state_json(session.game()));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    std::vector<std::string> expected = field_names<GameState>();
    expected.insert(expected.begin() + 1, "palette");
    EXPECT_EQ(keys, expected);
}

TEST(StateFields, TheDumpWritesTextsRealsAndFlagsAsItAlwaysHas) {
    Session session;
    GameState& s = session.state();
    s.level_title = std::string("A\"\\\x01\xB3\x7F", 6);
    s.enemy_dist2 = 0.1f;
    s.frame_clock = std::numeric_limits<float>::quiet_NaN();
    s.death_frame = -0.0f;
    s.anim_frame = 3.0f;
    s.first_frame = 1;
    s.random = {1, 3};
    s.maze[0][1] = -5;
    const std::string dump = dump_state_json(session.game());
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"a text, every byte outside printable ASCII escaped", R"(  "level_title": "A\"\\\u0001\u00b3\u007f",)"},
        {"a real with nine digits", R"(  "enemy_dist2": 0.100000001,)"},
        {"a real that is not a number", R"(  "frame_clock": null,)"},
        {"minus zero", R"(  "death_frame": -0,)"},
        {"a whole real", R"(  "anim_frame": 3,)"},
        {"a flag", R"(  "first_frame": 1,)"},
        {"the generator", R"(  "random": {"state":1,"inc":3},)"},
        {"the maze, a column a line", "  \"maze\": [\n    [0,-5,0,"},
    };
    for (const auto& c : cases) EXPECT_NE(dump.find(c.line), std::string::npos) << c.what << "\n" << dump;
    EXPECT_TRUE(dump.starts_with("{\n  \"entry\": \"main_menu\",\n  \"palette\": [")) << dump;
    EXPECT_TRUE(dump.ends_with(",0]\n  ]\n}\n")) << dump;
}

}  // namespace
}  // namespace vorpel
