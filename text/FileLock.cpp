#include "text/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <thread>

namespace quorvel {

namespace {

// Opens the lock file without following a link (a link planted in its place is never followed,
// so no other file is made, narrowed or locked) and without blocking on a FIFO. -1 with errno
// ELOOP for a link or anything else that is not a regular file, which counts as in use.
int OpenLockFile(const std::string& lockPath)
{
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A lock file made by another user may be read-only for us; flock works on any open file.
        fd = ::open(lockPath.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    // A lock file left by an older build may be readable by all, and any reader can lock it.
    // Another user's lock file is theirs to keep as it is.
    if (info.st_uid == ::geteuid() && (info.st_mode & 0077) != 0) ::fchmod(fd, 0600);
    return fd;
}

}  // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait)
{
    const std::string lockPath = path + ".lock";

    // Polled rather than blocking, so that the wait has an end: a few milliseconds at first,
    // since a copy of the program holds the lock only for one read and write.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    std::chrono::milliseconds pause(2);
    for (;;) {
        if (fd_ < 0) {
            fd_ = OpenLockFile(lockPath);
            // No lock file to be had (a read-only folder): go on unlocked.
            if (fd_ < 0 && errno != ELOOP) return;
        }
        if (fd_ >= 0) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                locked_ = true;
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return;  // no lock to be had: go on unlocked
        }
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
