#pragma once
// What every fuzz target of this folder shares. A target is one function,
// LLVMFuzzerTestOneInput, that hands any bytes to one reader of the game or
// its tools. The reader must either take the bytes or refuse them with its
// own error; the target catches exactly those errors, so anything else (a
// crash, a sanitizer report, another exception, a hang) surfaces as a fault.
// The same function is built two ways: with libFuzzer to search for inputs,
// and with replay_main.cpp to play the committed inputs in the tests.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace vorpel::fuzz {

inline std::string bytes_of(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A file for readers that only take a name: a folder of this process's own
// under the temporary directory, so that parallel runs never share it, and
// removed when the process ends.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& leaf);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's content with these bytes.
    void write(const uint8_t* data, std::size_t size) const;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path file_;
};

}  // namespace vorpel::fuzz
