#pragma once
// Scripts of the headless runner: one command per line, "#" starts a comment.
//   wait N      let N clock ticks pass
//   key K       press one key: a printable character, or UP DOWN LEFT RIGHT
//               F8 ENTER ESC BACKSPACE TAB SPACE
//   type TEXT   press the characters of the rest of the line
//   shot FILE   write the shown picture as a 320 x 200 PNG
//   dump FILE   write the game state as JSON

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/platform.h"

namespace vorpel {

struct ScriptCommand {
    enum Kind { wait, key, type, shot, dump } kind;
    int count = 0;     // wait
    Key pressed{};     // key (the zero key, none, for the other commands)
    std::string text;  // the characters for type, the file for shot and dump
    int line = 0;      // 1-based line in the script, for messages
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; a line that is not a command raises ScriptError
// naming the line.
std::vector<ScriptCommand> parse_script(const std::string& text);

// The key of a script's key name ("UP" -> Key::up, "a" -> the key 'a');
// nothing when the name is no key of a script.
std::optional<Key> key_of_script_name(const std::string& name);

}  // namespace vorpel
