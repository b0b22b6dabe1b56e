#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace testsupport {

// While it lives, the system refuses every byte this process writes to a file ("File too large",
// as a full disk refuses them), for root too: the file size limit drops to 0 and the signal that
// limit raises is ignored, so write() fails instead. Files can still be created, renamed and read.
class RefusedWrites {
public:
    RefusedWrites() {
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit");
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) throw std::runtime_error("setrlimit");
    }
    ~RefusedWrites() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

}  // namespace testsupport
