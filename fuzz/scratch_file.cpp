#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "fuzz_target.h"

namespace vorpel::fuzz {

namespace fs = std::filesystem;

ScratchFile::ScratchFile(const std::string& leaf)
    : dir_(fs::temp_directory_path() / ("vorpel_fuzz_" + std::to_string(::getpid()))), file_(dir_ / leaf) {
    fs::create_directories(dir_);
}

ScratchFile::~ScratchFile() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void ScratchFile::write(const uint8_t* data, std::size_t size) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A scratch file that cannot be written would make every input look
    // like an empty one: that is a fault of the machine, not of the reader.
    if (!out.flush()) throw std::runtime_error("cannot write " + file_.string());
}

}  // namespace vorpel::fuzz
