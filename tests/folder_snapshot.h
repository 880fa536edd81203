#pragma once
// What a folder holds, to compare before and after a program met it: each
// entry's kind and mode, and a regular file's bytes or where a link points.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "file_bytes.h"

namespace vorpel::testing {

inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::string what;
        if (S_ISLNK(st.st_mode)) {
            what = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (S_ISDIR(st.st_mode)) {
            what = "folder";
        } else if (S_ISFIFO(st.st_mode)) {
            what = "pipe";
        } else {
            what = "file " + file_bytes(entry.path());
        }
        entries[entry.path().filename().string()] = what + " mode " + std::to_string(st.st_mode & 07777);
    }
    return entries;
}

}  // namespace vorpel::testing
