#pragma once

#include <chrono>
#include <string>

namespace quorvel {

// An exclusive advisory lock (flock) on the file "<path>.lock", held for the life of the
// object, so that running copies of the program that read, merge and write the same file take
// turns. The constructor waits at most `wait` while another holder has the lock; a holder that
// keeps it longer (another program, a copy that hangs) leaves the object Busy, and the caller
// must then leave the file alone. When the lock
// file cannot be created or opened (a read-only folder), the object holds nothing and is not
// Busy: the caller goes on unlocked, since a missing lock never stops the user's work. The lock
// file is created readable and writable by its owner only (a lock file of ours with wider
// rights is narrowed; another user's is left as it is), so that no other user can open it to
// hold it. It is opened without following links: a lock file that is a link (or anything but a
// regular file) counts as held by another, and nothing it points to is touched. It is left in
// place, since removing it would let a waiting copy lock a file that is no longer the one
// others open.
class FileLock {
public:
    // Running copies hold the lock for one read and write each; a holder that keeps it for this
    // long is another program, and the user's open or save does not wait for it any longer.
    static constexpr std::chrono::milliseconds DefaultWait{2000};

    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = DefaultWait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True when the lock is held.
    bool Locked() const { return locked_; }
    // True when another holder kept the lock for the whole wait.
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool locked_ = false;
    bool busy_ = false;
};

}  // namespace quorvel
