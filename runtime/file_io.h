#pragma once
// The general file services of the game and of its tools: reading a whole
// file, replacing a file in one step, and trimming a line of text. They take
// plain paths (no case-blind lookup) and report a failure with its errno, so
// the game can turn it into one of its numbered file errors (runtime/files.h)
// and a tool can print a message that names the file and the reason.

#include <string>
#include <string_view>
#include <vector>

namespace vorpel {

struct FileFailure {
    std::string path;         // the file as it was asked for
    std::string what;         // what could not be done: "cannot open", ...
    int err = 0;              // the errno of the cause; EISDIR for a folder
    bool after_open = false;  // the file was opened but could not be read through

    // "cannot open levels/x.txt: No such file or directory",
    // "cannot open levels: it is a folder"
    std::string message() const;
};

// The whole content of the file. A missing file, a folder or a failed read
// gives false and says why in `failure`; `bytes` is then left empty.
bool read_whole_file(const std::string& path, std::string& bytes, FileFailure& failure);
bool read_whole_file(const std::string& path, std::vector<unsigned char>& bytes, FileFailure& failure);

// Replaces the file with these bytes so that it is never seen half written:
// they go to a new copy beside it (its name with ".tmp" added), are flushed to
// the disk and renamed over it, and the folder is flushed so the rename lasts.
// Through a link the file it points to is replaced; an existing file keeps its
// permissions, and a write-protected one is refused. On any failure the old
// file stays as it was and no copy is left behind.
bool replace_file_atomically(const std::string& path, std::string_view bytes, FileFailure& failure);
bool replace_file_atomically(const std::string& path, const std::vector<unsigned char>& bytes, FileFailure& failure);

// The text without the blanks, tabs, CR and LF around it.
std::string trim(std::string_view text);

}  // namespace vorpel
