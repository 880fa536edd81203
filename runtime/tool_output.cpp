/*
 * Escapes and shortens outside text for messages, and answers the help and version options every
 * tool shares. printable first calls shortened, so the cut and its "... (N bytes)" tail come
 * before any escaping, and N counts the raw bytes. It then walks the cut text byte by byte and
 * lets shown_character_length pass well-formed UTF-8 whole. answer_help_or_version writes its text
 * and then checks the write through flush_standard_output.
 */
#include "runtime/tool_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vorpel {

namespace {

// The length of the well-formed UTF-8 sequence at `at` of a character that
// shows (U+00A0 and above), or 0: stray continuation bytes, overlong forms,
// surrogates, code points past U+10FFFF and the C1 controls are no such thing.
std::size_t shown_character_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    // The lead byte sets the length: 0xC2..0xDF two bytes, 0xE0..0xEF three, 0xF0..0xF4 four.
    // Every byte below 0xC2, ASCII and continuation bytes included, gives 0, as do 0xC0 and 0xC1
    // (only overlong forms) and bytes above 0xF4 (past U+10FFFF).
    const std::size_t n = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    // The mask keeps the lead byte's payload bits: for n = 3 it is 0x7F >> 3 = 0x0F, the low four
    // bits of 1110xxxx.
    unsigned long code = lead & (0x7Fu >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // The smallest code point each length may carry. For two bytes it is 0xA0 rather than 0x80, so
    // the C1 controls U+0080..U+009F are refused along with the overlong forms.
    const unsigned long least = n == 2 ? 0xA0 : n == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string printable(std::string_view whole, std::size_t most) {
    static const char digits[] = "0123456789abcdef";
    const std::string cut = shortened(whole, most);
    const std::string_view text = cut;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            shown += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? shown_character_length(text, i) : 0) {
            shown.append(text.substr(i, n));
            i += n;
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 15u];
            ++i;
        }
    }
    return shown;
}

bool flush_standard_output(std::string& error) {
    // errno is cleared first, so a failure that sets none is told apart and reported as "write
    // error".
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    error = std::string("cannot write the standard output: ") + (errno != 0 ? std::strerror(errno) : "write error");
    return false;
}

// The build gives this file the version of project() in CMakeLists.txt.
std::string_view game_version() { return VORPEL_VERSION; }

std::optional<int> answer_help_or_version(const std::vector<std::string>& args, std::string_view program,
                                          std::string_view help) {
    bool version = false;
    bool asked = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") asked = true;
        if (arg == "--version") version = true;
    }
    if (!asked && !version) return std::nullopt;
    const std::string text =
        asked ? std::string(help) : std::string(program) + " " + std::string(game_version()) + "\n";
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    std::string error;
    // Both the count fwrite returns and the flush must hold. A short write with a clean flush
    // still returns 1.
    if (flush_standard_output(error) && written == text.size()) return 0;
    if (error.empty()) error = "cannot write the standard output";
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.c_str());
    return 1;
}

}  // namespace vorpel
