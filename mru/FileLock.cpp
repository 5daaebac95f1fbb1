#include "mru/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <thread>

namespace quorvel {

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    const std::string lockPath = path + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        // A lock file left by an older build may be readable by all, and any reader can lock it.
        struct stat info {};
        if (::fstat(fd_, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0)
            ::fchmod(fd_, 0600);
    } else {
        // A lock file made by another user may be read-only for us; flock works on any open file.
        fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0) return;

    // Polled rather than blocking, so that the wait has an end: a few milliseconds at first,
    // since a copy of the program holds the lock only for one read and write.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    std::chrono::milliseconds pause(2);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // no lock to be had: go on unlocked
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            busy_ = true;
            return;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

FileLock::~FileLock()
{
    if (fd_ < 0) return;
    if (locked_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace quorvel
