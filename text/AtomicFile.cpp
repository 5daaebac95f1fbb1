#include "text/AtomicFile.h"

#include "text/ReadFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace quorvel {

namespace {

// The errno of the last failure text made on this thread: a save's text and its number go
// together, so the one overload that gives the number reads it back from here.
thread_local int lastErrorNumber = 0;

std::string SystemError(int errorNumber)
{
    lastErrorNumber = errorNumber;
    return std::strerror(errorNumber);
}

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

// A descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset(int fd = -1)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting what close() reports (data that never reached the disk).
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// --- The save in progress, for a signal handler ---

// The folder descriptor and name of the one temporary file or copy that a signal handler
// removes; -1 while there is none. The name is complete before the folder is published.
std::atomic<int> g_progressFolder{-1};
char g_progressName[NAME_MAX + 1];
std::atomic<bool> g_progressTaken{false};

// Registers a temporary file for DiscardSaveInProgress until Release or the end of the object;
// a save that meets the slot taken (another thread saving) goes on without it.
class ProgressEntry {
public:
    ProgressEntry() = default;
    ~ProgressEntry() { Release(); }
    ProgressEntry(const ProgressEntry&) = delete;
    ProgressEntry& operator=(const ProgressEntry&) = delete;
    void Set(int folder, const std::string& name)
    {
        Release();
        if (folder < 0 || name.size() > NAME_MAX || g_progressTaken.exchange(true)) return;
        std::memcpy(g_progressName, name.c_str(), name.size() + 1);
        g_progressFolder.store(folder);
        owned_ = true;
    }
    void Release()
    {
        if (!owned_) return;
        g_progressFolder.store(-1);
        g_progressTaken.store(false);
        owned_ = false;
    }

private:
    bool owned_ = false;
};

// Holds INT, TERM and HUP back in the calling thread for the life of the object.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGHUP);
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t old_;
};

// --- Small system helpers ---

bool WriteAllAt(int fd, std::string_view content, off_t offset, int& errorNumber)
{
    while (!content.empty()) {
        const ssize_t written = ::pwrite(fd, content.data(), content.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Follows `path` through its chain of links as the kernel did when it opened the file, to
// learn the folder and name the file lies under. False when the chain cannot be read.
bool ResolveLinks(std::string path, std::string& resolved)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return false;
        if (!S_ISLNK(info.st_mode)) {
            resolved = std::move(path);
            return true;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return false;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') target = FolderOf(path) + "/" + target;
        path = std::move(target);
    }
    return false;
}

// Opens a folder for the *at calls and for fsync; a folder that may be searched but not read
// still serves the calls.
int OpenFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

// Creates a new, empty file in `folder` named ".<name>.XXXXXX", with at most the first 64 bytes
// of the name, so that a name near the system's length limit still leaves room for it.
int CreateTemporary(int folder, const std::string& name, mode_t mode, std::string& tempName,
                    int& errorNumber)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    const std::string prefix = "." + name.substr(0, 64) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = prefix;
        for (int i = 0; i < 6; ++i) tempName += kLetters[pick(random)];
        const int fd =
            ::openat(folder, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            errorNumber = errno;
            return -1;
        }
    }
    errorNumber = EEXIST;
    return -1;
}

// The folder for copies of old bytes when the file's own folder takes none:
// "$XDG_CACHE_HOME/quorvel" (an absolute variable) or "$HOME/.cache/quorvel", made private
// when new. Empty without a usable home folder.
std::string CacheFolder()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::string(home) + "/.cache";
    } else {
        return {};
    }
    ::mkdir(base.c_str(), 0700);
    const std::string folder = base + "/quorvel";
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

// --- What makes a file the file it is ---

// The inode flags that chattr gives a file and a new file would not have of itself.
constexpr unsigned kKeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                                FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL |
                                FS_NOCOW_FL | FS_DAX_FL | FS_PROJINHERIT_FL;

