#include "runtime/game_error.h"

namespace vorpel {

namespace {
std::string describe(int number, const std::string& detail) {
    std::string text = "error " + std::to_string(number) + " (" + error_name(number) + ")";
    if (!detail.empty()) text += ": " + detail;
    return text;
}
}  // namespace

GameError::GameError(int number, const std::string& detail, const std::string& rejection)
    : std::runtime_error(describe(number, detail)), number_(number), detail_(detail), rejection_(rejection) {}

void raise_error(int number, const std::string& detail) { throw GameError(number, detail); }

void reject_file(int number, const std::string& message, const std::string& detail) {
    throw GameError(number, detail, message);
}

const char* error_name(int number) {
    switch (number) {
        case 5: return "illegal function call";
        case 6: return "overflow";
        case 7: return "out of memory";
        case 9: return "subscript out of range";
        case 11: return "division by zero";
        case 13: return "type mismatch";
        case 14: return "out of string space";
        case 52: return "bad file name or number";
        case 53: return "file not found";
        case 54: return "bad file mode";
        case 55: return "file already open";
        case 57: return "device I/O error";
        case 61: return "disk full";
        case 62: return "input past end of file";
        case 64: return "bad file name";
        case 67: return "too many files";
        case 68: return "device unavailable";
        case 70: return "permission denied";
        case 71: return "disk not ready";
        case 72: return "disk-media error";
        case 75: return "path/file access error";
        case 76: return "path not found";
        default: return "unprintable error";
    }
}

}  // namespace vorpel
