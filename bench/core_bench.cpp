// Figures of the core: opening, checking and saving the largest document the byte rule allows,
// and the line reader over a large file beside a plain scan of the same bytes for line ends.

#include "BenchSupport.h"

#include "catalogue/FunctionList.h"
#include "catalogue/LineReader.h"
#include "gsd/Reader.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"
#include "text/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace quorvel;

const Language& English()
{
    static const Language language = [] {
        Language l;
        l.Page = CodePage::FromName("UTF-8");
        return l;
    }();
    return language;
}

// The pages of the sample function lists, as the editor loads them.
const Catalogue_t& SampleCatalogue()
{
    static const Catalogue_t catalogue = [] {
        Catalogue_t pages;
        for (const std::string& path : FindFunctionListFiles(QUORVEL_SOURCE_DIR "/data")) {
            FunctionListPage page;
            if (LoadFunctionListFile(path, English(), page) == LoadStatus::Loaded)
                pages.push_back(page.Functions);
        }
        if (pages.empty()) throw std::runtime_error("no sample function lists in data/");
        return pages;
    }();
    return catalogue;
}

// 100 pages of 200 functions whose identifiers the sample pages do not use, so that a lookup
// of a sample function by a pass over the records would pass all 20,000 before its page.
const Catalogue_t& LargeCatalogue()
{
    static const Catalogue_t catalogue = [] {
        Catalogue_t pages;
        for (int p = 0; p < 100; ++p) {
            DequeFunctionID page;
            for (int f = 0; f < 200; ++f) {
                FunctionID_t r =
                    MakeFunctionID(static_cast<unsigned char>(0x80 + f % 64),
                                   static_cast<unsigned char>(0x80 + f / 64 + 4 * (p % 16)));
                r.Name = "Function " + std::to_string(f) + " of page " + std::to_string(p);
                page.push_back(r);
            }
            page.push_back(ControllerStatusEntry(English()));
            pages.push_back(page);
        }
        for (const DequeFunctionID& page : SampleCatalogue()) pages.push_back(page);
        return pages;
    }();
    return catalogue;
}

// The largest file the rule allows: 50 functions (taken in turn from the sample pages) and a
// 32-byte description, with the split, the controllers and the requests that give the most
// bytes while both directions stay within 160.
GsdDocument LargestDocument()
{
    DequeFunctionID functions;
    for (std::size_t i = 0; functions.size() < static_cast<std::size_t>(MaxSelectedFunctions); ++i)
        for (const DequeFunctionID& page : SampleCatalogue())
            if (i < page.size() &&
                functions.size() < static_cast<std::size_t>(MaxSelectedFunctions))
                functions.push_back(page[i]);

    GsdDocument best;
    std::size_t bestSize = 0;
    for (int nIn = 0; nIn <= MaxSelectedFunctions; ++nIn)
        for (int c = MinConnectedControllers; c <= MaxControllers; ++c)
            for (int d = 0; d <= MaxDemandData; ++d) {
                const int nOut = MaxSelectedFunctions - nIn;
                if (InputByteCount(nIn, c, d) > MaxBytesPerDirection ||
                    OutputByteCount(nOut, c, d) > MaxBytesPerDirection)
                    continue;
                GsdDocument doc;
                doc.InputParams.assign(functions.begin(), functions.begin() + nIn);
                doc.OutputParams.assign(functions.begin() + nIn, functions.end());
                doc.ConnectedControllers = c;
                doc.NumberOfDemandData = d;
                doc.Description = std::string(static_cast<std::size_t>(MaxDescriptionBytes), 'W');
                const std::size_t size = GSDContent(doc).size();
                if (size > bestSize) {
                    bestSize = size;
                    best = doc;
                }
            }
    return best;
}

