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
    GameError(int number, const std::string& detail);
    int number() const { return number_; }
    // What went wrong in plain words, for terminal messages and test failures.
    const std::string& detail() const { return detail_; }

private:
    int number_;
    std::string detail_;
};

[[noreturn]] void raise_error(int number, const std::string& detail = {});

// The program ends with this status: thrown by the exit screen, by a closed
// window, or by the end of a runner script. It unwinds everything on its way
// to main(), so every destructor runs.
struct ProgramExit {
    int status = 0;
};

// The classic short name of an error number ("file not found").
const char* error_name(int number);

}  // namespace vorpel
