#pragma once
// Opening the game's files by plain name in the current directory, with the
// operating system's failures mapped to the game's file errors:
//   53 the file is missing, 76 a directory on its path is missing,
//   64 the system rejects the name, 75 it exists but cannot be opened so
//   (a folder, a named pipe, a device or a socket, or a file larger than
//   MAX_FILE_BYTES), 57 it was opened but could not be read through,
//   61 the disk (or the player's quota, or the size a file may have) is
//   full, 67 the process or the system has too many files open.
// Names typed by the player come upper-cased while Linux names are
// case-sensitive, so a name is also found whatever the case of its letters
// on disk; an exact match always wins.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/game_error.h"

namespace vorpel {

// The name to open: the name itself when it exists (or when nothing matches),
// otherwise the one entry of its directory that matches it case-blind.
std::string resolve_file_name(const std::string& name);

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum class FileMode { read, write, append };

// Opens the file or raises the matching file error (53, 64, 75, 76). The
// open never waits (a named pipe with nobody at its other end), and anything
// but a regular file is refused with 75.
FileHandle open_game_file(const std::string& name, FileMode mode);

// Reads a whole file as bytes, raising the file errors as above.
std::vector<unsigned char> read_game_file(const std::string& name);

// The game error number for an errno value of a failed open of `name`.
ErrorNumber file_error_number(int err, const std::string& name);

// Raises the file error for a failure of the file services on the file the
// game calls `name`. A file too large is refused with 75 and its own message,
// "DEFAULT.PCX: ERROR 75: TOO LARGE"; see docs/choices.md.
[[noreturn]] void raise_file_failure(const FileFailure& failure, const std::string& name);

}  // namespace vorpel
