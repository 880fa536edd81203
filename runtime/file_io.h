#pragma once
// The general file services of the game and of its tools: reading a whole
// file, replacing a file in one step, and trimming a line of text. They take
// plain paths (no case-blind lookup) and report a failure with its cause, so
// the game can turn it into one of its numbered file errors (runtime/files.h)
// and a tool can print a message that names the file and the reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

// The most any file of the game or of its tools may hold. A level file of 12
// levels is about 40 KB and the sheet about 30 KB: a file larger than this is
// no file of ours, and reading it whole could fill the memory (a link to an
// endless device is refused before that, as no regular file).
constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} << 20;

enum class FileProblem {
    system,       // the operating system refused; `err` says why
    folder,       // a folder stands where a file was asked for
    not_regular,  // a named pipe, a device or a socket: nothing to read whole or replace
    too_large,    // more than MAX_FILE_BYTES
};

struct FileFailure {
    std::string path;         // the file as it was asked for
    std::string what;         // what could not be done: "cannot open", ...
    int err = 0;              // the errno of the cause; EISDIR for a folder, 0 for the other problems
    bool after_open = false;  // the file was opened but could not be read through
    FileProblem problem = FileProblem::system;
    unsigned file_type = 0;   // for not_regular: the S_IFMT bits of the file found
    std::uintmax_t size = 0;  // for too_large: the size found (at least)

    // "it is a folder", "it is not a regular file (a named pipe)", ...
    std::string reason() const;
    // "cannot open levels/x.txt: No such file or directory",
    // "cannot open levels: it is a folder"
    std::string message() const;
};

// The whole content of the file. A missing file, a folder, anything that is
// not a regular file (opened without waiting, so a pipe with no writer cannot
// hold the program up), a file larger than MAX_FILE_BYTES or a failed read
// gives false and says why in `failure`; `bytes` is then left empty.
bool read_whole_file(const std::string& path, std::string& bytes, FileFailure& failure);
bool read_whole_file(const std::string& path, std::vector<unsigned char>& bytes, FileFailure& failure);

// Writes every byte to the open file descriptor, going on after a write that
// a signal cut short; false with errno set when a write fails.
bool write_all(int fd, std::string_view bytes);

// Replaces the file with these bytes so that it is never seen half written:
// they go to a new copy in the same folder, under a name of its own that no
// other file has ("<name>.tmp-<pid>-<random>", created exclusively and never
// through a link), are flushed to the disk and renamed over it, and the folder
// is flushed so the rename lasts. Copies that earlier writers of the same file
// left behind when they were killed are removed first: those whose process no
// longer runs, and any older than STALE_COPY_SECONDS. Through a link the file
// it points to is replaced; an existing file keeps its permissions, a
// write-protected one is refused, and so is anything that is not a regular
// file. On any failure the old file stays as it was and no copy is left behind.
bool replace_file_atomically(const std::string& path, std::string_view bytes, FileFailure& failure);
bool replace_file_atomically(const std::string& path, const std::vector<unsigned char>& bytes, FileFailure& failure);

// A new copy this old has outlived any write, whatever its process.
constexpr int STALE_COPY_SECONDS = 60;

// True when `entry` is the name of a new copy that replace_file_atomically
// makes for the file `leaf` of the same folder; `pid` is its writer's.
bool is_copy_name(std::string_view entry, std::string_view leaf, long& pid);

// The text without the blanks, tabs, CR and LF around it.
std::string trim(std::string_view text);

// The lines of a text, without their ends. CR LF, a lone LF and a lone CR
// each end a line, as in the game's own files; a last line needs no end.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace vorpel
