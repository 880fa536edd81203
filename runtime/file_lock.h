#pragma once
// A lock that games on one folder take around a read, change and write of a
// file they share (the hall of fame), so that no game writes back a list
// read before another game's entry. It is advisory (flock) on a lock file
// beside the shared one, "<file>.lock", and it is never held while the
// player types: see docs/choices.md.

#include <string>

namespace vorpel {

// How long a game waits for another game's write before it gives up.
constexpr int LOCK_WAIT_MILLISECONDS = 5000;

class FileLock {
public:
    // Takes the lock of `path`: tries again every 50 ms, sleeping between
    // tries, for up to `wait_ms`. On failure `locked()` is false and
    // `error()` says why ("another game holds it", or the system's reason).
    explicit FileLock(const std::string& path, int wait_ms = LOCK_WAIT_MILLISECONDS);
    // Lets go; the lock file goes with it.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return locked_; }
    const std::string& error() const { return error_; }
    int err() const { return err_; }  // the errno of a system failure; 0 when another game held it

private:
    std::string lock_path_;
    [[maybe_unused]] int fd_ = -1;  // no locks in the web page's file system
    bool locked_ = false;
    std::string error_;
    int err_ = 0;
};

}  // namespace vorpel
