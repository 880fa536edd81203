#include "text/records_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/files.h"
#include "runtime/game_error.h"
#include "runtime/value_reader.h"

namespace vorpel {

namespace fs = std::filesystem;

namespace {

// One line of the file as a record; false when it holds none.
bool read_record(const std::string& line, const std::string& file_name, Record& record) {
    ValueReader reader(line, file_name);
    if (reader.at_end()) return false;
    long value = 0;
    if (!parse_whole_number(reader.read_number_token(), value) || value < -32768 || value > 32767) return false;
    record.score = static_cast<int>(value);
    record.name = reader.at_end() ? std::string() : reader.read_text();
    return true;
}

// The quote ends a text, CR and LF end the line, the reader drops zero bytes,
// and a line left with nothing but ^Z reads as empty. All show glyph 50, as
// "!" does.
bool kept_as_stand_in(char c) { return c == '"' || c == '\r' || c == '\n' || c == '\0' || c == '\x1a'; }

std::string stored_name(const std::string& name) {
    std::string stored = name;
    std::replace_if(stored.begin(), stored.end(), kept_as_stand_in, '!');
    // Unquoted, a comma would end the name and leading blanks would be skipped.
    const bool quote =
        stored.find(',') != std::string::npos || (!stored.empty() && (stored[0] == ' ' || stored[0] == '\t'));
    return quote ? '"' + stored + '"' : stored;
}

[[noreturn]] void raise_file_error(int err, const std::string& path, const std::string& file_name, const char* doing) {
    raise_error(file_error_number(err, path), "\"" + file_name + "\": " + doing + ": " + std::strerror(err));
}

// The new content on its way to the disk. Until it is renamed over the old
// file, leaving by any road (a failure, an abandoned game) removes it.
class PendingFile {
public:
    PendingFile(std::string path, std::string file_name) : path_(std::move(path)), file_name_(std::move(file_name)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) raise_file_error(errno, path_, file_name_, "cannot create the new copy");
    }
    ~PendingFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The old file's permissions carry over; a fresh file gets the usual ones.
    void keep_mode_of(const std::string& target) {
        struct stat st {};
        if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);
    }

    void write_all(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                raise_file_error(errno, path_, file_name_, "cannot write");
            }
            done += static_cast<std::size_t>(n);
        }
    }

    void rename_over(const std::string& target) {
        if (::fsync(fd_) != 0) raise_file_error(errno, path_, file_name_, "cannot flush");
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) raise_file_error(errno, path_, file_name_, "cannot close");
        if (::rename(path_.c_str(), target.c_str()) != 0) raise_file_error(errno, target, file_name_, "cannot replace");
        renamed_ = true;
    }

private:
    std::string path_;
    std::string file_name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The rename itself reaches the disk only with its directory.
void flush_directory_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::vector<Record> read_records(const std::string& file_name) {
    const std::vector<unsigned char> bytes = read_game_file(file_name);
    std::vector<Record> records;
    std::size_t pos = 0;
    while (pos < bytes.size() && records.size() < 5) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end));
        // A line ends at CR LF, a lone CR or a lone LF.
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        Record record;
        if (read_record(line, file_name, record)) records.push_back(record);
    }
    return records;
}

std::string record_line(Int16 score, const std::string& name) {
    const int v = score;
    std::string line = (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
    if (line.size() < 14) line.append(14 - line.size(), ' ');  // the name starts in column 15
    return line + stored_name(name) + "\r\n";
}

void replace_file(const std::string& file_name, const std::string& bytes) {
    std::string target = resolve_file_name(file_name);
    // Through a link, the file it points to is the one replaced.
    std::error_code ec;
    const fs::path real = fs::canonical(target, ec);
    if (!ec) target = real.string();

    // Renaming over a write-protected file would go through; writing to it
    // must not.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        raise_file_error(errno, target, file_name, "write-protected");

    PendingFile pending(target + ".tmp", file_name);
    pending.keep_mode_of(target);
    pending.write_all(bytes);
    pending.rename_over(target);
    flush_directory_of(target);
}

}  // namespace vorpel
