#pragma once

// What makes a file the file it is, read independently of the code under test (the ACL through
// libacl, inode flags through their ioctl).

#include "InChild.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace quorvel::test {

struct FileFacts {
    ino_t Inode = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Mode = 0;
    nlink_t Links = 0;
    std::string Acl;  // short text form, empty without an extended ACL
    std::map<std::string, std::string> Attributes;
    unsigned Flags = 0;  // the inode flags chattr sets (lsattr's letters)

    // Everything but the inode: the file as its users see it.
    bool SameIdentity(const FileFacts& other) const
    {
        return Owner == other.Owner && Group == other.Group && Mode == other.Mode &&
               Links == other.Links && Acl == other.Acl && Attributes == other.Attributes &&
               Flags == other.Flags;
    }
    std::string Describe() const
    {
        std::string text = "owner " + std::to_string(Owner) + ", group " + std::to_string(Group) +
                           ", mode " + std::to_string(Mode) + ", links " + std::to_string(Links) +
                           ", acl [" + Acl + "], flags " + std::to_string(Flags) + ", attributes";
        for (const auto& [name, value] : Attributes) text += " " + name + "=" + value;
        return text;
    }
};

inline FileFacts FactsOf(const std::string& path)
{
    FileFacts facts;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return facts;
    facts.Inode = info.st_ino;
    facts.Owner = info.st_uid;
    facts.Group = info.st_gid;
    facts.Mode = info.st_mode & 07777;
    facts.Links = info.st_nlink;
    if (acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) {
        if (acl_equiv_mode(acl, nullptr) == 1) {
            char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE);
            if (text) facts.Acl = text;
            acl_free(text);
        }
        acl_free(acl);
    }
    char names[4096];
    const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
    for (const char* name = names; size > 0 && name < names + size; name += std::strlen(name) + 1) {
        char value[4096];
        const ssize_t length = ::getxattr(path.c_str(), name, value, sizeof value);
        if (length >= 0) facts.Attributes[name].assign(value, static_cast<std::size_t>(length));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        facts.Flags = static_cast<unsigned>(flags) & FS_FL_USER_MODIFIABLE;
    if (fd >= 0) ::close(fd);
    return facts;
}

// Gives `path` the ACL of `text` ("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"); false when the
// file system does not take it.
inline bool SetAcl(const std::string& path, const char* text)
{
    acl_t acl = acl_from_text(text);
    if (!acl) return false;
    const bool set = acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    acl_free(acl);
    return set;
}

// Sets inode flags as chattr does; false when the file system does not take them.
inline bool AddFlags(const std::string& path, unsigned added)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = static_cast<int>(static_cast<unsigned>(flags) | added);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

}  // namespace quorvel::test
