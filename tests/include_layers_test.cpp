// The layers point one way: a file includes headers of its own folder and of
// the layers below it, never of a layer above or beside it, and no header
// includes one that includes it back. The build already refuses what a
// library does not link; this test reads every source, so that a new include
// that runs up a layer is named even where the link would hide it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorpel {
namespace {

namespace fs = std::filesystem;

struct Folder {
    const char* path;
    int rank;
    bool front_door;  // a side of the platform seam: seen only by programs and what stands above the game
};

// Longer paths first, so that a file finds its own folder before its parent.
// The screen (video) needs nothing of the machine that shows it; the sides of
// the seam sit beside their front doors but stand just above the machine:
// they see the seam and the screen, nothing of the game.
constexpr Folder FOLDERS[] = {
    {"web/editor", 9, false},  {"desktop/sdl", 3, true},   {"web/browser", 3, true}, {"runner/headless", 3, true},
    {"runtime", 0, false},     {"video", 1, false},        {"machine", 2, false},    {"assets", 3, false},
    {"level_file", 4, false},  {"text", 5, false},         {"gameplay", 5, false},   {"replay", 5, false},
    {"shell", 6, false},       {"desktop", 7, false},      {"runner", 7, false},     {"web", 7, false},
    {"tools/sheet", 8, false}, {"tools/levels", 8, false}, {"tools/demo", 8, false}, {"tests", 9, false},
    {"bench", 9, false},       {"fuzz", 9, false},
};
constexpr int PROGRAM_RANK = 8;  // a program's main stands above every library
constexpr int FRONT_DOOR_USERS = 7;

const Folder* folder_of(const std::string& path) {
    for (const Folder& f : FOLDERS) {
        const std::string prefix = std::string(f.path) + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos)
            return &f;
    }
    return nullptr;
}

