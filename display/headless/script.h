#pragma once
// Scripts of the headless runner: one command per line, "#" starts a comment.
//   wait N      let N clock ticks pass
//   key K       press one key: a printable character, or UP DOWN LEFT RIGHT
//               F8 ENTER ESC BACKSPACE TAB SPACE
//   type TEXT   press the characters of the rest of the line
//   shot FILE   write the shown picture as a 320 x 200 PNG
//   dump FILE   write the game state as JSON

#include <stdexcept>
#include <string>
#include <vector>

namespace vorpel {

struct ScriptCommand {
    enum Kind { wait, key, type, shot, dump } kind;
    int count = 0;     // wait
    std::string text;  // the raw key(s) for key and type, the file for shot and dump
    int line = 0;      // 1-based line in the script, for messages
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; a line that is not a command raises ScriptError
// naming the line.
std::vector<ScriptCommand> parse_script(const std::string& text);

// The raw key of a key name ("UP" -> "\0H", "a" -> "a"); "" when unknown.
std::string raw_key_of_name(const std::string& name);

}  // namespace vorpel
