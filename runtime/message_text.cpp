#include "runtime/message_text.h"

namespace vorpel {

std::vector<std::string_view> message_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from <= text.size(); from += MESSAGE_LINE)
        lines.push_back(text.substr(from, MESSAGE_LINE));
    return lines;
}

std::string boxed_message(std::string_view text) {
    std::string laid;
    std::size_t column = 0;  // characters on the current line
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::size_t length = end - at;
        const std::size_t next = text.find_first_not_of(' ', end);
        // A word followed by another keeps the last column for the blank
        // between them, so that the text reads the same on one line.
        const std::size_t room = next == std::string_view::npos ? MESSAGE_LINE : MESSAGE_LINE - 1;
        if (column > 0 && column + 1 + length > room) {
            laid.append(MESSAGE_LINE - column, ' ');
            column = 0;
        } else if (column > 0) {
            laid += ' ';
            ++column;
        }
        laid.append(text.substr(at, length));
        column = (column + length) % MESSAGE_LINE;
        at = next;
    }
    return laid;
}

std::string file_message(std::string_view file, std::string_view problem) {
    const std::size_t slash = file.find_last_of('/');
    std::string name(slash == std::string_view::npos ? file : file.substr(slash + 1));
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name.size() > MESSAGE_LINE - 2) name.resize(MESSAGE_LINE - 2);  // "NAME:" and a blank fill a line
    return boxed_message(name + ": " + std::string(problem));
}

}  // namespace vorpel
