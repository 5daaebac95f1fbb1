#include "text/AtomicFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

using test::ReadFileText;
using test::TempFolder;
namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the process umask for one scope.
class ScopedUmask {
public:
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
    EXPECT_EQ(ModeOf(folder.File("new.gsd")), 0640u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"new.gsd"});

    ASSERT_TRUE(WriteFileAtomically(folder.File("empty.gsd"), "", error)) << error;
    EXPECT_EQ(ReadFileText(folder.File("empty.gsd")), "");
}

TEST(WriteFileAtomically, NamesUpToTheSystemsLimitAreWritten)
{
    // The temporary file beside the target must not need a longer name than the target's own.
    TempFolder folder;
    const long nameMax = ::pathconf(folder.Path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 16);
    for (const std::size_t length : {static_cast<std::size_t>(nameMax) - 8, static_cast<std::size_t>(nameMax)}) {
        const std::string name = std::string(length - 4, 'n') + ".gsd";
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(folder.File(name), "first", error)) << length << ": " << error;
        ASSERT_TRUE(WriteFileAtomically(folder.File(name), "second", error)) << length << ": " << error;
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
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"old.gsd"});
}

TEST(WriteFileAtomically, LinkTargetIsReplacedAndTheLinkStays)
{
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    const std::string target = folder.Write("real/target.ini", "old");
    ::chmod(target.c_str(), 0600);
    fs::create_symlink("real/target.ini", folder.File("link.ini"));
    fs::create_symlink(folder.File("link.ini"), folder.File("link-to-link.ini"));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder.File("link-to-link.ini"), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder.File("link.ini")));
    EXPECT_TRUE(fs::is_symlink(folder.File("link-to-link.ini")));
    EXPECT_EQ(ReadFileText(target), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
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
    struct Case {
        const char* name;
        std::string path;
        const char* error;
    } const cases[] = {
        {"missing folder", folder.File("missing/a.gsd"), "No such file or directory"},
        {"target is a folder", folder.File("folder.gsd"), "Is a directory"},
        {"link cycle", folder.File("loop-a"), "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "new", error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"folder.gsd", "loop-a", "loop-b"}));
    EXPECT_TRUE(fs::is_empty(folder.File("folder.gsd")));
}

TEST(WriteFileAtomically, WriteFailingPartWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.Write("keep.gsd", "the old content\r\n");
    const std::string big(1 << 20, 'x');

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past 4 KiB every write fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = WriteFileAtomically(path, big, error);
        ::_exit(!ok && error == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with the expected error";
    EXPECT_EQ(ReadFileText(path), "the old content\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"keep.gsd"});
}

TEST(WriteFileAtomically, ReadOnlyFolderFailsWithTheSystemReason)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempFolder folder;
    const std::string path = folder.Write("keep.gsd", "old");
    ::chmod(folder.Path().c_str(), 0555);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "Permission denied");
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadFileText(path), "old");
}

}  // namespace
}  // namespace quorvel
