#pragma once
// What the modder tools print. Text that came from a file or a command line
// (a name, a line of a source, an argument) may hold any byte; a message shows
// it with its control characters and stray bytes escaped, so that it never
// puts a raw NUL or binary bytes on a terminal. And the standard output is a
// write like any other: a tool checks that it got through.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

// The text as a message shows it: printable ASCII and well-formed UTF-8 as
// they are; every other byte, control characters included, as \xNN; and the
// backslash as \\, so that the escapes are never ambiguous.
std::string printable(std::string_view text);

// Flushes the standard output; false, with the reason in `error`, when what
// was written to it did not all get through (a full disk, a closed pipe).
bool flush_standard_output(std::string& error);

// The game's version, the one of the project's build: every program says it.
std::string_view game_version();

// What every tool answers before it reads the rest of its command line:
// "--help" (or "-h") prints `help`, "--version" the program's name and the
// game's version, both on the standard output; help wins when both are
// given. Returns the exit status: 0, or 1 when the standard output failed
// (the reason on stderr, after the program's name). Nothing when neither was
// asked for.
std::optional<int> answer_help_or_version(const std::vector<std::string>& args, std::string_view program,
                                          std::string_view help);

}  // namespace vorpel
