// Limits that hold on any input: a file of 100 MB, or a single line of 10 MB, is read in time
// linear in its size, refused or accepted, never hanging, and in memory proportional to it.
//
// Each case runs twice in a child process, at a size and at ten times that size, and compares
// the two: linear work grows about tenfold, quadratic work a hundredfold. The child measures its
// own time and peak memory, and an alarm ends it if it hangs. No absolute time is asserted.

#include "catalogue/FunctionList.h"
#include "catalogue/LineReader.h"
#include "gsd/Reader.h"
#include "mru/IniFile.h"
#include "mru/MRUList.h"
#include "selection/ListOps.h"
#include "support/TempFolder.h"
#include "text/ReadFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace quorvel {
namespace {

// Under the sanitizers everything is several times slower and larger: the same shapes at a
// quarter of the size keep the run short while still telling linear from quadratic.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t SizeDivisor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t SizeDivisor = 4;
#else
constexpr std::size_t SizeDivisor = 1;
#endif
#else
constexpr std::size_t SizeDivisor = 1;
#endif

constexpr std::size_t MB = std::size_t{1} << 20;
constexpr unsigned HangSeconds = 120;

const Language& English()
{
    static const Language language;
    return language;
}

// Content of about `size` bytes made by repeating `piece` after `head`, then `tail`.
std::string Repeat(std::string_view head, std::string_view piece, std::size_t size,
                   std::string_view tail)
{
    std::string text;
    text.reserve(size + head.size() + piece.size() + tail.size());
    text += head;
    while (text.size() < size) text += piece;
    text += tail;
    return text;
}

// A GSD file of this editor's header with its document keys, `fill` repeated up to the size at
// the place of `where`.
std::string GsdWithLongValue(const char* where, std::string_view fill, std::size_t size)
{
    const std::string head =
        "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\r\nIdent_Number = 0x05AA\r\n";
    const std::string prm = "User_Prm_Data_Len=4\r\nUser_Prm_Data=0x00,0x01,0x00,0x01";
    const std::string lengths = "\r\nMax_Input_Len=2\r\nMax_Output_Len=1\r\nMax_Data_Len=3\r\n";
    const std::string module = "Module=\"ZEL-K\" 0x10,0x30";
    if (std::string_view(where) == "prm")
        return Repeat(head + prm, fill, size, lengths + module + "\r\nEndmodule\r\n");
    return Repeat(head + prm + lengths + module, fill, size, "\r\nEndmodule\r\n");
}

struct Measurement {
    double Seconds = 0;
    long GrowthKB = 0;  // peak memory during the work less the peak before it
    bool Completed = false;
};

double CpuSeconds(const rusage& usage)
{
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Builds the content of `size` bytes and does the work in a child process.
Measurement MeasureInChild(const std::function<std::string(std::size_t)>& make, std::size_t size,
                           const std::function<void(std::string_view)>& work)
{
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(HangSeconds);
        const std::string content = make(size);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        work(content);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        Measurement m;
        // The child's own processor time, not the wall clock: other tests running beside this
        // one on a small machine must not make linear work look quadratic.
        m.Seconds = CpuSeconds(after) - CpuSeconds(before);
        m.GrowthKB = after.ru_maxrss - before.ru_maxrss;
        m.Completed = true;
        const bool sent = ::write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    Measurement m;
    const bool received = ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return m;
}

void ReadGsd(std::string_view content)
{
    [[maybe_unused]] const GsdReadResult result = ReadGSDContent(content, Catalogue_t{}, English());
}

void ParseFunctions(std::string_view content)
{
    LineReader reader(content, English().Page);
    DequeFunctionID functions;
    ParseFunctionList(reader, functions, English());
}

void ReadIni(std::string_view content)
{
    IniFile ini = IniFile::Parse(content);
    for (int key = 1; key <= 5; ++key) ini.Read("MRUMenu", std::to_string(key));
    ini.Write("MRUMenu", "1", "/home/user/new.gsd");
    [[maybe_unused]] const std::string text = ini.Text();
}

// The edits of a selection list on a list as long as an opened file can make it (its output
// pairs are not bounded): every other record moved before the middle in one drop, then deleted,
// then dropped from another list into the middle. One record per 64 bytes of the content.
void EditLongSelection(std::string_view content)
{
    DequeFunctionID list(content.size() / 64, MakeFunctionID('M', '1'));
    Selected everyOther(list.size());
    for (std::size_t i = 1; i < everyOther.size(); i += 2) everyOther[i] = true;
    MoveSelectedWithin(list, everyOther, static_cast<int>(list.size() / 2));
    EraseSelected(list, everyOther);
    const DequeFunctionID source = list;
    CopySelectedInto(source, everyOther, list, static_cast<int>(list.size() / 2));
}

constexpr std::string_view FunctionLine = "\"S1\", \"Set value of loop 1\", 1, 0, 1\r\n";

struct Case {
    const char* Name;
    std::size_t LargeSize;  // the small run takes a tenth of it
    std::function<std::string(std::size_t)> Make;
    std::function<void(std::string_view)> Work;
};

const Case Cases[] = {
    // 100 MB files.
    {"GsdOfFunctionLines", 100 * MB, [](std::size_t n) { return Repeat("", FunctionLine, n, ""); },
     ReadGsd},
    {"FunctionListOfFunctionLines", 100 * MB,
     [](std::size_t n) { return Repeat("", FunctionLine, n, ""); }, ParseFunctions},
    {"GsdOfCommentsAndBlankLines", 100 * MB,
     [](std::size_t n) { return Repeat("", "; a comment\r\n\r\n \t\r\n", n, ""); }, ReadGsd},
    // Many tiny lines and many distinct keys: the most memory and the most lookups per byte.
    {"GsdOfTwoByteLines", 10 * MB, [](std::size_t n) { return Repeat("", "=\n", n, ""); }, ReadGsd},
    {"GsdOfDistinctKeys", 10 * MB,
     [](std::size_t n) {
         std::string text;
         for (std::size_t i = 0; text.size() < n; ++i)
             text += "Key" + std::to_string(i) + " = value\r\n";
         return text;
     },
     ReadGsd},
    {"IniOfDistinctKeys", 10 * MB,
     [](std::size_t n) {
         std::string text = "[Other]\n";
         for (std::size_t i = 0; text.size() < n; ++i)
             text += "Key" + std::to_string(i) + "=value\n";
         return text + "[MRUMenu]\n1=/a.gsd\n";
     },
     ReadIni},
    // Single lines of 10 MB.
    {"OneLongLine", 10 * MB, [](std::size_t n) { return std::string(n, 'x') + "\n"; }, ReadGsd},
    {"OneLongModuleStatement", 10 * MB,
     [](std::size_t n) { return GsdWithLongValue("module", ",0x5F", n); }, ReadGsd},
    {"OneLongUserParameterData", 10 * MB,
     [](std::size_t n) { return GsdWithLongValue("prm", ",0x4D", n); }, ReadGsd},
    // A long first line of a key, then that key again and again: every later line takes the
    // first line's value, which must not be trimmed or copied once per line.
    {"LongValueThenTheSameKeyRepeated", 10 * MB,
     [](std::size_t n) {
         const std::string head =
             "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\r\nIdent_Number = 0x05AA\r\n"
             "User_Prm_Data_Len=4\r\nUser_Prm_Data=0x00,0x01,0x00,0x01\r\n"
             "Max_Input_Len=2\r\nMax_Output_Len=1\r\nMax_Data_Len=3\r\n";
         const std::string model = "Model_Name = \"ZEL-K\"" + std::string(n / 4, ' ') + "\r\n";
         const std::string module = "Module=\"ZEL-K\" 0x10,0x30" + std::string(n / 4, ' ') + "\r\n";
         return Repeat(Repeat(head + model, "Model_Name = y\r\n", n / 2, module), "Module=z\r\n", n,
                       "");
     },
     ReadGsd},
    {"ALongSelectionEditedAtOnce", 64 * MB, [](std::size_t n) { return std::string(n, 'x'); },
     EditLongSelection},
    {"OneLongLineOfContinuations", 10 * MB,
     [](std::size_t n) { return Repeat("Module=\"ZEL-K\" 0x10", ",0x30\\\r\n", n, "\r\n"); },
     ReadGsd},
    {"OneLongFunctionLine", 10 * MB,
     [](std::size_t n) { return Repeat("\"M1\", \"", "a name,", n, "\", 1, 1, 1\r\n"); },
     ParseFunctions},
    {"OneLongIniLine", 10 * MB,
     [](std::size_t n) { return Repeat("[MRUMenu]\n1=", "/long", n, "\n"); }, ReadIni},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

class Limits : public ::testing::TestWithParam<Case> {};

TEST_P(Limits, LinearInTimeAndMemory)
{
    const Case& c = GetParam();
    const std::size_t large = c.LargeSize / SizeDivisor;
    const Measurement small = MeasureInChild(c.Make, large / 10, c.Work);
    const Measurement big = MeasureInChild(c.Make, large, c.Work);
    ASSERT_TRUE(small.Completed && big.Completed)
        << "the work crashed or hung for " << HangSeconds << " s";

    // Linear work grows about tenfold; quadratic work would grow a hundredfold. Times below a
    // few milliseconds say nothing and are left alone.
    if (big.Seconds > 0.05) {
        EXPECT_LT(big.Seconds / std::max(small.Seconds, 1e-3), 40.0)
            << small.Seconds << " s for " << large / 10 << " bytes, " << big.Seconds << " s for "
            << large;
    }
    // Memory: proportional to the input, with room for one std::string and one view entry per
    // line of the worst shape (two-byte lines, about 40 bytes per byte of input).
    for (const auto& [size, m] : {std::pair{large / 10, small}, std::pair{large, big}}) {
        EXPECT_LT(static_cast<double>(m.GrowthKB) * 1024.0,
                  64.0 * static_cast<double>(size) + 8.0 * MB)
            << m.GrowthKB << " KB for " << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(AnyInput, Limits, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.Name);
                         });

// The peak memory that `work` adds in a child process, in bytes; negative when it crashed.
double PeakGrowthInChild(const std::function<void()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(HangSeconds);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        work();
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long growthKB = after.ru_maxrss - before.ru_maxrss;
        const bool sent =
            ::write(fds[1], &growthKB, sizeof growthKB) == static_cast<ssize_t>(sizeof growthKB);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    long growthKB = 0;
    const bool received =
        ::read(fds[0], &growthKB, sizeof growthKB) == static_cast<ssize_t>(sizeof growthKB);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(growthKB) * 1024.0;
}

// A file of `size` bytes: `head`, then `piece` repeated, written in parts so that the test
// itself never holds it.
std::string WriteRepeated(const std::string& path, std::string_view head, std::string_view piece,
                          std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return {};
    std::fwrite(head.data(), 1, head.size(), file);
    std::string part;
    while (part.size() < (1 << 20)) part += piece;
    for (std::size_t written = head.size(); written < size; written += part.size())
        std::fwrite(part.data(), 1, part.size(), file);
    std::fclose(file);
    return path;
}

// The program's own files as they are read from disk: the file once in memory, and little
// besides however many lines it has (an ini file with CR LF line ends also takes a copy of its
// text to write it back): about twice its size at most.
TEST(LargeFiles, TakeAboutTheirOwnSizeInMemory)
{
    const std::size_t size = 48 * MB / SizeDivisor;
    const test::TempFolder temp;
    const std::string& folder = temp.Path();
    struct FileCase {
        const char* Name;
        std::string_view Head;
        std::string_view Piece;
        std::function<void(const std::string& path)> Work;
    };
    const FileCase cases[] = {
        {"GSD file of two-byte lines", "", "=\n",
         [](const std::string& path) { ReadGSDFile(path, Catalogue_t{}, English()); }},
        {"GSD file of comment lines", "", "; a comment line of the file\r\n",
         [](const std::string& path) { ReadGSDFile(path, Catalogue_t{}, English()); }},
        {"function list file of malformed lines", "", "x\n",
         [](const std::string& path) {
             FunctionListPage page;
             LoadFunctionListFile(path, English(), page);
         }},
        // Reading the recent files, adding one and writing the file back, as an open does.
        {"ini file of two-byte lines", "[MRUMenu]\n1=/home/user/a.gsd\n[Other]\n", "a\n",
         [](const std::string& path) {
             IniFile ini;
             std::string error;
             if (!ini.Load(path, error)) std::abort();
             for (int key = 1; key <= 9; ++key) ini.Read(MRUSection, std::to_string(key));
             for (int key = 1; key <= 9; ++key)
                 ini.Write(MRUSection, std::to_string(key), "/home/user/b.gsd");
             if (!ini.Save(path, error)) std::abort();
         }},
        {"ini file of two-byte lines, CR LF", "[MRUMenu]\r\n1=/home/user/a.gsd\r\n[Other]\r\n",
         "a\r\n",
         [](const std::string& path) {
             IniFile ini;
             std::string error;
             if (!ini.Load(path, error)) std::abort();
             ini.Write(MRUSection, "2", "/home/user/b.gsd");
             if (!ini.Save(path, error)) std::abort();
         }},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = WriteRepeated(folder + "/file", c.Head, c.Piece, size);
        const double growth = PeakGrowthInChild([&] { c.Work(path); });
        ASSERT_GE(growth, 0) << "the work crashed or hung";
        EXPECT_LT(growth, 2.0 * static_cast<double>(size) + 8.0 * MB)
            << growth / MB << " MB for " << size / MB << " MB";
        std::remove(path.c_str());
    }
    // The ini file kept every other line as it was.
    const std::string path =
        WriteRepeated(folder + "/Quorvel.ini", "[MRUMenu]\n1=/a.gsd\n[Other]\n", "a\n", MB);
    std::string before;
    int errorNumber = 0;
    ASSERT_TRUE(ReadFileContent(path, before, errorNumber));
    IniFile ini;
    std::string error;
    ASSERT_TRUE(ini.Load(path, error));
    ini.Write(MRUSection, "2", "/b.gsd");
    ASSERT_TRUE(ini.Save(path, error)) << error;
    std::string after;
    ASSERT_TRUE(ReadFileContent(path, after, errorNumber));
    EXPECT_EQ(after, "[MRUMenu]\n1=/a.gsd\n2=/b.gsd\n" +
                         before.substr(std::string_view("[MRUMenu]\n1=/a.gsd\n").size()));
}

}  // namespace
}  // namespace quorvel
