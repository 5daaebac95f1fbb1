#pragma once

// Runs the built quorvel-gsd as a user would: a copy of it in a temporary program folder of its
// own (function list files and ini file chosen by the test), standard output and standard error
// captured, the exit status returned.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

struct RunResult {
    int Status = -1;  // the exit status; 128 + the signal when the tool was killed
    std::string Out;
    std::string Err;
};

struct RunOptions {
    std::optional<long> FileSizeLimit;  // RLIMIT_FSIZE of the tool, SIGXFSZ ignored
    std::optional<long> MemoryLimit;    // RLIMIT_AS of the tool, in bytes
    std::string Locale = "C.UTF-8";     // LC_ALL of the tool
    std::string WorkingFolder;          // empty: the test's own
    std::string StandardOutput;         // a file to write standard output to; empty: captured
    std::string StandardInput;          // a file to read standard input from; empty: none
    uid_t User = 0;                     // run as this user (and its group) when not 0
    std::vector<std::pair<std::string, std::string>> Environment;  // set for the tool
    // Standard output read 4 KB at a time, the tool stopped (SIGSTOP) and continued between
    // reads, as a slow reader of a pipe and a user's Ctrl+Z and fg would.
    bool PauseBetweenReads = false;
};

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// chdir step by step, so that a working folder longer than PATH_MAX can be reached.
inline bool ChangeFolder(const std::string& folder)
{
    if (!folder.empty() && folder.front() == '/' && chdir("/") != 0) return false;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        const std::string step = folder.substr(start, end - start);
        if (!step.empty() && chdir(step.c_str()) != 0) return false;
        start = end + 1;
    }
    return true;
}

// Stops the process, waits until it has stopped (or ended, which is left to be reaped), lets
// the pipe fill, and continues it.
inline void PauseAndContinue(pid_t pid)
{
    if (kill(pid, SIGSTOP) != 0) return;
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT);
    usleep(200);
    kill(pid, SIGCONT);
    usleep(200);
}

// Runs `exe` with `args`; both pipes are read together so that neither can fill up and stall.
inline RunResult Run(const std::string& exe, const std::vector<std::string>& args,
                     const RunOptions& options = {})
{
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        if (!options.StandardOutput.empty()) {
            const int fd = open(options.StandardOutput.c_str(), O_WRONLY);
            if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
            close(fd);
        }
        dup2(errPipe[1], 2);
        const int in = open(
            options.StandardInput.empty() ? "/dev/null" : options.StandardInput.c_str(), O_RDONLY);
        if (in < 0 || dup2(in, 0) < 0) _exit(126);
        close(in);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        if (options.FileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*options.FileSizeLimit),
                               static_cast<rlim_t>(*options.FileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.MemoryLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.MemoryLimit),
                               static_cast<rlim_t>(*options.MemoryLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (!options.WorkingFolder.empty() && !ChangeFolder(options.WorkingFolder)) _exit(126);
        if (options.User != 0 &&
            (setgroups(0, nullptr) != 0 || setgid(options.User) != 0 || setuid(options.User) != 0))
            _exit(126);
        setenv("LC_ALL", options.Locale.c_str(), 1);
        for (const auto& [name, value] : options.Environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    RunResult result;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const bool slow = options.PauseBetweenReads && i == 0;
            const ssize_t n = read(fds[i].fd, buffer, slow ? 4096 : sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
                if (slow) PauseAndContinue(pid);
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// A program folder of the test's own: a copy of the tool, the function list files of one
// fixture folder, and an ini file when the test gives one.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& fnlFixture = "cli/fnl", const std::string& ini = {})
    {
        char pattern[] = "/tmp/quorvel-cli-XXXXXX";
        folder_ = mkdtemp(pattern);
        fs::copy_file(fs::path(QUORVEL_PROGRAM_DIR) / "quorvel-gsd", folder_ / "quorvel-gsd");
        const fs::path fixtures = fs::path(QUORVEL_TEST_DATA) / fnlFixture;
        if (!fnlFixture.empty())
            for (const auto& entry : fs::directory_iterator(fixtures))
                fs::copy_file(entry.path(), folder_ / entry.path().filename());
        if (!ini.empty()) WriteFile(folder_ / "Quorvel.ini", ini);
        fs::create_directory(folder_ / "work");
    }
    ~ProgramFolder()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const fs::path& Folder() const { return folder_; }
    // A path in the folder that the tests write their files into.
    std::string Work(const std::string& name) const { return (folder_ / "work" / name).string(); }

    RunResult Run(const std::vector<std::string>& args, RunOptions options = {}) const
    {
        if (options.WorkingFolder.empty()) options.WorkingFolder = (folder_ / "work").string();
        return clitest::Run((folder_ / "quorvel-gsd").string(), args, options);
    }

private:
    fs::path folder_;
};

inline std::string Golden(const std::string& name)
{
    return ReadFile(fs::path(QUORVEL_TEST_DATA) / "gsd" / "golden" / name);
}

// The tests' common GSD file: description "Test", C = 2, D = 1, input M1 S1 A1, output S2 B1.
inline std::string BaseFile() { return ReadFile(fs::path(QUORVEL_TEST_DATA) / "cli/gsd/base.gsd"); }

}  // namespace clitest
