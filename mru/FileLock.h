#pragma once

#include <string>

namespace quorvel {

// An exclusive advisory lock (flock) on the file "<path>.lock", held for the life of the
// object, so that running copies of the program that read, merge and write the same file take
// turns. The constructor waits while another holder has the lock. When the lock file cannot be
// created or opened (a read-only folder), the object holds nothing and the caller goes on
// unlocked: a missing lock never stops the user's work. The lock file is left in place, since
// removing it would let a waiting copy lock a file that is no longer the one others open.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // True when the lock is held.
    bool Locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

}  // namespace quorvel
