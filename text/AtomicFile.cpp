#include "text/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace quorvel {

namespace {

std::string SystemError(int errorNumber) { return std::strerror(errorNumber); }

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows `path` through its chain of links to the file that a write would replace (which
// may not exist yet: the target of a dangling link). False with errno ELOOP for a cycle.
bool ResolveLinks(std::string path, std::string& resolved, int& errorNumber)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = std::move(path);
            return true;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            errorNumber = errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.empty() || target.front() != '/') target = FolderOf(path) + "/" + target;
        path = std::move(target);
    }
    errorNumber = ELOOP;
    return false;
}

// Creates a new, empty temporary file beside `target`, named ".<name>.XXXXXX" with at most the
// first 64 bytes of the name, so that a name near the system's length limit still leaves room
// for the temporary one. Created with mode 0666 so that the process umask gives a new file its
// usual permissions.
int CreateTemporary(const std::string& target, std::string& tempPath, int& errorNumber)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::string prefix = FolderOf(target) + "/." + NameOf(target).substr(0, 64) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix;
        for (int i = 0; i < 6; ++i) tempPath += kLetters[pick(random)];
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            errorNumber = errno;
            return -1;
        }
    }
    errorNumber = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view content, int& errorNumber)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that refuses fsync loses nothing already written.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error)
{
    int errorNumber = 0;
    std::string target;
    if (!ResolveLinks(path, target, errorNumber)) {
        error = SystemError(errorNumber);
        return false;
    }
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        error = SystemError(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    // A file its owner made read-only is not replaced: the rename through a writable folder
    // would go round the protection that writing into the file respects.
    if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = SystemError(errno);
        return false;
    }

    std::string tempPath;
    const int fd = CreateTemporary(target, tempPath, errorNumber);
    if (fd < 0) {
        error = SystemError(errorNumber);
        return false;
    }
    auto fail = [&](int number) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        error = SystemError(number);
        return false;
    };
    if (replacing) {
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
        // Keeping the owner only works for a privileged process; anyone else keeps their own.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    if (!WriteAll(fd, content, errorNumber)) return fail(errorNumber);
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int number = errno;
        ::unlink(tempPath.c_str());
        error = SystemError(number);
        return false;
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int number = errno;
        ::unlink(tempPath.c_str());
        error = SystemError(number);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

}  // namespace quorvel