bool is_program(const std::string& path) {
    const std::string suffix = "_main.cpp";
    return path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Whether the file at `from` (a project path) may include `header` (a project path).
bool include_allowed(const std::string& from, const std::string& header, std::string& why) {
    const Folder* source = folder_of(from);
    const Folder* target = folder_of(header);
    if (!source) {
        why = "is in no known folder";
        return false;
    }
    if (!target) {
        why = "includes \"" + header + "\", which is in no known folder";
        return false;
    }
    if (source == target) return true;
    const int rank = is_program(from) ? PROGRAM_RANK : source->rank;
    if (target->rank >= rank) {
        why = "includes \"" + header + "\" from a layer that is not below it";
        return false;
    }
    if (target->front_door && rank < FRONT_DOOR_USERS) {
        why = "includes \"" + header + "\", a side of the platform seam";
        return false;
    }
    return true;
}

// The header of an `#include "..."` line, or "" for any other line.
std::string quoted_include(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const std::size_t open = line.find_first_not_of(" \t", i + 7);
    if (open == std::string::npos || line[open] != '"') return "";
    const std::size_t close = line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

TEST(IncludeLayers, TheRuleRefusesWhatRunsUpOrAside) {
    struct Case {
        const char* from;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"gameplay/level.cpp", "gameplay/level.h", true},
        {"gameplay/level.h", "runtime/int16.h", true},
        {"gameplay/level.h", "shell/game_state.h", false},  // up
        {"gameplay/level.cpp", "level_file/level_reader.h", true},
        {"level_file/level_reader.cpp", "gameplay/level.h", false},  // up
        {"level_file/legend.cpp", "text/bitmap_font.h", false},      // up
        {"gameplay/render.cpp", "text/bitmap_font.h", false},        // aside
        {"text/panel.cpp", "gameplay/play_state.h", false},          // aside
        {"video/display.cpp", "assets/sprite_banks.h", false},
        {"video/display.h", "machine/platform.h", false},  // the screen knows no machine
        {"machine/machine.h", "video/display.h", true},
        {"machine/machine.cpp", "runner/headless/script.h", false},       // a platform side
        {"assets/pcx_loader.cpp", "runner/headless/png_image.h", false},  // a platform side
        {"shell/game_flow.cpp", "desktop/sdl/sdl_platform.h", false},
        {"desktop/vorpel_main.cpp", "desktop/sdl/sdl_platform.h", true},  // a program
        {"desktop/settings.cpp", "runtime/file_io.h", true},
        {"shell/main_flow.cpp", "desktop/settings.h", false},  // the desktop's own
        {"desktop/settings.cpp", "runner/session.h", false},   // aside
        {"desktop/sdl/sdl_platform.cpp", "video/page_colours.h", true},
        {"video/page_colours.h", "desktop/sdl/sdl_platform.h", false},
        {"desktop/sdl/sdl_platform.cpp", "machine/time_of_day.h", true},
        {"desktop/sdl/sdl_platform.cpp", "assets/pcx_loader.h", false},             // the game
        {"desktop/sdl/sdl_platform.cpp", "desktop/settings.h", false},              // its front door
        {"desktop/sdl/screenshot_file.cpp", "runner/headless/png_image.h", false},  // another side
        {"tools/levels/level_checks.cpp", "gameplay/maze_cells.h", true},
        {"tools/levels/level_checks.cpp", "tools/sheet/sheet_pcx.h", false},
        {"runner/session.cpp", "runner/headless/headless_platform.h", true},
        {"web/web_main.cpp", "web/browser/web_platform.h", true},  // the page's program
        {"shell/main_menu.cpp", "web/browser/web_platform.h", false},
        {"web/browser/web_platform.cpp", "shell/game.h", false},
        {"tests/display_test.cpp", "shell/game.h", true},
        {"misc/x.cpp", "runtime/int16.h", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(include_allowed(c.from, c.header, why), c.allowed) << c.from << " -> " << c.header << ": " << why;
    }
}

// The project headers each source includes, by the source's project path.
using IncludeGraph = std::map<std::string, std::vector<std::pair<int, std::string>>>;  // line, header

IncludeGraph read_includes(const fs::path& root) {
    IncludeGraph graph;
    for (const Folder& f : FOLDERS) {
        if (!fs::is_directory(root / f.path)) continue;
        for (const auto& entry : fs::directory_iterator(root / f.path)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            auto& includes = graph[fs::relative(entry.path(), root).generic_string()];
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string header = quoted_include(line);
                if (header.find('/') != std::string::npos) includes.emplace_back(number, header);
            }
        }
    }
    return graph;
}

// A chain of headers each including the next, the last including the first;
// empty when there is none.
std::vector<std::string> include_cycle(const IncludeGraph& graph) {
    enum Mark { unseen, on_path, done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path, cycle;
    const std::function<void(const std::string&)> visit = [&](const std::string& file) {
        marks[file] = on_path;
        path.push_back(file);
        const auto it = graph.find(file);
        if (it != graph.end()) {
            for (const auto& [line, header] : it->second) {
                if (!cycle.empty()) break;
                if (marks[header] == on_path)
                    cycle.assign(std::find(path.begin(), path.end(), header), path.end());
                else if (marks[header] == unseen)
                    visit(header);
            }
        }
        path.pop_back();
        marks[file] = done;
    };
    for (const auto& [file, includes] : graph)
        if (cycle.empty() && marks[file] == unseen) visit(file);
    return cycle;
}

TEST(IncludeLayers, EverySourceIncludesOnlyItsOwnLayerAndThoseBelow) {
    const IncludeGraph graph = read_includes(VORPEL_SOURCE_DIR);
    for (const auto& [from, includes] : graph) {
        for (const auto& [line, header] : includes) {
            std::string why;
            EXPECT_TRUE(include_allowed(from, header, why)) << from << ":" << line << " " << why;
        }
    }
    EXPECT_GT(graph.size(), 100u) << "the sources were not found under " << VORPEL_SOURCE_DIR;
}

TEST(IncludeLayers, TheCycleFinderNamesTheChain) {
    const struct {
        const char* what;
        IncludeGraph graph;
        std::vector<std::string> cycle;
    } cases[] = {
        {"none", {{"a.h", {{1, "b.h"}, {2, "c.h"}}}, {"b.h", {{1, "c.h"}}}, {"c.h", {}}}, {}},
        {"two headers", {{"a.h", {{1, "b.h"}}}, {"b.h", {{1, "a.h"}}}}, {"a.h", "b.h"}},
        {"further down",
         {{"a.h", {{1, "b.h"}}}, {"b.h", {{1, "c.h"}}}, {"c.h", {{1, "d.h"}}}, {"d.h", {{1, "b.h"}}}},
         {"b.h", "c.h", "d.h"}},
        {"itself", {{"a.h", {{1, "a.h"}}}}, {"a.h"}},
    };
    for (const auto& c : cases) EXPECT_EQ(include_cycle(c.graph), c.cycle) << c.what;
}

TEST(IncludeLayers, NoHeaderIncludesOneThatIncludesItBack) {
    const std::vector<std::string> cycle = include_cycle(read_includes(VORPEL_SOURCE_DIR));
    std::string chain;
    for (const std::string& file : cycle) chain += file + " -> ";
    EXPECT_TRUE(cycle.empty()) << chain << (cycle.empty() ? "" : cycle.front());
}

}  // namespace
}  // namespace vorpel
