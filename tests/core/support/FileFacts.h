#pragma once

// What makes a file the file it is, read independently of the code under test (the ACL through
// libacl, inode flags through their ioctl), and a child process that works as another user.

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvel::test {

constexpr uid_t NobodyUser = 65534;
constexpr gid_t NobodyGroup = 65534;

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

// Runs `work` in a child process, as the user `user` (nobody and its group) when it is not 0,
// after `prepare` (as root, in the child: a mount namespace of its own, say). Returns what
// `work` returned, or a text that says how the child ended.
inline std::string InChild(const std::function<std::string()>& work, uid_t user = NobodyUser,
                           const std::function<bool()>& prepare = {})
{
    int fds[2];
    if (::pipe(fds) != 0) return "<no pipe>";
    const pid_t child = ::fork();
    if (child < 0) return "<no fork>";
    if (child == 0) {
        ::close(fds[0]);
        if (prepare && !prepare()) ::_exit(4);
        if (user != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroup) != 0 || ::setuid(user) != 0))
            ::_exit(2);
        const std::string result = work();
        const auto length = static_cast<ssize_t>(result.size());
        ::_exit(::write(fds[1], result.data(), result.size()) == length ? 0 : 3);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child ended with status " + std::to_string(status) + ">";
    return result;
}

}  // namespace quorvel::test
