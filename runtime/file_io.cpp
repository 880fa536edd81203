#include "runtime/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace vorpel {

namespace fs = std::filesystem;

namespace {

bool fail(FileFailure& failure, const std::string& path, const char* what, int err, bool after_open = false) {
    failure = FileFailure{path, what, err, after_open};
    return false;
}

// A folder, a pipe, a device or a socket where a file was asked for; true
// for a regular file.
bool regular_or_fail(const struct stat& st, FileFailure& failure, const std::string& path, const char* what) {
    if (S_ISREG(st.st_mode)) return true;
    if (S_ISDIR(st.st_mode)) {
        fail(failure, path, what, EISDIR);
        failure.problem = FileProblem::folder;
        return false;
    }
    fail(failure, path, what, 0);
    failure.problem = FileProblem::not_regular;
    failure.file_type = st.st_mode & S_IFMT;
    return false;
}

bool too_large(FileFailure& failure, const std::string& path, std::uintmax_t size) {
    fail(failure, path, "cannot read", 0);
    failure.problem = FileProblem::too_large;
    failure.size = size;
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

// The new copy on its way to the disk, by its name in the folder. Until it
// is renamed over the old file, leaving by any road removes it.
class PendingCopy {
public:
    explicit PendingCopy(int folder) : folder_(folder) {}
    ~PendingCopy() {
        if (!name_.empty() && !renamed_) ::unlinkat(folder_, name_.c_str(), 0);
    }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;
    const std::string& name() const { return name_; }
    void created(std::string name) { name_ = std::move(name); }
    void renamed() { renamed_ = true; }

private:
    int folder_;
    std::string name_;
    bool renamed_ = false;
};

std::string copy_name(const std::string& leaf) {
    static std::random_device entropy;
    static const char digits[] = "0123456789abcdef";
    std::string tag;
    for (unsigned v = entropy(), i = 0; i < 8; ++i, v >>= 4) tag += digits[v & 15u];
    return leaf + ".tmp-" + std::to_string(::getpid()) + "-" + tag;
}

// Creates the new copy under a name no file has yet: exclusively, so that a
// file planted under the same name (a link to some other file above all) is
// never opened, let alone written. Returns the descriptor, or -1 with errno.
int create_copy(int folder, const std::string& leaf, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = copy_name(leaf);
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the copies of `leaf` that no writer will ever rename: see
// docs/choices.md. Only regular files of the copies' own pattern are
// touched; a failure to remove one is no reason to refuse the write.
void remove_stale_copies(int folder, const std::string& leaf) {
    const int fd = ::dup(folder);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!is_copy_name(entry->d_name, leaf, pid)) continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool writer_gone = pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        const bool outlived = now - st.st_mtime > STALE_COPY_SECONDS;
        if (writer_gone || outlived) ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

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

std::string FileFailure::reason() const {
    switch (problem) {
        case FileProblem::folder: return "it is a folder";
        case FileProblem::not_regular: {
            const char* kind = file_type == S_IFIFO    ? " (a named pipe)"
                               : file_type == S_IFCHR  ? " (a character device)"
                               : file_type == S_IFBLK  ? " (a block device)"
                               : file_type == S_IFSOCK ? " (a socket)"
                                                       : "";
            return std::string("it is not a regular file") + kind;
        }
        case FileProblem::too_large:
            return "it holds more than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB (" + std::to_string(size) +
                   " bytes); no file of the game is that large";
        case FileProblem::system: break;
    }
    return err == EISDIR ? "it is a folder" : std::strerror(err);
}

std::string FileFailure::message() const { return what + " " + path + ": " + reason(); }

bool read_whole_file(const std::string& path, std::string& bytes, FileFailure& failure) {
    bytes.clear();
    // A pipe with no writer must not hold the open up: open without waiting,
    // then look at what was opened before reading anything.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.fd() < 0) return fail(failure, path, "cannot open", errno);
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return fail(failure, path, "cannot open", errno);
    if (!regular_or_fail(st, failure, path, "cannot open")) return false;
    if (static_cast<std::uintmax_t>(st.st_size) > MAX_FILE_BYTES)
        return too_large(failure, path, static_cast<std::uintmax_t>(st.st_size));
    ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);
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
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > MAX_FILE_BYTES) {
            const std::uintmax_t size = bytes.size();
            bytes.clear();
            return too_large(failure, path, size);
        }
    }
}