unsigned FlagsOf(int fd)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return 0;  // none to keep where there are none
    return static_cast<unsigned>(flags) & kKeptFlags;
}

using Attributes = std::map<std::string, std::string>;

// The extended attributes of the open file `fd` that this process can see; false when they
// cannot be read (a file system without them has none, which is true and empty).
bool AttributesOf(int fd, Attributes& attributes)
{
    attributes.clear();
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::vector<char> names(static_cast<std::size_t>(size) + 1);
    size = ::flistxattr(fd, names.data(), names.size());
    if (size < 0) return false;
    for (const char* name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        const ssize_t length = ::fgetxattr(fd, name, nullptr, 0);
        if (length < 0) return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got < 0) return false;
        value.resize(static_cast<std::size_t>(got));
        attributes[name] = std::move(value);
    }
    return true;
}

// Gives the new file `temp` what makes `old` the file it is: owner, group, mode, inode flags and
// extended attributes, in that order (a change of owner drops capabilities, a change of mode
// rewrites the ACL's mask). True when `temp` then carries all of it exactly.
bool CopyIdentity(int old, const struct stat& oldInfo, int temp)
{
    if (oldInfo.st_uid != ::geteuid() || oldInfo.st_gid != ::getegid()) {
        if (::fchown(temp, oldInfo.st_uid, oldInfo.st_gid) != 0) return false;
    }
    if (::fchmod(temp, oldInfo.st_mode & 07777) != 0) return false;

    const unsigned oldFlags = FlagsOf(old);
    unsigned tempFlags = FlagsOf(temp);
    if (tempFlags != oldFlags) {
        int all = 0;
        if (::ioctl(temp, FS_IOC_GETFLAGS, &all) != 0) return false;
        all = static_cast<int>((static_cast<unsigned>(all) & ~kKeptFlags) | oldFlags);
        if (::ioctl(temp, FS_IOC_SETFLAGS, &all) != 0) return false;
        if (FlagsOf(temp) != oldFlags) return false;
    }

    Attributes wanted;
    Attributes present;
    if (!AttributesOf(old, wanted) || !AttributesOf(temp, present)) return false;
    for (const auto& [name, value] : present) {
        // What the folder gave the new file of itself (a default ACL) and the old one lacks.
        if (wanted.count(name) == 0 && ::fremovexattr(temp, name.c_str()) != 0) return false;
    }
    for (const auto& [name, value] : wanted) {
        const auto there = present.find(name);
        if (there != present.end() && there->second == value) continue;
        if (::fsetxattr(temp, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    Attributes carried;
    if (!AttributesOf(temp, carried) || carried != wanted) return false;

    struct stat tempInfo {};
    return ::fstat(temp, &tempInfo) == 0 && tempInfo.st_uid == oldInfo.st_uid &&
           tempInfo.st_gid == oldInfo.st_gid &&
           (tempInfo.st_mode & 07777) == (oldInfo.st_mode & 07777);
}

// --- The two ways ---

// The file being saved: its descriptor and status, and the folder and name it lies under when
// they are known (folder -1 otherwise).
struct Target {
    Descriptor File;
    struct stat Info {};
    bool Readable = false;
    Descriptor Folder;
    std::string Name;
};

enum class Outcome { Saved, Failed, InPlace };

// Errors that say the folder refuses a new name or a rename there, not that the disk fails.
bool RefusedByTheFolder(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS ||
           errorNumber == EBUSY || errorNumber == EXDEV;
}

// Writes `content` to a temporary file beside the target and renames it over the target (or
// onto the free name `target.Name` when `target.File` is not open). InPlace when the new file
// would not be the same file.
Outcome ReplaceByRename(Target& target, std::string_view content, std::string& error)
{
    const bool replacing = target.File.Valid();
    std::string tempName;
    int errorNumber = 0;
    Descriptor temp(CreateTemporary(target.Folder.Get(), target.Name, replacing ? 0600 : 0666,
                                    tempName, errorNumber));
    if (!temp.Valid()) {
        if (replacing && RefusedByTheFolder(errorNumber)) return Outcome::InPlace;
        error = SystemError(errorNumber);
        return Outcome::Failed;
    }
    ProgressEntry progress;
    progress.Set(target.Folder.Get(), tempName);
    const auto discard = [&] {
        temp.Reset();
        ::unlinkat(target.Folder.Get(), tempName.c_str(), 0);
    };
    const auto fail = [&](int number) {
        discard();
        error = SystemError(number);
        return Outcome::Failed;
    };
    if (replacing && !CopyIdentity(target.File.Get(), target.Info, temp.Get())) {
        discard();
        return Outcome::InPlace;
    }
    if (!WriteAllAt(temp.Get(), content, 0, errorNumber)) return fail(errorNumber);
    if (::fsync(temp.Get()) != 0) return fail(errno);
    if (temp.Close() != 0) return fail(errno);
    if (::renameat(target.Folder.Get(), tempName.c_str(), target.Folder.Get(),
                   target.Name.c_str()) != 0) {
        const int number = errno;
        discard();
        if (replacing && RefusedByTheFolder(number)) return Outcome::InPlace;
        error = SystemError(number);
        return Outcome::Failed;
    }
    progress.Release();
    if (target.Folder.Valid()) ::fsync(target.Folder.Get());
    return Outcome::Saved;
}

// Keeps `old` in a new private file beside the target or else in the cache folder, registered
// in `progress`; `copyFolder` and `copyName` say where it lies, `where` its path for the user.
bool KeepCopy(const Target& target, const std::string& targetShown, const std::string& old,
              ProgressEntry& progress, Descriptor& copyFolder, std::string& copyName,
              std::string& where, int& errorNumber)
{
    const auto tryIn = [&](int folder, const std::string& shownFolder) {
        Descriptor copy(CreateTemporary(folder, target.Name, 0600, copyName, errorNumber));
        if (!copy.Valid()) return false;
        copyFolder.Reset(::dup(folder));
        progress.Set(copyFolder.Get(), copyName);
        if (copyFolder.Valid() && WriteAllAt(copy.Get(), old, 0, errorNumber) &&
            ::fsync(copy.Get()) == 0 && copy.Close() == 0) {
            where = shownFolder + "/" + copyName;
            return true;
        }
        if (errorNumber == 0) errorNumber = errno;
        copy.Reset();
        ::unlinkat(folder, copyName.c_str(), 0);
        progress.Release();
        copyFolder.Reset();
        return false;
    };
    if (target.Folder.Valid() && tryIn(target.Folder.Get(), FolderOf(targetShown))) return true;
    const int besideError = errorNumber;
    const std::string cache = CacheFolder();
    if (!cache.empty()) {
        const Descriptor folder(OpenFolder(cache));
        if (folder.Valid() && tryIn(folder.Get(), cache)) return true;
    }
    if (besideError != 0) errorNumber = besideError;
    if (errorNumber == 0) errorNumber = EACCES;
    return false;
}

bool WriteInPlace(Target& target, const std::string& targetShown, std::string_view content,
                  std::string& error)
{
    const int fd = target.File.Get();
    int errorNumber = 0;
    std::string old;
    if (!target.Readable) {
        error = SystemError(EACCES);  // the old bytes cannot be kept
        return false;
    }
    if (!ReadToEnd(fd, old, errorNumber)) {  // the file was just opened: from its start
        error = SystemError(errorNumber);
        return false;
    }
    ProgressEntry progress;
    Descriptor copyFolder;
    std::string copyName;
    std::string where;
    if (!KeepCopy(target, targetShown, old, progress, copyFolder, copyName, where, errorNumber)) {
        error = SystemError(errorNumber);
        return false;
    }
    const auto dropCopy = [&] {
        ::unlinkat(copyFolder.Get(), copyName.c_str(), 0);
        progress.Release();
    };

    // Room first: a full disk is then told before a byte of the file changes.
    if (!content.empty()) {
        int result;
        do {
            result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size()));
        } while (result != 0 && errno == EINTR);
        if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
            error = SystemError(errno);
            dropCopy();
            return false;
        }
    }

    const HeldSignals held;
    const auto size = static_cast<off_t>(content.size());
    if (WriteAllAt(fd, content, 0, errorNumber) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0) {
        dropCopy();
        return true;
    }
    if (errorNumber == 0) errorNumber = errno;
    error = SystemError(errorNumber);
    int ignored = 0;
    if (WriteAllAt(fd, old, 0, ignored) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
        ::fsync(fd) == 0) {
        dropCopy();
    } else {
        progress.Release();
        error += "; the old content is kept in " + where;
    }
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error)
{
    Target target;
    std::string located = path;  // where the file lies once links are followed
    bool created = false;

    // The kernel follows the links (stat first, so that no device or FIFO is ever opened).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int number = errno;
        struct stat link {};
        if (number != ENOENT || ::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            if (number != ENOENT) {
                error = SystemError(number);
                return false;
            }
            // Nothing there: a new file under the name.
            target.Folder.Reset(OpenFolder(FolderOf(path)));
            if (!target.Folder.Valid()) {
                error = SystemError(errno);
                return false;
            }
            target.Name = NameOf(path);
            return ReplaceByRename(target, content, error) == Outcome::Saved;
        }
        // A dangling link: its target is made, as the system makes it for a write.
        target.File.Reset(
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!target.File.Valid()) {
            error = SystemError(errno);
            return false;
        }
        created = true;
    } else if (!S_ISREG(info.st_mode)) {
        error = SystemError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        return false;
    } else {
        // O_CREAT as for any write, so that the guards of sticky folders on it
        // (fs.protected_regular) apply as well.
        constexpr int flags = O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        target.File.Reset(::open(path.c_str(), O_RDWR | flags, 0666));
        if (!target.File.Valid() && errno == EACCES)
            target.File.Reset(::open(path.c_str(), O_WRONLY | flags, 0666));
        else
            target.Readable = true;
        if (!target.File.Valid()) {
            error = SystemError(errno);
            return false;
        }
    }
    if (created) target.Readable = true;
    if (::fstat(target.File.Get(), &target.Info) != 0 || !S_ISREG(target.Info.st_mode)) {
        error = SystemError(S_ISDIR(target.Info.st_mode) ? EISDIR : EINVAL);
        return false;
    }

    // The folder and name it lies under, when they still name this very file.
    target.Name = NameOf(path);
    if (ResolveLinks(path, located)) {
        target.Name = NameOf(located);
        target.Folder.Reset(OpenFolder(FolderOf(located)));
        struct stat there {};
        if (!target.Folder.Valid() ||
            ::fstatat(target.Folder.Get(), target.Name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
            !SameFile(there, target.Info))
            target.Folder.Reset();
    }
    const auto forgetCreated = [&] {
        if (created && target.Folder.Valid())
            ::unlinkat(target.Folder.Get(), target.Name.c_str(), 0);
    };

    if (target.Folder.Valid() && target.Info.st_nlink <= 1) {
        const Outcome outcome = ReplaceByRename(target, content, error);
        if (outcome == Outcome::Saved) return true;
        if (outcome == Outcome::Failed) {
            forgetCreated();
            return false;
        }
    }
    if (WriteInPlace(target, located, content, error)) return true;
    forgetCreated();
    return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error,
                         int& errorNumber)
{
    lastErrorNumber = 0;
    const bool saved = WriteFileAtomically(path, content, error);
    errorNumber = saved ? 0 : lastErrorNumber;
    return saved;
}

void DiscardSaveInProgress() noexcept
{
    const int folder = g_progressFolder.load();
    if (folder >= 0) ::unlinkat(folder, g_progressName, 0);
}

}  // namespace quorvel
