// Start-up of the editor to its first shown window, under the offscreen platform, beside a bare
// Qt program that shows one empty main window, run the same way in the same run.
//   - with the sample function lists in the program folder;
//   - with 100 function list files of 200 functions each.
// Each program folder is a temporary copy: the editor finds its function lists beside its own
// executable.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `program` (with `argument`, if not empty) under the offscreen platform and the
// exit-after-show hook; false when it did not end with status 0.
bool RunToFirstShow(const std::string& program, std::string argument = {})
{
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "QUORVEL_EXIT_AFTER_SHOW=1"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("QUORVEL_EXIT_AFTER_SHOW=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), argument.empty() ? nullptr : argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A program folder of its own: a copy of the editor and the given function list files.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name)
    {
        std::string pattern = (fs::temp_directory_path() / ("quorvel-startup-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        fs::copy_file(QUORVEL_EDITOR, folder_ / "Quorvel");
        fs::permissions(folder_ / "Quorvel", fs::perms::owner_all);
    }
    ~ProgramFolder() { fs::remove_all(folder_); }

    void CopySamples()
    {
        for (const auto& entry : fs::directory_iterator(QUORVEL_SOURCE_DIR "/data"))
            if (entry.path().extension() == ".fnl")
                fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }

    // `files` function list files of `functions` functions each, identifiers unique per file.
    void Generate(int files, int functions)
    {
        const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        for (int f = 0; f < files; ++f) {
            char name[64];
            std::snprintf(name, sizeof name, "Generated_Controller_%03d.fnl", f);
            std::ofstream out(folder_ / name, std::ios::binary);
            out << "; Generated for the start-up benchmark\r\n";
            for (int i = 0; i < functions; ++i)
                out << '"' << digits[static_cast<std::size_t>(i / 62 + 10)]
                    << digits[static_cast<std::size_t>(i % 62)]
                    << "\", \"Function " << i << " of controller " << f << "\", " << (i % 2) << ", 0, 1\r\n";
        }
    }

    std::string Editor() const { return (folder_ / "Quorvel").string(); }

private:
    fs::path folder_;
};

void Measure(benchmark::State& state, const std::string& program, const std::string& argument = {})
{
    for (auto _ : state) {
        if (!RunToFirstShow(program, argument)) {
            state.SkipWithError(("did not end with status 0: " + program).c_str());
            break;
        }
    }
}

void BM_StartupBareQtWindow(benchmark::State& state) { Measure(state, QUORVEL_BARE_WINDOW); }

void BM_StartupBareQtWindowWithText(benchmark::State& state)
{
    Measure(state, QUORVEL_BARE_WINDOW, "--text");
}

void BM_StartupQuorvelSamples(benchmark::State& state)
{
    ProgramFolder folder("samples");
    folder.CopySamples();
    Measure(state, folder.Editor());
}

void BM_StartupQuorvel100Lists(benchmark::State& state)
{
    ProgramFolder folder("large");
    folder.Generate(100, 200);
    Measure(state, folder.Editor());
}

BENCHMARK(BM_StartupBareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StartupBareQtWindowWithText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StartupQuorvelSamples)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StartupQuorvel100Lists)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    return quorvel::bench::RunWithRatios(argc, argv, {
        {"BM_StartupQuorvelSamples", "BM_StartupBareQtWindow"},
        {"BM_StartupQuorvel100Lists", "BM_StartupBareQtWindow"},
        {"BM_StartupBareQtWindowWithText", "BM_StartupBareQtWindow"},
        {"BM_StartupQuorvelSamples", "BM_StartupBareQtWindowWithText"},
        {"BM_StartupQuorvel100Lists", "BM_StartupBareQtWindowWithText"},
    });
}
