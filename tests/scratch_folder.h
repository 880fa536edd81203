#pragma once
// A fresh, empty folder of a test's own under the temporary directory, gone
// again when the test is done. mkdtemp gives it a name no folder has, so
// tests run in parallel, or one after another in one process, never share a
// folder or see what an earlier one left.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "file_bytes.h"

namespace vorpel::testing {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("vorpel_" + name + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        dir_ = pattern;
    }
    // The same, holding copies of these of the game's data files.
    ScratchFolder(const std::string& name, const std::vector<std::string>& data_files) : ScratchFolder(name) {
        for (const std::string& leaf : data_files) copy_data(leaf);
    }
    ~ScratchFolder() {
        give_back_rights(dir_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path path(const std::string& leaf) const { return dir_ / leaf; }
    std::filesystem::path operator/(const std::string& leaf) const { return dir_ / leaf; }

    // Puts these bytes in the file, replacing what it held.
    void write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }
    // The file's bytes; "" when it cannot be read.
    std::string read(const std::string& leaf) const { return file_bytes(dir_ / leaf); }
    bool exists(const std::string& leaf) const { return std::filesystem::exists(dir_ / leaf); }
    // Removes everything the folder holds, for the next case of a table.
    void clear() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) entries.push_back(entry.path());
        for (const auto& entry : entries) std::filesystem::remove_all(entry);
    }
    // Copies one of the game's data files in.
    void copy_data(const std::string& leaf) const {
        std::filesystem::copy_file(std::filesystem::path(VORPEL_SOURCE_DIR) / "data" / leaf, dir_ / leaf,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    // A test may have taken away the rights to a folder inside, to see a
    // read or a write fail: give them back on the way down, or the folder
    // would stay behind.
    static void give_back_rights(const std::filesystem::path& dir) {
        std::error_code ignored;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        for (auto at = std::filesystem::directory_iterator(dir, ignored); at != std::filesystem::directory_iterator();
             at.increment(ignored))
            if (at->is_directory(ignored) && !at->is_symlink(ignored)) give_back_rights(at->path());
    }

    std::filesystem::path dir_;
};

}  // namespace vorpel::testing
