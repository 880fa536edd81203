#pragma once
// Runs the headless runner in a fresh directory of its own, with the files a
// test puts there, and reads back what it wrote.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "display/headless/png_image.h"
#include "runtime/file_io.h"

namespace vorpel::testing {

class RunnerDir {
public:
    explicit RunnerDir(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() / ("vorpel_run_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~RunnerDir() { std::filesystem::remove_all(dir_); }
    RunnerDir(const RunnerDir&) = delete;
    RunnerDir& operator=(const RunnerDir&) = delete;

    std::filesystem::path path(const std::string& leaf) const { return dir_ / leaf; }
    void write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(dir_ / leaf, std::ios::binary) << bytes;
    }
    // The file's bytes; empty when it cannot be read.
    std::string read(const std::string& leaf) const {
        std::string bytes;
        FileFailure failure;
        read_whole_file((dir_ / leaf).string(), bytes, failure);
        return bytes;
    }
    // A dump the runner wrote; a file that is no JSON fails the test.
    nlohmann::json read_json(const std::string& leaf) const {
        try {
            return nlohmann::json::parse(read(leaf));
        } catch (const nlohmann::json::exception& e) {
            ADD_FAILURE() << leaf << ": " << e.what();
            return nlohmann::json::object();
        }
    }
    bool exists(const std::string& leaf) const { return std::filesystem::exists(dir_ / leaf); }
    // Copies one of the game's data files into the directory.
    void copy_data(const std::string& leaf) const {
        std::filesystem::copy_file(std::filesystem::path(VORPEL_SOURCE_DIR) / "data" / leaf, dir_ / leaf,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Runs the runner here with this script; returns its exit status.
    int run(const std::string& script, const std::string& extra_args = "--seed 1") {
        write("script.txt", script);
        const std::string command = "cd '" + dir_.string() + "' && '" + VORPEL_RUNNER + "' " + extra_args +
                                    " --script script.txt > stdout.txt 2> stderr.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The colour (0xRRGGBB) of a pixel of a screenshot.
    uint32_t shot_pixel(const std::string& leaf, int x, int y) const {
        int w = 0, h = 0;
        std::vector<uint32_t> rgb;
        std::string error;
        if (!read_png(path(leaf).string(), w, h, rgb, error)) {
            ADD_FAILURE() << error;
            return 0xDEAD;
        }
        return rgb[static_cast<std::size_t>(y * w + x)];
    }

private:
    std::filesystem::path dir_;
};

}  // namespace vorpel::testing
