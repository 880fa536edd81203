#include "runtime/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace vorpel {

#if defined(__EMSCRIPTEN__)

// The web page plays one game on its own storage: there is nobody to keep
// out, and the browser's file system has no locks.
FileLock::FileLock(const std::string& path, int) : lock_path_(path + ".lock"), locked_(true) {}
FileLock::~FileLock() = default;

#else

namespace {
constexpr long TRY_EVERY_MS = 50;

void sleep_ms(long ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}
}  // namespace

FileLock::FileLock(const std::string& path, int wait_ms) : lock_path_(path + ".lock") {
    // The holder removes the lock file as it lets go (so none is left lying
    // beside the records), so a lock taken on a file that has meanwhile been
    // removed or replaced is no lock: it is let go and taken again.
    for (long waited = 0, removed = 0;;) {
        fd_ = ::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
        if (fd_ < 0) {
            err_ = errno;
            error_ = "cannot open " + lock_path_ + ": " + std::strerror(err_);
            return;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {
            }, named{};
            if (::fstat(fd_, &held) == 0 && ::stat(lock_path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                locked_ = true;
                return;
            }
            ::close(fd_);
            fd_ = -1;
            // The file was removed under us: the other game is done. Only a
            // folder where lock files vanish all the time gets here often.
            if (++removed < 100) continue;
            err_ = ENOLCK;
            error_ = "cannot lock " + lock_path_ + ": it keeps being removed";
            return;
        }
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err != EWOULDBLOCK && err != EINTR) {
            err_ = err;
            error_ = "cannot lock " + lock_path_ + ": " + std::strerror(err);
            return;
        }
        if (waited >= wait_ms) {
            error_ = "another game has held " + lock_path_ + " for " + std::to_string(waited / 1000) + " s";
            return;
        }
        sleep_ms(TRY_EVERY_MS);
        waited += TRY_EVERY_MS;
    }
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // Removed while still held: a game waiting on the old file finds it gone
    // and takes a new one.
    ::unlink(lock_path_.c_str());
    ::close(fd_);
}

#endif

}  // namespace vorpel
