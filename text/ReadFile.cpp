#include "text/ReadFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>

namespace quorvel {

namespace {

// A file of many megabytes is taken in large pages where the system offers them: a fault per
// 2 MB instead of per 4 KB when the buffer is first filled. Only advice; without it nothing
// changes but the time.
void AdviseLargePages(char* data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLargePage = 2 << 20;
    if (size < 2 * kLargePage) return;
    const auto begin =
        (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLargePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// Closes the descriptor however the read ends, std::bad_alloc from a file too large included.
struct Descriptor {
    int Fd;
    ~Descriptor()
    {
        if (Fd >= 0) ::close(Fd);
    }
};

}  // namespace

bool ReadFileContent(const std::string& path, std::string& content, int& errorNumber,
                     std::size_t spare)
{
    // Without blocking, so that opening a named pipe with no writer returns at once; the pipe is
    // then refused below like every other file that is not a regular file.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    const int fd = file.Fd;
    if (fd < 0) {
        errorNumber = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        errorNumber = errno;
        return false;
    }
    // A pipe may never end and a device such as /dev/zero never does: only regular files are
    // documents.
    if (!S_ISREG(info.st_mode)) {
        errorNumber = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // Room for the whole file and one byte more, so that a regular file is read to its end
    // into one buffer of its own size. The size is a hint only: files under /proc report 0, and
    // a file may grow while read, so the buffer doubles whenever it is full.
    constexpr std::size_t kUnknownSize = 64 * 1024;
    const bool sized = info.st_size > 0;
    content.clear();
    const std::size_t expected = sized ? static_cast<std::size_t>(info.st_size) + 1 : kUnknownSize;
    content.reserve(expected + spare);
    AdviseLargePages(content.data(), expected + spare);
    content.resize(expected);
    std::size_t used = 0;
    while (true) {
        if (used == content.size()) content.resize(2 * content.size());
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            content.clear();
            return false;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    content.resize(used);
    return true;
}

bool ReadToEnd(int fd, std::string& content, int& errorNumber)
{
    content.clear();
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        if (got == 0) return true;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace quorvel
