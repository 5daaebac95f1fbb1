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
    // The floor ends after its first paint through a preloaded hook, not through
    // QUORVEL_EXIT_AFTER_SHOW, and prints its resident memory then on standard error.
    bool FloorPreload = false;
};

// The floor and its hook; empty when the build found no floor to build.
const std::string FloorProgram = QUORVEL_FLOOR;
const std::string FloorPreload = QUORVEL_FLOOR_PRELOAD;
bool HaveFloor() { return !FloorProgram.empty() && fs::exists(FloorProgram); }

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

// The environment of a run of `program`: the floor's with its hook, which prints its memory once
// the first paint is done and the event loop has turned once.
// Without `memory` the editor quits at once instead of stopping at idle, and the floor prints
// nothing.
std::vector<std::string> EnvironmentFor(const Program& program, bool memory)
{
    static const std::vector<std::string> base = RunEnvironment();
    std::vector<std::string> env = base;
    if (!memory) env.front() = "QUORVEL_EXIT_AFTER_SHOW=1";
    if (program.FloorPreload) {
        env.push_back("LD_PRELOAD=" + FloorPreload);
        if (memory) {
            env.push_back("FIRST_PAINT_RSS=1");
            env.push_back("IDLE_MS=0");
        }
    }
    return env;
}

