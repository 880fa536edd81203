// Plays committed inputs through a fuzz target without libFuzzer, so that the
// tests of every build replay the corpora and the regression cases:
//   fuzz_<target> [--max-seconds N] FOLDER_OR_FILE...
// Every regular file of each folder is one input, in name order. A folder that
// does not exist is passed over (a target may have no regression case yet),
// but a run that finds no input at all fails: it would prove nothing. An input
// that throws, or that takes longer than N seconds (10 by default), fails the
// run naming the input; a crash or a sanitizer report ends it on the spot,
// after the name of the input has been printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs_of(const fs::path& where) {
    std::vector<fs::path> inputs;
    std::error_code ec;
    if (fs::is_regular_file(where, ec)) return {where};
    if (!fs::is_directory(where, ec)) return {};
    for (const auto& entry : fs::directory_iterator(where))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<uint8_t> bytes_of_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    double max_seconds = 10.0;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--max-seconds" && i + 1 < argc) {
            max_seconds = std::atof(argv[++i]);
            continue;
        }
        const std::vector<fs::path> found = inputs_of(arg);
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no input found: give the folders of a corpus\n");
        return 2;
    }
    int failed = 0;
    for (const fs::path& input : inputs) {
        std::printf("%s\n", input.string().c_str());
        std::fflush(stdout);  // named before it runs, in case it crashes
        const std::vector<uint8_t> bytes = bytes_of_file(input);
        const auto start = std::chrono::steady_clock::now();
        try {
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: unexpected exception: %s\n", input.string().c_str(), e.what());
            ++failed;
            continue;
        } catch (...) {
            std::fprintf(stderr, "%s: unexpected exception of an unknown type\n", input.string().c_str());
            ++failed;
            continue;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() > max_seconds) {
            std::fprintf(stderr, "%s: took %.1f s, more than %.1f s\n", input.string().c_str(), took.count(),
                         max_seconds);
            ++failed;
        }
    }
    std::printf("%zu inputs replayed, %d failed\n", inputs.size(), failed);
    return failed == 0 ? 0 : 1;
}
