#pragma once
// The whole content of a file for a test to look at, through the game's own
// whole-file read; "" when it cannot be read.

#include <filesystem>
#include <string>

#include "runtime/file_io.h"

namespace vorpel::testing {

inline std::string file_bytes(const std::filesystem::path& path) {
    std::string bytes;
    FileFailure failure;
    if (!read_whole_file(path.string(), bytes, failure)) return "";
    return bytes;
}

}  // namespace vorpel::testing
