#pragma once
// What the game, the runner and the modder tools print. Text that came from
// a file, a folder's name or a command line (a name, a line of a source, an
// argument) may hold any byte and any length; a message shows it with its
// control characters and stray bytes escaped, so that it never puts a raw
// escape sequence or binary bytes on a terminal, and cut to a length that
// reads. And the standard output is a write like any other: a tool checks
// that it got through.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

// The most of a name or a value (a folder, a file, an argument, a setting)
// that a message quotes, and the most of any whole message: a line on a
// terminal is for reading, and a 3 MB value makes none.
constexpr std::size_t MAX_QUOTED_BYTES = 200;
constexpr std::size_t MAX_MESSAGE_BYTES = 2000;

// The text cut to its first `most` bytes (never inside a UTF-8 character),
// followed by "... (N bytes)" saying how long it was; as it is when it is
// no longer. Nothing is escaped: the message it goes into is.
std::string shortened(std::string_view text, std::size_t most = MAX_QUOTED_BYTES);

// The text as a message shows it, shortened to `most` bytes: printable ASCII
// and well-formed UTF-8 as they are; every other byte, control characters
// included, as \xNN; and the backslash as \\, so that the escapes are never
// ambiguous. Every message of the game, the runner and the tools that holds
// text from outside goes through it.
std::string printable(std::string_view text, std::size_t most = MAX_MESSAGE_BYTES);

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
