#pragma once

// A piece of a test run in a child process, as another user or under limits of its own, so that
// permission bits stop a test that runs as root and a limit never reaches the test itself.

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <string>

namespace quorvel::test {

constexpr uid_t NobodyUser = 65534;
constexpr gid_t NobodyGroup = 65534;

// Runs `work` in a child process, after `prepare` (in the child, with the parent's privileges:
// a mount namespace of its own, a limit of the file size). A process of root gives up root
// first for `user` (nobody and its group) unless `user` is 0; any other process stays itself.
// Returns what `work` returned, or a text that says how the child ended.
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
        if (user != 0 && ::geteuid() == 0 &&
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

// A child's preparation (InChild) that refuses writes past `bytes`: SIGXFSZ ignored, so that the
// write fails with EFBIG.
inline std::function<bool()> FileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
}

}  // namespace quorvel::test
