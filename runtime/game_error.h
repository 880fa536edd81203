#pragma once
// Run-time failures of the game. Every failure carries one of the classic
// error numbers (5 illegal function call, 6 overflow, 9 subscript out of range,
// 53 file not found, 62 input past end of file, ...) and travels by exception
// to the single error recovery of the main flow; nothing handles its own.

#include <stdexcept>
#include <string>

namespace vorpel {

class GameError : public std::runtime_error {
public:
    GameError(int number, const std::string& detail, const std::string& rejection = {});
    int number() const { return number_; }
    // What went wrong in plain words, for terminal messages and test failures.
    const std::string& detail() const { return detail_; }
    // For a data file the game refuses (a broken level file or recording):
    // the short message shown to the player before the menu comes back.
    // Empty for every other failure.
    const std::string& rejection() const { return rejection_; }

private:
    int number_;
    std::string detail_;
    std::string rejection_;
};

[[noreturn]] void raise_error(int number, const std::string& detail = {});

// Refuses a data file: the player sees `message` (at most 32 characters, in
// capitals) and the game goes back to the menu.
[[noreturn]] void reject_file(int number, const std::string& message, const std::string& detail);

// The program ends with this status: thrown by the exit screen, by a closed
// window, or by the end of a runner script. It unwinds everything on its way
// to main(), so every destructor runs.
struct ProgramExit {
    int status = 0;
};

// The classic short name of an error number ("file not found").
const char* error_name(int number);

}  // namespace vorpel
