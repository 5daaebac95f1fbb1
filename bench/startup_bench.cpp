// Start-up of the editor to its first painted window and its resident memory at idle right
// after, beside Qt programs that show one window of the same size: one with a line of text (it
// pays Qt's font set-up, as every window with text must) and an empty one.
//
// Every figure is the processor time (user + system) of the whole process, from its start to
// its end after the first paint, as the kernel accounts it; the programs of one figure run in
// turn, one run of each per iteration (paired runs), and the figure is the median over the
// iterations, its ratio the median of the ratios of the pairs. Memory is the resident set of
// the process stopped at idle after its first paint (QUORVEL_EXIT_AFTER_SHOW=2).
//
// The programs run on the platform of the environment: under X (DISPLAY set, as run_all.sh does
// under Xvfb) with xcb, else offscreen. Each editor runs from a program folder of its own, a
// temporary copy beside its function list files, since it finds them beside its executable.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Program {
    std::string Path;
    std::vector<std::string> Arguments;
};

struct RunResult {
    double CpuSeconds = 0;
    double ResidentMiB = 0;
};

// The environment of every run: the caller's, with the stop-after-first-paint hook, and the
// offscreen platform when there is no X display to use.
std::vector<std::string> RunEnvironment()
{
    std::vector<std::string> env = {"QUORVEL_EXIT_AFTER_SHOW=2"};
    const char* display = std::getenv("DISPLAY");
    const bool x = display != nullptr && *display != '\0';
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && !x) env.push_back("QT_QPA_PLATFORM=offscreen");
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QUORVEL_EXIT_AFTER_SHOW=", 0) != 0) env.push_back(entry);
    }
    return env;
}

std::string PlatformName()
{
    if (const char* platform = std::getenv("QT_QPA_PLATFORM")) return platform;
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0' ? std::string("xcb on ") + display : "offscreen";
}

