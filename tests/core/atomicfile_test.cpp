#include "text/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

// Fault injection for close(): while a prefix is set, closing a descriptor of a file whose path
// begins with it closes the file and then reports EIO, as a network file system or an exceeded
// quota reports data that never reached the disk. This program's definition stands in for the
// C library's for every caller in the program, the code under test included.
namespace {
// Empty means that close() behaves normally. While it is set it applies to the whole process, so
// set it just before the call under test and clear it right after.
std::string g_failClosePrefix;
}  // namespace

// The path is looked up through /proc before the descriptor is closed, as the link is gone
// afterwards. The look-up is skipped while no prefix is set.
extern "C" int close(int fd)
{
    std::string path;
    if (!g_failClosePrefix.empty()) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[4096];
        const ssize_t length = ::readlink(link, target, sizeof target);
        // readlink adds no terminating null, so the length has to be passed on. On failure the
        // path stays empty, and an empty path cannot match a prefix that is set.
        if (length > 0) path.assign(target, static_cast<std::size_t>(length));
    }
    // Goes to the kernel directly; a call to close() here would call this function again without
    // end.
    const long result = ::syscall(SYS_close, fd);
    // The descriptor is really closed by now, so the injected error leaks nothing. A close that
    // failed by itself keeps its own result and errno.
    if (result == 0 && !g_failClosePrefix.empty() && path.rfind(g_failClosePrefix, 0) == 0) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(result);
}

namespace quorvel {
namespace {

using test::Names;
using test::ReadFileText;
using test::TempFolder;
namespace fs = std::filesystem;

// Keeps the permission bits with the set-ID and sticky bits and drops the file type, so the result
// compares directly with an octal mode. If stat fails, the test is marked as failed and the zeroed
// struct gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the process umask for one scope.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, which is kept for the destructor. The destructor also
    // runs when an ASSERT leaves the test early, so later tests do not inherit the mask.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(WriteFileAtomically, NewFileGetsTheUmaskMode)
{
    TempFolder folder;
    ScopedUmask mask(027);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder.File("new.gsd"), "content\r\n", error)) << error;
    EXPECT_EQ(ReadFileText(folder.File("new.gsd")), "content\r\n");
    // 0666 without the bits of 027 is 0640. A temporary file created with a private mode such as
    // 0600 must therefore be given the usual mode before it takes the target's name.
    EXPECT_EQ(ModeOf(folder.File("new.gsd")), 0640u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"new.gsd"});

    // Empty content is a valid file, not an error.
    ASSERT_TRUE(WriteFileAtomically(folder.File("empty.gsd"), "", error)) << error;
    EXPECT_EQ(ReadFileText(folder.File("empty.gsd")), "");
}

TEST(WriteFileAtomically, NamesUpToTheSystemsLimitAreWritten)
{
    // The temporary file beside the target must not need a longer name than the target's own.
    TempFolder folder;
    const long nameMax = ::pathconf(folder.Path().c_str(), _PC_NAME_MAX);
    // Also catches the -1 of a failed pathconf, and keeps the subtractions below from going under
    // zero.
    ASSERT_GT(nameMax, 16);
    // With a limit of 255 the names have 247 and 255 bytes. At the full length not one character
    // can be added to form a temporary name, and at 8 less only a short suffix would fit.
    for (const std::size_t length :
         {static_cast<std::size_t>(nameMax) - 8, static_cast<std::size_t>(nameMax)}) {
        const std::string name = std::string(length - 4, 'n') + ".gsd";
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(folder.File(name), "first", error))
            << length << ": " << error;
        // The second write takes the path that replaces an existing file, the first the one that
        // creates it.
        ASSERT_TRUE(WriteFileAtomically(folder.File(name), "second", error))
            << length << ": " << error;
        EXPECT_EQ(ReadFileText(folder.File(name)), "second");
    }
    EXPECT_EQ(Names(folder.Path()).size(), 2u);
}

TEST(WriteFileAtomically, ReplacingKeepsTheOldMode)
{
    TempFolder folder;
    const std::string path = folder.Write("old.gsd", "old content");
    ::chmod(path.c_str(), 0604);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(ReadFileText(path), "new");
    // 0604 is not what a common umask gives a new file (022 gives 0644), so the mode can only have
    // come from the old file.
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"old.gsd"});
}

TEST(WriteFileAtomically, ReplacingKeepsTheOwnerAndGroup)
{
    // A group other than the process's own: any for root (daemon's 1), else one of the
    // supplementary groups, which an owner may give a file.
    const bool root = ::geteuid() == 0;
    gid_t otherGroup = 1;
    if (!root) {
        std::vector<gid_t> groups(64);
        const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
        // getgroups gives -1 when the process has more groups than the buffer holds. That counts
        // as none, and the test is then skipped.
        groups.resize(static_cast<std::size_t>(std::max(count, 0)));
        const auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end()) GTEST_SKIP() << "no group other than the process's own";
        otherGroup = *other;
    }
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
    };
    std::vector<Case> cases = {{"another group", ::geteuid(), otherGroup}};
    // Giving a file to another owner needs root, so this case is added only then.
    if (root) cases.push_back({"another owner and group", 1, 1});
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("shared.gsd", "old");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0) << std::strerror(errno);
        ::chmod(path.c_str(), 0664);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
        EXPECT_EQ(ReadFileText(path), "new");
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The replacement is a new file that at first belongs to the process, so owner and group
        // have to be carried over on purpose.
        EXPECT_EQ(info.st_uid, c.owner);
        EXPECT_EQ(info.st_gid, c.group);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
    }
}

