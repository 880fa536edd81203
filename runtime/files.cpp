/*
 * Turns a game file name into an open stdio handle or a whole byte buffer, and turns each failure
 * into a thrown GameError with a classic error number. A name is first refused when empty or
 * holding a NUL, then resolved case-blind against its folder, so an upper-cased name typed by the
 * player finds a lower-cased file. open_game_file and read_game_file both go through that step.
 * The errno of a failed open is mapped by file_error_number, and the failures that read_whole_file
 * reports are mapped by raise_file_failure. Neither open_game_file nor read_game_file returns on a
 * failure.
 */
#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/game_error.h"
#include "runtime/message_text.h"

namespace vorpel {

namespace fs = std::filesystem;

namespace {
// Ignores only ASCII letter case: both bytes are folded to upper case, so "Default.PCX" matches
// "DEFAULT.pcx", while bytes above 127 must be equal as they stand.
bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

// An empty name, or one that exists exactly, is returned before any folder is read. Errors of
// exists or of the folder scan stay in ec, so an unreadable folder just gives back the name as
// asked.
std::string resolve_file_name(const std::string& name) {
    std::error_code ec;
    if (name.empty() || fs::exists(fs::path(name), ec)) return name;
    fs::path path(name);
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string leaf = path.filename().string();
    // A name ending in a separator, such as "levels/", has an empty filename and is kept as is.
    if (leaf.empty()) return name;
    std::string found;
    // The scan stops at the first iteration error and keeps whatever matched before it.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (same_letters(entry, leaf)) {
            // Several case variants and no exact match: keep the first in
            // name order, so the choice does not depend on the directory.
            if (found.empty() || entry < found) found = entry;
        }
    }
    // With no match the name is kept, so the later open fails with the system's own cause.
    if (found.empty()) return name;
    // Only the leaf takes the spelling found on disk; the folder part must exist as written. For
    // example, "LEVELS/X.TXT" does not find "levels/x.txt", because the folder "LEVELS" cannot be
    // scanned.
    return path.has_parent_path() ? (path.parent_path() / found).string() : found;
}

namespace {
// The name to open, once names that no file can have are refused.
std::string name_to_open(const std::string& name) {
    // A NUL would end the name early at the system call and open another file than the one named,
    // so such a name is refused with 64.
    if (name.empty() || name.find('\0') != std::string::npos)
        raise_error(ErrorNumber::bad_file_name, "\"" + name + "\"");
    return resolve_file_name(name);
}
}  // namespace

// ENOENT is split on the parent folder: "missing/a.txt" with no folder "missing" gives 76, while a
// missing file in an existing folder, or a bare name, gives 53. Any errno not listed gives 75.
ErrorNumber file_error_number(int err, const std::string& name) {
    switch (err) {
        case ENOENT: {
            fs::path path(name);
            std::error_code ec;
            if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) return ErrorNumber::path_not_found;
            return ErrorNumber::file_not_found;
        }
        case ENOTDIR: return ErrorNumber::path_not_found;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ: return ErrorNumber::bad_file_name;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ETXTBSY:
        case ELOOP: return ErrorNumber::path_file_access_error;
        case EMFILE:
        case ENFILE: return ErrorNumber::too_many_files;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorNumber::disk_full;
        case EIO: return ErrorNumber::device_io_error;
        default: return ErrorNumber::path_file_access_error;
    }
}

FileHandle open_game_file(const std::string& name, FileMode mode) {
    const std::string actual = name_to_open(name);
    const int flags = mode == FileMode::read    ? O_RDONLY
                      : mode == FileMode::write ? O_WRONLY | O_CREAT | O_TRUNC
                                                : O_WRONLY | O_CREAT | O_APPEND;
    // Without waiting: a named pipe must not hold the game up until someone
    // opens its other end.
    const int fd = ::open(actual.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    // The error number is judged on the resolved name, but the message quotes the name as the game
    // asked for it.
    if (fd < 0) {
        const int err = errno;
        raise_error(file_error_number(err, actual), "\"" + name + "\": " + std::strerror(err));
    }
    struct stat st {};
    // A folder opened read-only passes open, so the check is made on the opened descriptor. If
    // fstat fails, st stays zeroed and the message says "is not a regular file".
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raise_error(ErrorNumber::path_file_access_error,
                    "\"" + name + "\": " + (S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const char* how = mode == FileMode::read ? "rb" : mode == FileMode::write ? "wb" : "ab";
    FileHandle f(::fdopen(fd, how));
    // When fdopen fails the descriptor is still owned here, so it is closed before the raise.
    if (!f) {
        const int err = errno;
        ::close(fd);
        raise_error(file_error_number(err, actual), "\"" + name + "\": " + std::strerror(err));
    }
    return f;
}

// Each branch of the switch raises, so no case runs into the next. A system failure after the open
// gives 57; otherwise the errno is mapped as for an open, on the path the file services saw.
void raise_file_failure(const FileFailure& failure, const std::string& name) {
    const std::string detail = "\"" + name + "\": " + failure.what + ": " + failure.reason();
    switch (failure.problem) {
        case FileProblem::too_large:
            reject_file(ErrorNumber::path_file_access_error, file_message(name, "ERROR 75: TOO LARGE"), detail);
        case FileProblem::folder:
        case FileProblem::not_regular: raise_error(ErrorNumber::path_file_access_error, detail);
        case FileProblem::system: break;
    }
    if (failure.after_open) raise_error(ErrorNumber::device_io_error, detail);
    raise_error(file_error_number(failure.err, failure.path), detail);
}

std::vector<unsigned char> read_game_file(const std::string& name) {
    const std::string actual = name_to_open(name);
    std::vector<unsigned char> bytes;
    FileFailure failure;
    if (!read_whole_file(actual, bytes, failure)) raise_file_failure(failure, name);
    return bytes;
}

}  // namespace vorpel
