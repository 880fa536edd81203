#pragma once
// The words of the message box. The box (text/panel.h) cuts its text into
// lines of 24 characters wherever the 24th falls, as the classic error
// messages have always been shown ("ERROR 75:PATH/FILE ACCES" / "S ERROR").
// The game's own messages are worded for that cut: blanks fill a line out
// so that the next word starts the next line, and a message about a file
// begins with the file's name. The rule lives here, below the box, so that
// the readers of the files can word their refusals by it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

// The characters of one line of the message box.
constexpr std::size_t MESSAGE_LINE = 24;

// The lines the box shows for this text: every 24 characters, and a last,
// shorter (or empty) one, exactly as it draws them.
std::vector<std::string_view> message_lines(std::string_view text);

// The words of the text (split at blanks) laid out for the box: where the
// next word would not fit on the line with a blank after it, the line is
// filled with blanks and the word starts the next one, so that every line
// but the last ends in a blank and none starts with one. A word longer than
// a line (no word of the game's is) is cut where the line ends.
std::string boxed_message(std::string_view text);

// "NAME: PROBLEM" laid out for the box, with the file's own name (without
// its folders, in capitals as every word of the game, cut to fit a line).
std::string file_message(std::string_view file, std::string_view problem);

}  // namespace vorpel
