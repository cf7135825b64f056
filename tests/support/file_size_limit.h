#pragma once

#include <sys/resource.h>

#include <csignal>

namespace orvo::test {

// While it exists, files this process writes cannot grow beyond `bytes`: a write past the limit
// fails with EFBIG (as on a full disk) instead of raising SIGXFSZ. The old limit and signal
// handling come back when it goes out of scope, also when an assertion ends the test early.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

}  // namespace orvo::test
