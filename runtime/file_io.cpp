#include "runtime/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vorpel {

namespace fs = std::filesystem;

namespace {

bool fail(FileFailure& failure, const std::string& path, const char* what, int err, bool after_open = false) {
    failure = FileFailure{path, what, err, after_open};
    return false;
}

// An open file descriptor, closed on the way out.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    // Closes now, so that a failure to close can be reported.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The new copy on its way to the disk. Until it is renamed over the old file,
// leaving by any road removes it.
class PendingCopy {
public:
    explicit PendingCopy(std::string path) : path_(std::move(path)) {}
    ~PendingCopy() {
        if (created_ && !renamed_) ::unlink(path_.c_str());
    }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;
    const std::string& path() const { return path_; }
    void created() { created_ = true; }
    void renamed() { renamed_ = true; }

private:
    std::string path_;
    bool created_ = false;
    bool renamed_ = false;
};

bool write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void flush_folder_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FileFailure::message() const {
    return what + " " + path + ": " + (err == EISDIR ? "it is a folder" : std::strerror(err));
}

bool read_whole_file(const std::string& path, std::string& bytes, FileFailure& failure) {
    bytes.clear();
    // A pipe with no writer must not hold the open up: open without waiting,
    // then read as usual.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0) return fail(failure, path, "cannot open", errno);
    ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return fail(failure, path, "cannot open", errno);
    // A folder opens for reading, but it is not a file.
    if (S_ISDIR(st.st_mode)) return fail(failure, path, "cannot open", EISDIR);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            bytes.clear();
            return fail(failure, path, "cannot read", err, true);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

bool read_whole_file(const std::string& path, std::vector<unsigned char>& bytes, FileFailure& failure) {
    std::string text;
    const bool read = read_whole_file(path, text, failure);
    bytes.assign(text.begin(), text.end());
    return read;
}

bool replace_file_atomically(const std::string& path, std::string_view bytes, FileFailure& failure) {
    std::string target = path;
    std::error_code ec;
    const fs::path real = fs::canonical(target, ec);
    if (!ec) target = real.string();

    // Renaming over a write-protected file would go through; writing to it
    // must not.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return fail(failure, path, "cannot replace the write-protected", errno);

    PendingCopy copy(target + ".tmp");
    OpenFile file(::open(copy.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.fd() < 0) return fail(failure, path, "cannot create the new copy of", errno);
    copy.created();
    // The old file's permissions carry over; a new file gets the usual ones.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(file.fd(), st.st_mode & 07777);
    if (!write_all(file.fd(), bytes)) return fail(failure, path, "cannot write the new copy of", errno);
    if (::fsync(file.fd()) != 0) return fail(failure, path, "cannot flush the new copy of", errno);
    if (!file.close()) return fail(failure, path, "cannot close the new copy of", errno);
    if (::rename(copy.path().c_str(), target.c_str()) != 0) return fail(failure, path, "cannot replace", errno);
    copy.renamed();
    flush_folder_of(target);
    return true;
}

bool replace_file_atomically(const std::string& path, const std::vector<unsigned char>& bytes, FileFailure& failure) {
    return replace_file_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   failure);
}

std::string trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace vorpel