// VmRSS of a live process, in MiB; 0 when it cannot be read.
double ResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Runs `program` to its end after the first paint; reads its resident memory while it is
// stopped at idle. Throws when it cannot be started, does not stop and end within a minute, or
// ends with a status other than 0.
RunResult RunToFirstPaint(const Program& program)
{
    static std::vector<std::string> env = RunEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {program.Path};
    args.insert(args.end(), program.Arguments.begin(), program.Arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, program.Path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program.Path);

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t got = ::wait4(pid, &status, WNOHANG | WUNTRACED, &usage);
        if (got == pid && WIFSTOPPED(status)) {
            result.ResidentMiB = ResidentMiB(pid);
            ::kill(pid, SIGCONT);
            continue;
        }
        if (got == pid) break;
        if (got < 0 && errno != EINTR) throw std::runtime_error("cannot wait for " + program.Path);
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            throw std::runtime_error(program.Path + " did not end within a minute");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program.Path + " did not end with status 0");
    result.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A program folder of its own: a copy of the editor and the given function list files.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name)
    {
        std::string pattern =
            (fs::temp_directory_path() / ("quorvel-startup-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        fs::copy_file(QUORVEL_EDITOR, folder_ / "Quorvel");
        fs::permissions(folder_ / "Quorvel", fs::perms::owner_all);
    }
    ~ProgramFolder() { fs::remove_all(folder_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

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
            std::snprintf(name, sizeof name, "Generated_Controller_%04d.fnl", f);
            std::ofstream out(folder_ / name, std::ios::binary);
            out << "; Generated for the start-up benchmark\r\n";
            for (int i = 0; i < functions; ++i)
                out << '"' << digits[static_cast<std::size_t>(i / 62 + 10)]
                    << digits[static_cast<std::size_t>(i % 62)] << "\", \"Function " << i
                    << " of controller " << f << "\", " << (i % 2) << ", 0, 1\r\n";
        }
    }

    Program Editor() const { return {(folder_ / "Quorvel").string(), {}}; }

private:
    fs::path folder_;
};

const Program EmptyWindow{QUORVEL_BARE_WINDOW, {}};
const Program OneLineWindow{QUORVEL_BARE_WINDOW, {"--text"}};

// The medians of one figure: the program's and each reference's, and the pairs' ratios.
struct Figure {
    double CpuMs = 0;
    double ResidentMiB = 0;
    std::map<std::string, double> ReferenceCpuMs;
    std::map<std::string, double> CpuRatio;
    std::map<std::string, double> ResidentRatio;
    std::map<std::string, double> ReferenceResidentMiB;
};

std::map<std::string, Figure>& Figures()
{
    static std::map<std::string, Figure> figures;
    return figures;
}

// One iteration = one run of `program` and of each reference, the order turning round from one
// iteration to the next so that no program always runs first. One warm-up run of each first.
void MeasurePaired(benchmark::State& state, const std::string& figure, const Program& program,
                   const std::map<std::string, Program>& references)
{
    std::vector<std::pair<std::string, const Program*>> all = {{"", &program}};
    for (const auto& [name, reference] : references) all.emplace_back(name, &reference);
    try {
        for (const auto& entry : all) RunToFirstPaint(*entry.second);
        std::map<std::string, std::vector<double>> cpu, resident, cpuRatio, residentRatio;
        std::size_t turn = 0;
        for (auto _ : state) {
            std::map<std::string, RunResult> results;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const auto& [name, which] = all[(i + turn) % all.size()];
                results[name] = RunToFirstPaint(*which);
            }
            ++turn;
            const RunResult& own = results[""];
            state.SetIterationTime(own.CpuSeconds);
            for (const auto& [name, result] : results) {
                cpu[name].push_back(result.CpuSeconds * 1e3);
                resident[name].push_back(result.ResidentMiB);
                if (name.empty()) continue;
                cpuRatio[name].push_back(own.CpuSeconds / result.CpuSeconds);
                if (result.ResidentMiB > 0)
                    residentRatio[name].push_back(own.ResidentMiB / result.ResidentMiB);
            }
        }
        Figure& f = Figures()[figure];
        f.CpuMs = Median(cpu[""]);
        f.ResidentMiB = Median(resident[""]);
        state.counters["cpu_ms"] = f.CpuMs;
        state.counters["rss_MiB"] = f.ResidentMiB;
        for (const auto& [name, reference] : references) {
            f.ReferenceCpuMs[name] = Median(cpu[name]);
            f.ReferenceResidentMiB[name] = Median(resident[name]);
            f.CpuRatio[name] = Median(cpuRatio[name]);
            f.ResidentRatio[name] = Median(residentRatio[name]);
            state.counters["x_" + name] = f.CpuRatio[name];
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

const std::map<std::string, Program> BothReferences = {{"one_line", OneLineWindow},
                                                       {"empty", EmptyWindow}};
const std::map<std::string, Program> OneLineReference = {{"one_line", OneLineWindow}};

// Paired runs of the figures against the windows; fewer for the large folders, whose runs take
// seconds.
constexpr int Pairs = 15;
constexpr int ScalingRuns = 5;
constexpr int ScalingFunctions = 20;
const int ScalingFiles[] = {500, 1000, 2000, 3000};

void BM_StartupOneLineWindow(benchmark::State& state)
{
    MeasurePaired(state, "one-line window", OneLineWindow, {{"empty", EmptyWindow}});
}

void BM_StartupSamples(benchmark::State& state)
{
    ProgramFolder folder("samples");
    folder.CopySamples();
    MeasurePaired(state, "samples", folder.Editor(), BothReferences);
}

void BM_Startup100x200(benchmark::State& state)
{
    ProgramFolder folder("large");
    folder.Generate(100, 200);
    MeasurePaired(state, "100x200", folder.Editor(), BothReferences);
}

void BM_StartupFiles(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    ProgramFolder folder("files" + std::to_string(files));
    folder.Generate(files, ScalingFunctions);
    MeasurePaired(state, "files/" + std::to_string(files), folder.Editor(), OneLineReference);
    state.counters["ms_per_file"] = Figures()["files/" + std::to_string(files)].CpuMs / files;
}

BENCHMARK(BM_StartupOneLineWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(Pairs);
BENCHMARK(BM_StartupSamples)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs);
BENCHMARK(BM_Startup100x200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs);
BENCHMARK(BM_StartupFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(ScalingRuns)
    ->Arg(ScalingFiles[0])
    ->Arg(ScalingFiles[1])
    ->Arg(ScalingFiles[2])
    ->Arg(ScalingFiles[3]);

void Row(const char* what, double value, const char* unit, const char* reference,
         double referenceValue, double ratio, const char* goal)
{
    std::printf("  %-44s %9.1f %-3s %-16s %9.1f %-3s %6.2f   %s\n", what, value, unit, reference,
                referenceValue, unit, ratio, goal);
}

// Every figure beside its reference and their ratio, and the growth with the number of files.
void PrintSummary()
{
    auto& figures = Figures();
    std::printf(
        "\nStart-up to the first painted window (%s), processor time of the whole process,\n"
        "medians of paired runs; memory resident at idle after the first paint:\n\n",
        PlatformName().c_str());
    std::printf("  %-44s %13s %-16s %13s %6s   %s\n", "figure", "value", "reference", "", "ratio",
                "goal");
    const auto row = [&](const char* what, const std::string& key, const std::string& reference,
                         const char* goal, bool memory = false) {
        const auto found = figures.find(key);
        if (found == figures.end() || found->second.CpuRatio.count(reference) == 0) return;
        const Figure& f = found->second;
        const std::string shown = reference == "empty" ? "empty window" : "one-line window";
        if (memory)
            Row(what, f.ResidentMiB, "MiB", shown.c_str(), f.ReferenceResidentMiB.at(reference),
                f.ResidentRatio.at(reference), goal);
        else
            Row(what, f.CpuMs, "ms", shown.c_str(), f.ReferenceCpuMs.at(reference),
                f.CpuRatio.at(reference), goal);
    };
    row("one-line window", "one-line window", "empty", "");
    row("editor, sample folder", "samples", "one_line", "<= 1.20");
    row("editor, sample folder", "samples", "empty", "");
    row("editor, 100 files x 200 functions", "100x200", "one_line", "<= 1.40");
    row("editor, 100 files x 200 functions", "100x200", "empty", "");
    for (int files : ScalingFiles) {
        const std::string what = "editor, " + std::to_string(files) + " files x " +
                                 std::to_string(ScalingFunctions) + " functions";
        row(what.c_str(), "files/" + std::to_string(files), "one_line", "");
    }
    row("resident memory, sample folder", "samples", "one_line", "<= 1.15", true);
    row("resident memory, 100 files x 200 functions", "100x200", "one_line", "", true);

    // Linear growth: the cost of each further file stays the same from one size to the next.
    std::printf("\n  Growth with the number of files (processor time per further file):\n");
    double first = 0;
    for (std::size_t i = 1; i < std::size(ScalingFiles); ++i) {
        const auto a = figures.find("files/" + std::to_string(ScalingFiles[i - 1]));
        const auto b = figures.find("files/" + std::to_string(ScalingFiles[i]));
        if (a == figures.end() || b == figures.end()) continue;
        const double slope =
            (b->second.CpuMs - a->second.CpuMs) / (ScalingFiles[i] - ScalingFiles[i - 1]);
        if (first == 0) first = slope;
        std::printf("    %4d -> %4d files: %7.3f ms per file, %5.2f x the first step%s\n",
                    ScalingFiles[i - 1], ScalingFiles[i], slope, first > 0 ? slope / first : 0.0,
                    i == 1 ? "" : " (linear: about 1)");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