bool read_whole_file(const std::string& path, std::vector<unsigned char>& bytes, FileFailure& failure) {
    std::string text;
    const bool read = read_whole_file(path, text, failure);
    bytes.assign(text.begin(), text.end());
    return read;
}

bool replace_file_atomically(const std::string& path, std::string_view bytes, FileFailure& failure) {
    // Through a link, the file it points to is replaced, and the new copy is
    // made beside that file, so that the rename stays within one folder.
    std::string target = path;
    std::error_code ec;
    const fs::path real = fs::canonical(target, ec);
    if (!ec) target = real.string();
    const fs::path place(target);
    const std::string leaf = place.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") {
        fail(failure, path, "cannot replace", EISDIR);
        failure.problem = FileProblem::folder;
        return false;
    }

    OpenFile folder(
        ::open(place.has_parent_path() ? place.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() < 0) return fail(failure, path, "cannot create the new copy of", errno);
    struct stat old {};
    const bool exists = ::fstatat(folder.fd(), leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    // A dangling link is replaced as a file would be; a folder, a pipe or a
    // device (an output named /dev/null) is never renamed over.
    if (exists && !S_ISLNK(old.st_mode) && !regular_or_fail(old, failure, path, "cannot replace")) return false;
    // Renaming over a write-protected file would go through; writing to it
    // must not.
    if (exists && S_ISREG(old.st_mode) && ::faccessat(folder.fd(), leaf.c_str(), W_OK, 0) != 0)
        return fail(failure, path, "cannot replace the write-protected", errno);

    remove_stale_copies(folder.fd(), leaf);
    PendingCopy copy(folder.fd());
    std::string name;
    OpenFile file(create_copy(folder.fd(), leaf, name));
    if (file.fd() < 0) return fail(failure, path, "cannot create the new copy of", errno);
    copy.created(name);
    // The old file's permissions and owner carry over; a new file gets 0644
    // less the umask. Only root can hand the file to its owner; anyone else
    // becomes its owner, as with any saved file.
    if (exists && S_ISREG(old.st_mode)) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            const int handed = ::fchown(file.fd(), old.st_uid, old.st_gid);
            static_cast<void>(handed);
        }
        ::fchmod(file.fd(), old.st_mode & 07777);
    }
    if (!write_all(file.fd(), bytes)) return fail(failure, path, "cannot write the new copy of", errno);
    if (::fsync(file.fd()) != 0) return fail(failure, path, "cannot flush the new copy of", errno);
    if (!file.close()) return fail(failure, path, "cannot close the new copy of", errno);
    if (::renameat(folder.fd(), copy.name().c_str(), folder.fd(), leaf.c_str()) != 0)
        return fail(failure, path, "cannot replace", errno);
    copy.renamed();
    // The rename itself reaches the disk only with its folder.
    ::fsync(folder.fd());
    return true;
}

bool replace_file_atomically(const std::string& path, const std::vector<unsigned char>& bytes, FileFailure& failure) {
    return replace_file_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   failure);
}

bool is_copy_name(std::string_view entry, std::string_view leaf, long& pid) {
    // "<leaf>.tmp-<pid>-<8 hex digits>"
    constexpr std::string_view mark = ".tmp-";
    if (entry.size() <= leaf.size() + mark.size()) return false;
    if (entry.substr(0, leaf.size()) != leaf || entry.substr(leaf.size(), mark.size()) != mark) return false;
    const std::string_view rest = entry.substr(leaf.size() + mark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() != dash + 9) return false;
    long value = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        value = value * 10 + (rest[i] - '0');
    }
    for (std::size_t i = dash + 1; i < rest.size(); ++i)
        if (!((rest[i] >= '0' && rest[i] <= '9') || (rest[i] >= 'a' && rest[i] <= 'f'))) return false;
    if (value < 1) return false;
    pid = value;
    return true;
}

std::string trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace vorpel
