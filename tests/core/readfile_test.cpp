#include "text/ReadFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using test::ReadFileText;
using test::TempFolder;

std::string Pattern(std::size_t size)
{
    std::string content(size, '\0');
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 23);
    return content;
}

TEST(ReadFileContent, EveryByteOfFilesAroundTheBufferSizes)
{
    // The sizes next to the edges a reader may have: nothing, one byte, a page, the size of a
    // buffer for files of unknown size, and twice that.
    TempFolder folder;
    for (const std::size_t size :
         {0u, 1u, 2u, 4095u, 4096u, 4097u, 65535u, 65536u, 65537u, 131073u}) {
        SCOPED_TRACE(size);
        const std::string expected = Pattern(size);
        const std::string path = folder.Write("file.gsd", expected);
        std::string content = "left over from before";
        int errorNumber = -1;
        ASSERT_TRUE(ReadFileContent(path, content, errorNumber)) << std::strerror(errorNumber);
        EXPECT_EQ(content.size(), size);
        EXPECT_TRUE(content == expected);
    }
}

// A file whose size the system does not know beforehand arrives in several reads: a file under
// /proc reports the size 0, whatever it holds.
TEST(ReadFileContent, FileOfUnknownSizeIsReadToItsEnd)
{
    // Small: this process's own command line.
    std::string content;
    int errorNumber = 0;
    ASSERT_TRUE(ReadFileContent("/proc/self/cmdline", content, errorNumber))
        << std::strerror(errorNumber);
    EXPECT_EQ(content, ReadFileText("/proc/self/cmdline"));
    EXPECT_FALSE(content.empty());

    // Large: the command line of a child given three arguments of 60000 bytes, several times
    // any first guess of a buffer. The child tells when it runs, then waits for its input to end.
    std::vector<std::string> arguments = {"/bin/sh", "-c", "echo; read line", "sh"};
    for (char c : {'x', 'y', 'z'}) arguments.push_back(std::string(60000, c) + Pattern(17));
    std::string expected;
    for (const std::string& argument : arguments) expected += argument + '\0';

    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    char ready = 0;
    const ssize_t got = ::read(fromChild[0], &ready, 1);
    std::string large;
    const bool read = got == 1 && ReadFileContent("/proc/" + std::to_string(child) + "/cmdline",
                                                  large, errorNumber);
    ::close(toChild[1]);  // the child's read ends, and so does the child
    ::close(fromChild[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child did not start";
    ASSERT_TRUE(read) << std::strerror(errorNumber);
    EXPECT_EQ(large.size(), expected.size());
    EXPECT_TRUE(large == expected);
}

TEST(ReadFileContent, ReadsEveryByteOfAFileThroughALink)
{
    TempFolder folder;
    std::string content(3 << 20, '\0');  // more than one read chunk
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    const std::string path = folder.Write("big.fnl", content);
    std::string read = "old";
    int errorNumber = 0;
    ASSERT_TRUE(ReadFileContent(path, read, errorNumber));
    EXPECT_TRUE(read == content);

    ASSERT_TRUE(ReadFileContent(folder.Write("empty.fnl", ""), read, errorNumber));
    EXPECT_EQ(read, "");

    std::filesystem::create_symlink("big.fnl", folder.File("link.fnl"));
    ASSERT_TRUE(ReadFileContent(folder.File("link.fnl"), read, errorNumber));
    EXPECT_EQ(read.size(), content.size());
}

TEST(ReadFileContent, FailsForWhatIsNoReadableFileWithItsReason)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("folder.fnl"));
    std::filesystem::create_symlink("nowhere.fnl", folder.File("dangling.fnl"));
    std::filesystem::create_symlink("folder.fnl", folder.File("to-folder.fnl"));
    // A named pipe without a writer would block for ever, a device may never end.
    ASSERT_EQ(::mkfifo(folder.File("pipe.gsd").c_str(), 0600), 0);
    struct Case {
        std::string Path;
        int Error;
    };
    const Case cases[] = {
        {folder.File("missing.fnl"), ENOENT},
        {folder.File("folder.fnl"), EISDIR},
        {folder.File("dangling.fnl"), ENOENT},
        {folder.File("to-folder.fnl"), EISDIR},
        {folder.File("folder.fnl/inside"), ENOENT},
        {"", ENOENT},
        {folder.File("pipe.gsd"), EINVAL},
        {"/dev/zero", EINVAL},
        // Opened, but the read itself fails: the kernel reads no memory of a process at 0.
        {"/proc/self/mem", EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        std::string content;
        int errorNumber = 0;
        EXPECT_FALSE(ReadFileContent(c.Path, content, errorNumber));
        EXPECT_EQ(errorNumber, c.Error) << std::strerror(errorNumber);
    }
}

TEST(ReadFileContent, FailsWithoutReadPermission)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempFolder folder;
    const std::string path = folder.Write("locked.fnl", "\"M1\", \"x\", 1, 0, 0\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    std::string content;
    int errorNumber = 0;
    EXPECT_FALSE(ReadFileContent(path, content, errorNumber));
    EXPECT_EQ(errorNumber, EACCES);
}

// A pipe gives its bytes in pieces whatever the reader asks for: every piece arrives, past the
// size of one read, and a descriptor that cannot be read is told with its errno.
TEST(ReadToEnd, ReadsAPipeToItsEndAndTellsAFailedRead)
{
    const std::string expected = Pattern(3 * 65536 + 7);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        for (std::size_t at = 0; at < expected.size(); at += 1000) {
            const std::size_t length = std::min<std::size_t>(1000, expected.size() - at);
            if (::write(fds[1], expected.data() + at, length) != static_cast<ssize_t>(length))
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string content = "left over from before";
    int errorNumber = 0;
    EXPECT_TRUE(ReadToEnd(fds[0], content, errorNumber)) << std::strerror(errorNumber);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(content.size(), expected.size());
    EXPECT_TRUE(content == expected);

    EXPECT_FALSE(ReadToEnd(-1, content, errorNumber));
    EXPECT_EQ(errorNumber, EBADF);
}

}  // namespace
}  // namespace quorvel
