#pragma once

#include <string>

namespace quorvel {

// What tells one state of a file on disk from another without reading it: the device and inode
// (a replace by rename gives a new inode), the size, and the modification time to the
// nanosecond. Two identities are equal when the file was neither replaced nor written between
// them (a write within the same nanosecond that keeps the size is beyond what stat can tell).
struct FileIdentity {
    bool Exists = false;  // false: no file at the path (or it cannot be looked at)
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    long long Size = 0;
    long long ModifiedSeconds = 0;
    long ModifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` now (a link is followed to the file it names).
FileIdentity IdentityOf(const std::string& path);

}  // namespace quorvel