TEST(WriteFileAtomically, FailingCloseKeepsTheOldFile)
{
    // The data may be lost when close() fails: the old file must not be replaced by it.
    TempFolder folder;
    const std::string path = folder.Write("keep.gsd", "the old content\r\n");
    std::string error;
    // Matches only names that begin with a dot in this folder; closing keep.gsd itself or the
    // folder is not disturbed.
    g_failClosePrefix = folder.Path() + "/.";  // the temporary file beside the target
    const bool written = WriteFileAtomically(path, "the new content\r\n", error);
    // Cleared before any check, so that the reads and listings below close their descriptors
    // normally.
    g_failClosePrefix.clear();
    EXPECT_FALSE(written);
    // The reason must be that of the failed close, even though removing the temporary file comes
    // after it and could change errno.
    EXPECT_EQ(error, "Input/output error");
    EXPECT_EQ(ReadFileText(path), "the old content\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"keep.gsd"});

    // Only that close fails: the same write then goes through.
    ASSERT_TRUE(WriteFileAtomically(path, "the new content\r\n", error)) << error;
    EXPECT_EQ(ReadFileText(path), "the new content\r\n");
}

// The write follows the chain link-to-link.ini, link.ini, real/target.ini and replaces the file at
// its end. Replacing the name that was given would turn the link into a plain file and leave the
// real one old.
TEST(WriteFileAtomically, LinkTargetIsReplacedAndTheLinkStays)
{
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    const std::string target = folder.Write("real/target.ini", "old");
    ::chmod(target.c_str(), 0600);
    // A relative link counts from the folder that holds it, not from the working directory, and
    // has to be resolved that way.
    fs::create_symlink("real/target.ini", folder.File("link.ini"));
    fs::create_symlink(folder.File("link.ini"), folder.File("link-to-link.ini"));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder.File("link-to-link.ini"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.File("link.ini")));
    EXPECT_TRUE(fs::is_symlink(folder.File("link-to-link.ini")));
    EXPECT_EQ(ReadFileText(target), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
    // The temporary file belongs beside the real target, so that is the folder to search for
    // leftovers.
    EXPECT_EQ(Names(folder.File("real")), std::vector<std::string>{"target.ini"});

    // A dangling link is given its target.
    fs::create_symlink("real/later.ini", folder.File("dangling.ini"));
    ASSERT_TRUE(WriteFileAtomically(folder.File("dangling.ini"), "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.File("dangling.ini")));
    EXPECT_EQ(ReadFileText(folder.File("real/later.ini")), "made");
}

TEST(WriteFileAtomically, FailuresLeaveTheOldFileAndNoTemporary)
{
    TempFolder folder;
    fs::create_directory(folder.File("folder.gsd"));
    fs::create_symlink("loop-b", folder.File("loop-a"));
    fs::create_symlink("loop-a", folder.File("loop-b"));
    ASSERT_EQ(::mkfifo(folder.File("pipe.gsd").c_str(), 0600), 0);
    fs::create_symlink("/dev/full", folder.File("full.gsd"));
    struct Case {
        const char* name;
        std::string path;
        const char* error;
    } const cases[] = {
        {"missing folder", folder.File("missing/a.gsd"), "No such file or directory"},
        {"target is a folder", folder.File("folder.gsd"), "Is a directory"},
        {"link cycle", folder.File("loop-a"), "Too many levels of symbolic links"},
        // Never opened: a FIFO without a reader would hold the save up, a device is no file.
        {"FIFO", folder.File("pipe.gsd"), "Invalid argument"},
        {"link to a device", folder.File("full.gsd"), "Invalid argument"},
        {"the device itself", "/dev/full", "Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "new", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"folder.gsd", "full.gsd", "loop-a", "loop-b", "pipe.gsd"}));
    EXPECT_TRUE(fs::is_empty(folder.File("folder.gsd")));
}

TEST(WriteFileAtomically, WriteFailingPartWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.Write("keep.gsd", "the old content\r\n");
    const std::string big(1 << 20, 'x');

    // The size limit is set in a child because it holds for the whole process, and a lowered hard
    // limit cannot be raised again without privilege.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit: returning would run the remaining tests a second time.
    // Its checks cannot reach the parent's results either, so the exit status carries the verdict.
    if (child == 0) {
        // Past 4 KiB every write fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // 1 MiB against a limit of 4096 bytes: the first part can be written before the error
        // comes, so a partial temporary file has to be removed.
        const bool ok = WriteFileAtomically(path, big, error);
        ::_exit(!ok && error == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status below means something only if the child ended normally and was not killed by
    // a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the expected error";
    EXPECT_EQ(ReadFileText(path), "the old content\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"keep.gsd"});
}

TEST(WriteFileAtomically, ReadOnlyFolderFailsWithTheSystemReason)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempFolder folder;
    // The file itself stays writable; only the folder is closed to new entries. The save therefore
    // fails where it has to create its temporary file, and must not fall back to writing in place.
    const std::string path = folder.Write("keep.gsd", "old");
    ::chmod(folder.Path().c_str(), 0555);
    std::string error;
    // An EXPECT, so that the test goes on to the second chmod, which makes the folder writable
    // again and lets it be cleaned up.
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "Permission denied");
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadFileText(path), "old");
}

}  // namespace
}  // namespace quorvel
