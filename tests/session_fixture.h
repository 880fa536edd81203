#pragma once
// Plays the real game in process, in a scratch folder of its own that holds
// the committed sprite sheet (and any other data file asked for) and the
// files a test writes there. A play follows a script of waits and keys as
// the runner takes it, and each "dump NAME" of the script keeps a look at
// what the game held and showed at that waiting point.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "message_words.h"
#include "runner/session.h"
#include "scratch_folder.h"
#include "screen_shot.h"

namespace vorpel::testing {

struct Look {
    GameState state;
    PagePixels page{};  // the picture on view
    Palette palette{};  // and the palette it is shown through

    uint32_t colour(int x, int y) const {
        return RGBI_COLOURS[palette[page[static_cast<std::size_t>(y * SCREEN_W + x)]]];
    }
    bool shows_text(int x, int y, const std::string& text) const {
        return testing::shows_text([this](int px, int py) { return colour(px, py); }, x, y, text, palette);
    }
    std::string read_text(int x, int y, int n) const {
        return testing::read_text([this](int px, int py) { return colour(px, py); }, x, y, n, palette);
    }
    // The text of the message box on view, read where show_message puts a
    // text of each length (24 characters a line), longest first, line after
    // line as the box cuts it; "" when none is there.
    std::string message() const {
        const std::vector<std::string> lines = message_lines();
        std::string text;
        for (const std::string& line : lines) text += line;
        text.erase(text.find_last_not_of(' ') + 1);
        return text.erase(0, text.find_first_not_of(' '));
    }
    // The words of the message box on view: its lines joined by a blank,
    // with the blanks that fill out a line (the game's own messages are
    // worded so that no word is cut at a line's end) read as one.
    std::string message_words() const {
        std::string text;
        for (const std::string& line : message_lines()) text += line + " ";
        return testing::message_words(text);
    }

private:
    std::vector<std::string> message_lines() const {
        for (int n = 72; n >= 1; --n) {
            const int x = n > 24 ? 60 : 156 - 4 * n;
            std::vector<std::string> lines;
            bool read = true;
            for (int line = 0; 24 * line < n && read; ++line) {
                lines.push_back(read_text(x, 104 + 9 * line, std::min(24, n - 24 * line)));
                // The panel's interior and the inner half of its rim look like
                // blanks: a longer reading can add blanks on either side.
                read = lines.back().find('?') == std::string::npos;
            }
            if (read) return lines;
        }
        return {};
    }
};

class GameRun {
public:
    explicit GameRun(const std::vector<std::string>& data_files = {"default.pcx"}) : folder_("game", data_files) {}

    std::filesystem::path path(const std::string& leaf) const { return folder_.path(leaf); }
    void write(const std::string& leaf, const std::string& bytes) const { folder_.write(leaf, bytes); }
    std::string read(const std::string& leaf) const { return folder_.read(leaf); }
    bool exists(const std::string& leaf) const { return folder_.exists(leaf); }

    // A fresh game from start-up under this seed, following the script to
    // its end; returns the exit status. The looks of an earlier play go.
    int play(const std::string& script, double seed = 1.0) {
        looks_.clear();
        session_.reset();
        session_.emplace(WorkFolder::at(folder_.path()));
        Session& s = *session_;
        s.follow(parse_script(script));
        s.platform().dump_handler = [this, &s](const std::string& name) {
            looks_[name] = Look{s.state(), s.platform().shown_page(), s.platform().shown_palette()};
        };
        s.start_up(seed);
        return s.run_to_end();
    }

    // The look the last play kept under this name.
    const Look& look(const std::string& name) const {
        static const Look none;
        const auto at = looks_.find(name);
        if (at != looks_.end()) return at->second;
        ADD_FAILURE() << "no look \"" << name << "\" was kept";
        return none;
    }

private:
    ScratchFolder folder_;
    std::optional<Session> session_;
    std::map<std::string, Look> looks_;
};

}  // namespace vorpel::testing