// Runs `program` (its path and arguments after `prefix`, a tool that runs it) with standard output
// to /dev/null and standard error to `errors` (or /dev/null); returns the process id.
pid_t Spawn(const Program& program, const std::vector<std::string>& prefix,
            const std::string& errors, bool memory)
{
    std::vector<std::string> env = EnvironmentFor(program, memory);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = prefix;
    args.push_back(program.Path);
    args.insert(args.end(), program.Arguments.begin(), program.Arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     errors.empty() ? "/dev/null" : errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int error =
        posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

// A temporary file name for the standard error of one run.
std::string ErrorsFile()
{
    static const std::string name =
        (fs::temp_directory_path() / ("quorvel-startup-errors-" + std::to_string(::getpid())))
            .string();
    return name;
}

// The floor's resident memory at its first paint as its hook printed it ("RSS   12345 kB"), in
// MiB; 0 when it printed none.
double PrintedResidentMiB(const std::string& errors)
{
    std::ifstream in(errors);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("RSS", 0) == 0) return std::atof(line.c_str() + 3) / 1024.0;
    return 0;
}

// Runs `program` to its end after the first paint; reads its resident memory while it is
// stopped at idle (the floor: as it prints it). Throws when it cannot be started, does not stop
// and end within a minute, or ends with a status other than 0.
RunResult RunToFirstPaint(const Program& program)
{
    const std::string errors = program.FloorPreload ? ErrorsFile() : std::string();
    const pid_t pid = Spawn(program, {}, errors, true);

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
    if (program.FloorPreload) result.ResidentMiB = PrintedResidentMiB(errors);
    return result;
}

// The instructions of the whole process to its first paint, all threads, as callgrind counts
// them (deterministic where processor time is not); 0 without valgrind or when the count fails.
double Instructions(const Program& program)
{
    static const bool valgrind = std::system("valgrind --version >/dev/null 2>&1") == 0;
    if (!valgrind) return 0;
    const std::string out =
        (fs::temp_directory_path() / ("quorvel-startup-callgrind-" + std::to_string(::getpid())))
            .string();
    const pid_t pid = Spawn(program,
                            {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                             "--dump-line=no", "--compress-strings=no"},
                            std::string(), false);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    double total = 0;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            total = std::max(total, std::atof(line.c_str() + line.find(':') + 1));
    fs::remove(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? total : 0;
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
        // The floor reads the function lists of the folder it lies in, as the editor does.
        if (HaveFloor()) {
            fs::copy_file(FloorProgram, folder_ / "floor");
            fs::permissions(folder_ / "floor", fs::perms::owner_all);
        }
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
    Program Floor() const { return {(folder_ / "floor").string(), {}, true}; }

    // The references of a figure: `windows`, and the floor of this folder when there is one.
    std::map<std::string, Program> References(const std::map<std::string, Program>& windows) const
    {
        std::map<std::string, Program> all = windows;
        if (HaveFloor()) all.emplace("floor", Floor());
        return all;
    }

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
    // Instructions to the first paint, of the program and of the floor (0: not counted).
    double Instructions = 0;
    double FloorInstructions = 0;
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
        if (references.count("floor") != 0) {
            f.Instructions = Instructions(program);
            f.FloorInstructions = Instructions(references.at("floor"));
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
    MeasurePaired(state, "samples", folder.Editor(), folder.References(BothReferences));
}

void BM_Startup100x200(benchmark::State& state)
{
    ProgramFolder folder("large");
    folder.Generate(100, 200);
    MeasurePaired(state, "100x200", folder.Editor(), folder.References(BothReferences));
}

void BM_StartupFiles(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    ProgramFolder folder("files" + std::to_string(files));
    folder.Generate(files, ScalingFunctions);
    // The floor beside the editor at 1,000 and 3,000 files; the other sizes show the growth.
    const bool floor = files == 1000 || files == 3000;
    MeasurePaired(state, "files/" + std::to_string(files), folder.Editor(),
                  floor ? folder.References(OneLineReference) : OneLineReference);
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

// The goals of the figures against the floor, the same widgets with no behaviour: the editor may
// cost that much more than the window it shows.
constexpr double FloorInstructionsGoal = 1.10;
constexpr double FloorResidentGoal = 1.10;
constexpr double FloorCpuGoal = 1.15;
// Growth with the number of files stays linear: each step's cost per file within this factor of
// the first step's.
constexpr double LinearGrowthGoal = 1.25;

// One line of the table: the figure, its reference and their ratio, the goal of the ratio (0:
// none, the figure only shows the scale) and MISSED when the ratio is above it.
void Row(const std::string& what, double value, const char* unit, const std::string& reference,
         double referenceValue, double ratio, double goal)
{
    char goalText[16] = "-";
    if (goal > 0) std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
    std::printf("  %-44s %9.1f %-3s %-16s %9.1f %-3s %6.2f  %-8s %s\n", what.c_str(), value, unit,
                reference.c_str(), referenceValue, unit, ratio, goalText,
                goal > 0 && ratio > goal ? "MISSED" : "");
}

std::string ReferenceName(const std::string& reference)
{
    if (reference == "empty") return "empty window";
    if (reference == "floor") return "floor";
    return "one-line window";
}

// Every figure beside its reference, their ratio and its goal, and the growth with the number of
// files.
void PrintSummary()
{
    auto& figures = Figures();
    std::printf(
        "\nStart-up to the first painted window (%s), processor time of the whole process,\n"
        "medians of paired runs; memory resident at idle after the first paint; instructions to\n"
        "the first paint (callgrind, every thread). The floor shows the same widgets with no\n"
        "behaviour:\n\n",
        PlatformName().c_str());
    std::printf("  %-44s %13s %-16s %13s %6s  %-8s %s\n", "figure", "value", "reference", "",
                "ratio", "goal", "missed");
    const auto cpu = [&](const std::string& what, const std::string& key,
                         const std::string& reference, double goal) {
        const auto found = figures.find(key);
        if (found == figures.end() || found->second.CpuRatio.count(reference) == 0) return;
        const Figure& f = found->second;
        Row(what, f.CpuMs, "ms", ReferenceName(reference), f.ReferenceCpuMs.at(reference),
            f.CpuRatio.at(reference), goal);
    };
    const auto memory = [&](const std::string& what, const std::string& key,
                            const std::string& reference, double goal) {
        const auto found = figures.find(key);
        if (found == figures.end() || found->second.ResidentRatio.count(reference) == 0) return;
        const Figure& f = found->second;
        Row(what, f.ResidentMiB, "MiB", ReferenceName(reference),
            f.ReferenceResidentMiB.at(reference), f.ResidentRatio.at(reference), goal);
    };
    const auto instructions = [&](const std::string& what, const std::string& key) {
        const auto found = figures.find(key);
        if (found == figures.end() || found->second.FloorInstructions <= 0 ||
            found->second.Instructions <= 0)
            return;
        const Figure& f = found->second;
        Row(what, f.Instructions / 1e6, "M", "floor", f.FloorInstructions / 1e6,
            f.Instructions / f.FloorInstructions, FloorInstructionsGoal);
    };

    cpu("one-line window", "one-line window", "empty", 0);
    cpu("editor, sample folder", "samples", "one_line", 1.20);
    cpu("editor, sample folder", "samples", "empty", 0);
    cpu("editor, 100 files x 200 functions", "100x200", "one_line", 1.40);
    cpu("editor, 100 files x 200 functions", "100x200", "empty", 0);
    for (int files : ScalingFiles) {
        const std::string what = "editor, " + std::to_string(files) + " files x " +
                                 std::to_string(ScalingFunctions) + " functions";
        cpu(what, "files/" + std::to_string(files), "one_line", 0);
    }
    memory("resident memory, sample folder", "samples", "one_line", 1.15);
    memory("resident memory, 100 files x 200 functions", "100x200", "one_line", 0);

    // The four cases against the floor.
    const std::pair<const char*, std::string> floorCases[] = {
        {"sample folder", "samples"},
        {"100 files x 200 functions", "100x200"},
        {"1000 files x 20 functions", "files/1000"},
        {"3000 files x 20 functions", "files/3000"},
    };
    std::printf("\n");
    if (!HaveFloor()) std::printf("  (no floor was built: the figures against it are left out)\n");
    for (const auto& [what, key] : floorCases) {
        const std::string name = std::string("editor, ") + what;
        instructions("instructions, " + std::string(what), key);
        cpu(name, key, "floor", FloorCpuGoal);
        memory("resident memory, " + std::string(what), key, "floor", FloorResidentGoal);
    }

    // Linear growth: the cost of each further file stays the same from one size to the next.
    std::printf(
        "\n  Growth with the number of files (processor time per further file, against "
        "the first step):\n");
    double first = 0;
    for (std::size_t i = 1; i < std::size(ScalingFiles); ++i) {
        const auto a = figures.find("files/" + std::to_string(ScalingFiles[i - 1]));
        const auto b = figures.find("files/" + std::to_string(ScalingFiles[i]));
        if (a == figures.end() || b == figures.end()) continue;
        const double slope =
            (b->second.CpuMs - a->second.CpuMs) / (ScalingFiles[i] - ScalingFiles[i - 1]);
        if (first == 0) {
            first = slope;
            std::printf("    %4d -> %4d files: %7.3f ms per file (the reference)\n",
                        ScalingFiles[i - 1], ScalingFiles[i], slope);
            continue;
        }
        const double ratio = first > 0 ? slope / first : 0.0;
        std::printf("    %4d -> %4d files: %7.3f ms per file, %5.2f x the first step  <= %.2f %s\n",
                    ScalingFiles[i - 1], ScalingFiles[i], slope, ratio, LinearGrowthGoal,
                    ratio > LinearGrowthGoal ? "MISSED" : "");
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
