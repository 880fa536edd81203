/*
 * Builds the thrown GameError and the names of the error numbers. describe composes the what()
 * text once, at construction, so a caught exception already reads "error 53 (file not found):
 * detail". raise_error and reject_file differ only in whether a player message is carried as the
 * rejection. is_file_error sorts the numbers into those after which the game goes back to the menu
 * and those that end it.
 */
#include "runtime/game_error.h"

#include <ostream>

namespace vorpel {

namespace {
// An empty detail gives "error 53 (file not found)" with no trailing colon.
std::string describe(ErrorNumber number, const std::string& detail) {
    std::string text = "error " + std::to_string(error_code(number)) + " (" + error_name(number) + ")";
    if (!detail.empty()) text += ": " + detail;
    return text;
}
}  // namespace

// The detail and the rejection are kept apart from what(), so a caller can show either one without
// parsing the text.
GameError::GameError(ErrorNumber number, const std::string& detail, const std::string& rejection)
    : std::runtime_error(describe(number, detail)), number_(number), detail_(detail), rejection_(rejection) {}

// The rejection is left empty, which marks an ordinary failure rather than a refused data file.
void raise_error(ErrorNumber number, const std::string& detail) { throw GameError(number, detail); }

// The argument order differs from the constructor's: the message becomes the rejection and the
// detail stays the detail.
void reject_file(ErrorNumber number, const std::string& message, const std::string& detail) {
    throw GameError(number, detail, message);
}

const char* error_name(ErrorNumber number) {
    switch (number) {
        case ErrorNumber::illegal_function_call: return "illegal function call";
        case ErrorNumber::overflow: return "overflow";
        case ErrorNumber::out_of_memory: return "out of memory";
        case ErrorNumber::subscript_out_of_range: return "subscript out of range";
        case ErrorNumber::division_by_zero: return "division by zero";
        case ErrorNumber::type_mismatch: return "type mismatch";
        case ErrorNumber::out_of_string_space: return "out of string space";
        case ErrorNumber::bad_file_name_or_number: return "bad file name or number";
        case ErrorNumber::file_not_found: return "file not found";
        case ErrorNumber::bad_file_mode: return "bad file mode";
        case ErrorNumber::file_already_open: return "file already open";
        case ErrorNumber::device_io_error: return "device I/O error";
        case ErrorNumber::disk_full: return "disk full";
        case ErrorNumber::input_past_end_of_file: return "input past end of file";
        case ErrorNumber::bad_file_name: return "bad file name";
        case ErrorNumber::too_many_files: return "too many files";
        case ErrorNumber::device_unavailable: return "device unavailable";
        case ErrorNumber::permission_denied: return "permission denied";
        case ErrorNumber::disk_not_ready: return "disk not ready";
        case ErrorNumber::disk_media_error: return "disk-media error";
        case ErrorNumber::path_file_access_error: return "path/file access error";
        case ErrorNumber::path_not_found: return "path not found";
    }
    // Reached only for a value cast from an int outside the enum, such as
    // static_cast<ErrorNumber>(99).
    return "unprintable error";
}

// ErrorNumber::disk_full, for example, prints "61 (disk full)".
std::ostream& operator<<(std::ostream& out, ErrorNumber number) {
    return out << error_code(number) << " (" << error_name(number) << ")";
}

bool is_file_error(ErrorNumber number) {
    // A file that opens but cannot be read through (57) is as much the
    // player's file as a missing one, and a write that finds the disk full
    // (61) or too many files open (67) costs the write, not the game: see
    // docs/choices.md.
    switch (number) {
        // Any number not listed here, such as 62 or 70, gives false.
        case ErrorNumber::file_not_found:
        case ErrorNumber::device_io_error:
        case ErrorNumber::disk_full:
        case ErrorNumber::too_many_files:
        case ErrorNumber::bad_file_name:
        case ErrorNumber::path_file_access_error:
        case ErrorNumber::path_not_found: return true;
        default: return false;
    }
}

}  // namespace vorpel
