#pragma once
// Runs the headless runner in a scratch folder of its own, with the files a
// test puts there, and reads back what it wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_program.h"
#include "runner/headless/png_image.h"
#include "scratch_folder.h"

namespace vorpel::testing {

class RunnerDir : public ScratchFolder {
public:
    explicit RunnerDir(const std::string& name) : ScratchFolder("run_" + name) {}

    // A dump the runner wrote; a file that is no JSON fails the test.
    nlohmann::json read_json(const std::string& leaf) const {
        try {
            return nlohmann::json::parse(read(leaf));
        } catch (const nlohmann::json::exception& e) {
            ADD_FAILURE() << leaf << ": " << e.what();
            return nlohmann::json::object();
        }
    }

    // Runs the runner here with this script; returns its exit status. What
    // it wrote to stdout and stderr is kept until the next run.
    int run(const std::string& script, const std::vector<std::string>& args = {"--seed", "1"}) {
        write("script.txt", script);
        Command command{VORPEL_RUNNER, args, path()};
        command.args.insert(command.args.end(), {"--script", "script.txt"});
        last_ = run_program(command);
        return last_.status;
    }
    const std::string& out() const { return last_.out; }
    const std::string& err() const { return last_.err; }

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
    Ran last_;
};

}  // namespace vorpel::testing