const GsdDocument& Largest()
{
    static const GsdDocument document = LargestDocument();
    return document;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void CheckOk(benchmark::State& state, const GsdReadResult& result)
{
    if (result.Status != GsdReadResult::Status::Ok) state.SkipWithError(result.Reason.c_str());
}

void BM_OpenLargestDocument(benchmark::State& state)
{
    const std::string content = GSDContent(Largest());
    // As the editor opens: the catalogue's index is built once, beside the catalogue.
    static const FunctionIndex sampleIndex(SampleCatalogue());
    static const FunctionIndex largeIndex(LargeCatalogue());
    const FunctionIndex& catalogue = state.range(0) == 0 ? sampleIndex : largeIndex;
    for (auto _ : state) {
        GsdReadResult result = ReadGSDContent(content, catalogue, English());
        benchmark::DoNotOptimize(result);
        if (result.Status != GsdReadResult::Status::Ok) {
            CheckOk(state, result);
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * content.size()));
    state.SetLabel(std::to_string(content.size()) + " bytes, " +
                   (state.range(0) == 0 ? "sample pages" : "100 pages of 200 functions + samples"));
}
BENCHMARK(BM_OpenLargestDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenLargestDocumentFile(benchmark::State& state)
{
    TempFolder folder;
    const std::string path = folder.File("LARGEST.gsd");
    std::string error;
    if (!WriteFileAtomically(path, GSDContent(Largest()), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        GsdReadResult result = ReadGSDFile(path, SampleCatalogue(), English());
        benchmark::DoNotOptimize(result);
        if (result.Status != GsdReadResult::Status::Ok) {
            CheckOk(state, result);
            break;
        }
    }
}
BENCHMARK(BM_OpenLargestDocumentFile)->Unit(benchmark::kMicrosecond);

void BM_WriteLargestDocument(benchmark::State& state)
{
    for (auto _ : state) {
        std::string content = GSDContent(Largest());
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_WriteLargestDocument)->Unit(benchmark::kMicrosecond);

// Saving as the editor saves: a temporary file, flushed to disk, renamed over the old one.
void BM_SaveLargestDocument(benchmark::State& state)
{
    TempFolder folder;
    const std::string path = folder.File("LARGEST.gsd");
    for (auto _ : state) {
        std::string error;
        if (!WriteFileAtomically(path, GSDContent(Largest()), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveLargestDocument)->Unit(benchmark::kMicrosecond);

// About `megabytes` MB of function list lines with a comment and a continued line now and then.
std::string LargeText(std::int64_t megabytes)
{
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    std::string text;
    text.reserve(size + 128);
    for (std::size_t i = 0; text.size() < size; ++i) {
        if (i % 50 == 0) text += "; a comment line between the functions\r\n";
        if (i % 20 == 0)
            text += "\"M1\", \"A name continued on \\\r\n   the next line\", 1, 0, 0\r\n";
        else
            text += "\"S" + std::to_string(i % 10) + "\", \"Set value of loop " +
                    std::to_string(i) + "\", 1, 0, 1\r\n";
    }
    return text;
}

// One line of `megabytes` MB.
std::string LongLine(std::int64_t megabytes)
{
    std::string text(static_cast<std::size_t>(megabytes) << 20, 'x');
    text.back() = '\n';
    return text;
}

// The line reader as the readers use it: every logical line handed out as a view, in UTF-8
// (range 2 = 0) or CP932 (1), where a backslash at a line's end may be the trail byte of a
// double-byte character.
void BM_ReadLines(benchmark::State& state)
{
    const std::string text =
        state.range(1) == 0 ? LargeText(state.range(0)) : LongLine(state.range(0));
    const CodePage page = CodePage::FromName(state.range(2) == 0 ? "UTF-8" : "CP932");
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        LineReader reader(text, page);
        reader.ForEach([&](std::string_view line, std::size_t) {
            benchmark::DoNotOptimize(line);
            ++count;
            return true;
        });
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = static_cast<double>(count);
}

// The reference: finding every line end of the same bytes, and nothing else.
void BM_ScanLineEnds(benchmark::State& state)
{
    const std::string text =
        state.range(1) == 0 ? LargeText(state.range(0)) : LongLine(state.range(0));
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        const char* p = text.data();
        const char* end = text.data() + text.size();
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            ++count;
            p = static_cast<const char*>(found) + 1;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["lines"] = static_cast<double>(count);
}

// {megabytes, 0 = many function lines / 1 = one long line, 0 = UTF-8 / 1 = CP932}
BENCHMARK(BM_ReadLines)
    ->Args({64, 0, 0})
    ->Args({64, 0, 1})
    ->Args({10, 1, 0})
    ->Args({10, 1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLineEnds)
    ->Args({64, 0})
    ->Args({10, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMillisecond);

// The names of a large catalogue converted for the window, as every page shows them: ASCII
// names in CP932 (range 0 = 0), or Japanese ones (1).
std::vector<std::string> Names(std::int64_t japanese)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i)
        names.push_back(japanese ? "\x90\xDD\x92\xE8\x92\x6C " + std::to_string(i)  // 設定値
                                 : "Set value of loop " + std::to_string(i));
    return names;
}

void BM_NamesToUtf8(benchmark::State& state)
{
    const std::vector<std::string> names = Names(state.range(0));
    const CodePage page = CodePage::FromName("CP932");
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(page.ToUtf8(name));
}
BENCHMARK(BM_NamesToUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: a copy of each name, the least a conversion must do.
void BM_CopyNames(benchmark::State& state)
{
    const std::vector<std::string> names = Names(state.range(0));
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(std::string(name));
}
BENCHMARK(BM_CopyNames)->Arg(0)->Unit(benchmark::kMicrosecond);

// A 100 MB file that is not a GSD file of this editor, through the whole reader: how long a
// refusal takes.
void BM_OpenHugeForeignFile(benchmark::State& state)
{
    const std::string text = LargeText(state.range(0));
    for (auto _ : state) {
        GsdReadResult result = ReadGSDContent(text, SampleCatalogue(), English());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenHugeForeignFile)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The goals: reading lines costs at most twice finding their ends; converting names for the
    // window at most twice copying them when ASCII, ten times when every character converts;
    // opening a document beside a large catalogue at most twice beside the samples' one, and
    // from a file at most three times from memory; refusing a foreign file at most three times
    // scanning its lines. Saving shows the disk's flush beside the writing of the text: no goal.
    return quorvel::bench::RunWithRatios(
        argc, argv,
        {
            {"BM_ReadLines/64/0/0", "BM_ScanLineEnds/64/0", 2.0},
            {"BM_ReadLines/64/0/1", "BM_ScanLineEnds/64/0", 2.0},
            {"BM_ReadLines/10/1/0", "BM_ScanLineEnds/10/1", 2.0},
            {"BM_ReadLines/10/1/1", "BM_ScanLineEnds/10/1", 2.0},
            {"BM_NamesToUtf8/0", "BM_CopyNames/0", 2.0},
            {"BM_NamesToUtf8/1", "BM_CopyNames/0", 10.0},
            {"BM_OpenLargestDocument/1", "BM_OpenLargestDocument/0", 2.0},
            {"BM_OpenLargestDocumentFile", "BM_OpenLargestDocument/0", 3.0},
            {"BM_OpenHugeForeignFile/100", "BM_ScanLineEnds/100/0", 3.0},
            {"BM_SaveLargestDocument", "BM_WriteLargestDocument", 0},
        });
}
