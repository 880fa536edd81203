#pragma once
// Run-time failures of the game. Every failure carries one of the classic
// error numbers and travels by exception to the single error recovery of the
// main flow; nothing handles its own.

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace vorpel {

// The classic error numbers, named after their messages (error_name). The
// number itself is what the player sees, in the message box and on the
// terminal.
enum class ErrorNumber : int {
    illegal_function_call = 5,
    overflow = 6,
    out_of_memory = 7,
    subscript_out_of_range = 9,
    division_by_zero = 11,
    type_mismatch = 13,
    out_of_string_space = 14,
    bad_file_name_or_number = 52,
    file_not_found = 53,
    bad_file_mode = 54,
    file_already_open = 55,
    device_io_error = 57,
    disk_full = 61,
    input_past_end_of_file = 62,
    bad_file_name = 64,
    too_many_files = 67,
    device_unavailable = 68,
    permission_denied = 70,
    disk_not_ready = 71,
    disk_media_error = 72,
    path_file_access_error = 75,
    path_not_found = 76,
};

// The number as the player reads it.
constexpr int error_code(ErrorNumber number) { return static_cast<int>(number); }

// The errors of a file the player named or put beside the game: missing,
// unreadable, a folder, a bad name; and those of any write: a full disk,
// too many files open. After one the game goes back to the menu; after any
// other error it ends.
bool is_file_error(ErrorNumber number);

class GameError : public std::runtime_error {
public:
    GameError(ErrorNumber number, const std::string& detail, const std::string& rejection = {});
    ErrorNumber number() const { return number_; }
    // What went wrong in plain words, for terminal messages and test failures.
    const std::string& detail() const { return detail_; }
    // For a data file the game refuses (a broken level file or recording):
    // the short message shown to the player before the menu comes back.
    // Empty for every other failure.
    const std::string& rejection() const { return rejection_; }

private:
    ErrorNumber number_;
    std::string detail_;
    std::string rejection_;
};

[[noreturn]] void raise_error(ErrorNumber number, const std::string& detail = {});

// Refuses a data file: the player sees `message` (in capitals, worded for
// the message box's lines: file_message in runtime/message_text.h) and the
// game goes back to the menu.
[[noreturn]] void reject_file(ErrorNumber number, const std::string& message, const std::string& detail);

// The program ends with this status: thrown by the exit screen, by a closed
// window, or by the end of a runner script. It unwinds everything on its way
// to main(), so every destructor runs.
struct ProgramExit {
    int status = 0;
};

// The classic short name of an error number ("file not found").
const char* error_name(ErrorNumber number);

// Writes "53 (file not found)", for terminal messages and test failures.
std::ostream& operator<<(std::ostream& out, ErrorNumber number);

}  // namespace vorpel
