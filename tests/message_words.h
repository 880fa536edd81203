#pragma once
// A message box's text as words: the game's own messages fill out a line
// with blanks so that no word is cut at the box's line breaks
// (runtime/message_text.h); the tests read them with each run of blanks as
// one, and without the blanks around them.

#include <string>
#include <string_view>

namespace vorpel::testing {

inline std::string message_words(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += c;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

}  // namespace vorpel::testing
