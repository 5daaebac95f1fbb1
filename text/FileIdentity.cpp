#include "text/FileIdentity.h"

#include <sys/stat.h>

namespace quorvel {

FileIdentity IdentityOf(const std::string& path)
{
    FileIdentity identity;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return identity;
    identity.Exists = true;
    identity.Device = static_cast<unsigned long long>(info.st_dev);
    identity.Inode = static_cast<unsigned long long>(info.st_ino);
    identity.Size = static_cast<long long>(info.st_size);
    identity.ModifiedSeconds = static_cast<long long>(info.st_mtim.tv_sec);
    identity.ModifiedNanoseconds = info.st_mtim.tv_nsec;
    return identity;
}

}  // namespace quorvel
