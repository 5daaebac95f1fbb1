#include "text/ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

bool ReadFileContent(const std::string& path, std::string& content, int& errorNumber)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errorNumber = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        errorNumber = errno;
        ::close(fd);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        errorNumber = EISDIR;
        ::close(fd);
        return false;
    }
    content.clear();
    // The size is a hint only: files under /proc report 0, and a file may grow while read.
    if (S_ISREG(info.st_mode) && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t used = 0;
    while (true) {
        content.resize(used + kChunk);
        const ssize_t got = ::read(fd, content.data() + used, kChunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            ::close(fd);
            content.clear();
            return false;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    content.resize(used);
    ::close(fd);
    return true;
}

}  // namespace quorvel
