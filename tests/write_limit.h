#pragma once
// Makes every write to a file fail while it lives, as a full disk would
// (even for root, whom permission bits do not stop): the size limit of the
// process drops to 0, and the signal that a write past it sends is ignored,
// so the write fails with EFBIG instead.

#include <signal.h>
#include <sys/resource.h>

namespace vorpel::testing {

class WriteLimit {
public:
    WriteLimit() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_signal_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t old_signal_{};
};

}  // namespace vorpel::testing
