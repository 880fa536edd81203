/*
 * Turns a script's text into commands line by line, numbering lines from 1 for messages, and maps
 * key names to keys. Blank lines and lines starting with '#' are skipped. type keeps the raw rest
 * of its line, while every other verb takes one trimmed argument.
 */
#include "runner/headless/script.h"

#include <charconv>

#include "runtime/file_io.h"
#include "runtime/tool_output.h"

namespace vorpel {

namespace {
// The named keys of a script; any other key is a printable character.
struct ScriptKey {
    const char* name;
    Key key;
};
constexpr ScriptKey SCRIPT_KEYS[] = {
    {"UP", Key::up},   {"DOWN", Key::down},   {"LEFT", Key::left},  {"RIGHT", Key::right},
    {"F8", Key::f8},   {"ENTER", Key::enter}, {"ESC", Key::escape}, {"BACKSPACE", Key::backspace},
    {"TAB", Key::tab}, {"SPACE", Key::space},
};
}  // namespace

std::optional<Key> key_of_script_name(const std::string& name) {
    for (const ScriptKey& k : SCRIPT_KEYS)
        if (name == k.name) return k.key;
    // A blank is no name: the space is SPACE.
    if (name.size() == 1 && name[0] != ' ' && is_printable(name[0])) return key_of_char(name[0]);
    return std::nullopt;
}

std::vector<ScriptCommand> parse_script(const std::string& text) {
    std::vector<ScriptCommand> commands;
    int line = 0;
    for (const std::string& raw : split_lines(text)) {
        ++line;
        auto fail = [&](const std::string& why) {
            // Escaped here: the message travels as a C string, which a NUL would end.
            throw ScriptError("script line " + std::to_string(line) + ": " + why + ": \"" + printable(trim(raw)) +
                              "\"");
        };
        const std::string& word_line = raw;
        std::string stripped = trim(word_line);
        if (stripped.empty() || stripped[0] == '#') continue;
        std::size_t space = stripped.find_first_of(" \t");
        std::string verb = stripped.substr(0, space);
        std::string rest = space == std::string::npos ? "" : stripped.substr(space + 1);
        ScriptCommand c{};
        c.line = line;
        if (verb == "type") {
            // The text is everything after the one separating blank, blanks included.
            std::size_t at = word_line.find("type") + 4;
            if (at < word_line.size()) ++at;
            c.kind = ScriptCommand::type;
            c.text = at < word_line.size() ? word_line.substr(at) : "";
            commands.push_back(c);
            continue;
        }
        // Other commands take one argument; a comment may follow it.
        std::size_t hash = rest.find('#');
        // A key line keeps its '#', since '#' may itself be the key; its comment is cut below.
        if (hash != std::string::npos && verb != "key") rest = rest.substr(0, hash);
        rest = trim(rest);
        if (verb == "wait") {
            int n = -1;
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
            // The whole argument must be a non-negative decimal: "5x", "-1" and an empty argument
            // all fail.
            if (ec != std::errc{} || p != rest.data() + rest.size() || n < 0) fail("wait needs a count of ticks");
            c.kind = ScriptCommand::wait;
            c.count = n;
        } else if (verb == "key") {
            std::string name = rest;
            if (name.size() > 1) {
                // A name longer than one character ends at its first blank, tab or '#': "ENTER #
                // go" gives "ENTER".
                std::size_t cut = name.find_first_of(" \t#");
                if (cut != std::string::npos) name = trim(name.substr(0, cut));
            }
            const std::optional<Key> key = key_of_script_name(name);
            if (!key) fail("unknown key");
            c.kind = ScriptCommand::key;
            c.pressed = *key;
        } else if (verb == "shot" || verb == "dump") {
            if (rest.empty()) fail(verb + " needs a file name");
            c.kind = verb == "shot" ? ScriptCommand::shot : ScriptCommand::dump;
            c.text = rest;
        } else {
            fail("unknown command");
        }
        commands.push_back(c);
    }
    return commands;
}

}  // namespace vorpel
