#include "catalogue/FunctionList.h"

#include "text/Ascii.h"
#include "text/ReadFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>

namespace quorvel {

namespace {

// The delimiters of a function line ('"', ',', blanks) are all below 0x40, where no code page
// of this program puts a trail byte; byte scans are whole-character scans here.
// After the name a comma separates as a blank does.
// One test of a bit mask over the bytes up to ',' in place of a comparison with each.
constexpr std::uint64_t SeparatorMask =
    1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n' | 1ull << ',';
constexpr bool IsSeparator(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ',' && (SeparatorMask >> byte & 1u) != 0;
}
static_assert(IsSeparator(' ') && IsSeparator('\t') && IsSeparator('\r') && IsSeparator('\n') &&
              IsSeparator(',') && !IsSeparator('\v') && !IsSeparator('0') && !IsSeparator('\0') &&
              !IsSeparator('\x8C') && !IsSeparator('l'));

// C's isspace in the "C" locale, what atol skips before the number, and the comma.
bool IsCSpaceOrComma(char c) { return IsCSpace(c) || c == ','; }

std::size_t SkipSeparators(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsSeparator(text[pos])) ++pos;
    return pos;
}

std::size_t SkipToken(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && !IsSeparator(text[pos])) ++pos;
    return pos;
}

// Whether atol would read a non-zero value at `pos`: optional sign, then the leading decimal
// digits. Decided without computing the number, so a long run of digits cannot overflow.
bool TokenIsNonZero(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsCSpaceOrComma(text[pos])) ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (text[pos] != '0') return true;
    }
    return false;
}

#ifdef _WIN32
bool IsFolderDelimiter(char c) { return c == '/' || c == '\\'; }
#else
bool IsFolderDelimiter(char c) { return c == '/'; }
#endif

}  // namespace

namespace {

// The parts of a function line; `Name` views the line.
struct ParsedLine {
    char ID[2] = {0, 0};
    std::string_view Name;
    bool Flags[3] = {};
};

bool ParseLine(std::string_view line, ParsedLine& parsed)
{
    const std::size_t q1 = line.find('"');
    if (q1 == std::string_view::npos) return false;
    const std::size_t q2 = line.find('"', q1 + 1);
    if (q2 == std::string_view::npos || q2 - q1 - 1 != 2) return false;
    const std::size_t q3 = line.find('"', q2 + 1);
    if (q3 == std::string_view::npos) return false;
    const std::size_t q4 = line.find('"', q3 + 1);
    if (q4 == std::string_view::npos) return false;

    const std::string_view rest = line.substr(q4 + 1);
    if (rest.empty()) return false;
    std::size_t pos = SkipSeparators(rest, 0);
    for (bool& flag : parsed.Flags) {
        if (pos >= rest.size()) return false;
        flag = TokenIsNonZero(rest, pos);
        pos = SkipSeparators(rest, SkipToken(rest, pos));
    }
    parsed.ID[0] = line[q1 + 1];
    parsed.ID[1] = line[q1 + 2];
    parsed.Name = line.substr(q3 + 1, q4 - q3 - 1);
    return true;
}

// The identifier and flags of `parsed` on `record`; its name stays.
void SetRecord(FunctionID_t& record, const ParsedLine& parsed)
{
    record.ID[0] = parsed.ID[0];
    record.ID[1] = parsed.ID[1];
    record.ID[2] = 0;
    record.Flag1 = parsed.Flags[0];
    record.Flag2 = parsed.Flags[1];
    record.Flag3 = parsed.Flags[2];
}

// Gives `functions[first + i]` the name ending at `ends[i]` of `names` (each starting where the
// one before ends), all of them sharing one buffer.
void ShareNames(DequeFunctionID& functions, std::size_t first, std::string_view names,
                const std::vector<std::size_t>& ends)
{
    // A name's place in its buffer is held in 32 bits: the names of a file of 4 GiB or more get a
    // buffer each.
    const bool shared = names.size() <= std::numeric_limits<std::uint32_t>::max();
    const FunctionName all(shared ? names : std::string_view());
    std::size_t start = 0;
    auto record = functions.begin() + static_cast<std::ptrdiff_t>(first);
    for (const std::size_t end : ends) {
        record->Name =
            shared ? all.Part(start, end - start) : FunctionName(names.substr(start, end - start));
        start = end;
        ++record;
    }
}

// The records of one list, their names gathered into one buffer that every record then shares.
class PageBuilder {
public:
    explicit PageBuilder(DequeFunctionID& functions)
        : functions_(functions), first_(functions.size())
    {
    }

    bool Add(std::string_view line)
    {
        ParsedLine parsed;
        if (!ParseLine(line, parsed)) return false;
        ends_.push_back(names_.size() + parsed.Name.size());
        names_ += parsed.Name;
        // Made in place: its name comes with the others' in Finish.
        SetRecord(functions_.emplace_back(), parsed);
        return true;
    }

    // Gives the records added their names.
    void Finish() { ShareNames(functions_, first_, names_, ends_); }

private:
    DequeFunctionID& functions_;
    std::size_t first_;
    std::string names_;
    std::vector<std::size_t> ends_;
};

}  // namespace

bool ParseFunctionLine(std::string_view line, DequeFunctionID& functions)
{
    ParsedLine parsed;
    if (!ParseLine(line, parsed)) return false;
    FunctionName name(parsed.Name);  // before the record: a name refused adds no record
    FunctionID_t& record = functions.emplace_back();
    SetRecord(record, parsed);
    record.Name = std::move(name);
    return true;
}

bool ParseFunctionList(LineReader& reader, DequeFunctionID& functions, const Language& language)
{
    PageBuilder page(functions);
    if (!reader.ForEach([&](std::string_view line, std::size_t) { return page.Add(line); }))
        return false;
    page.Finish();
    functions.push_back(ControllerStatusEntry(language));
    return true;
}

std::string PageCaptionFromFileName(std::string_view path, const CodePage& page)
{
    std::size_t nameStart = 0;
    for (std::size_t pos = 0; pos < path.size(); pos += page.CharLength(path, pos)) {
        if (IsFolderDelimiter(path[pos])) nameStart = pos + 1;
    }
    std::string_view name = path.substr(nameStart);
    const std::size_t dot = page.FindLast(name, '.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::string PageCaption(std::string_view path, const CodePage& page)
{
    if (IsValidUtf8(path)) {
        static const CodePage utf8 = CodePage::FromName("UTF-8");
        return utf8.ReplaceAll(PageCaptionFromFileName(path, utf8), '_', ' ');
    }
    return page.ToUtf8(page.ReplaceAll(PageCaptionFromFileName(path, page), '_', ' '));
}

std::vector<std::string> FindFunctionListFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
    // Entries are taken whatever they are (a folder named x.fnl, a dangling link): loading such
    // an entry reports that it cannot be opened.
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        constexpr std::string_view kExtension = ".fnl";
        if (name.size() >= kExtension.size() &&
            std::string_view(name).substr(name.size() - kExtension.size()) == kExtension) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    std::string prefix = folder;
    if (!prefix.empty() && !IsFolderDelimiter(prefix.back())) prefix += '/';
    for (std::string& name : names) name.insert(0, prefix);
    return names;
}

std::vector<std::string> FindFunctionListFiles(const std::vector<std::string>& folders)
{
    std::map<std::string, std::string> byName;  // file name -> path; std::string orders bytewise
    for (const std::string& folder : folders) {
        for (std::string& path : FindFunctionListFiles(folder)) {
            std::string name = path.substr(path.rfind('/') + 1);
            byName.insert_or_assign(std::move(name), std::move(path));
        }
    }
    std::vector<std::string> paths;
    paths.reserve(byName.size());
    for (auto& [name, path] : byName) paths.push_back(std::move(path));
    return paths;
}

LoadStatus LoadFunctionListFile(const std::string& path, const Language& language,
                                FunctionListPage& page, int* errorNumber)
{
    std::string content;
    int cause = 0;
    if (!ReadFileContent(path, content, cause)) {
        if (errorNumber != nullptr) *errorNumber = cause;
        return LoadStatus::CannotOpen;
    }
    // The lines are split in the file's own code page (a trail byte must not end a line as a
    // backslash); only the names are then converted, never the identifier bytes. Line by line:
    // a malformed file is refused at its first bad line, however long it is.
    const CodePage filePage = ReadingPage(content, language.Page);
    LineReader reader(content, filePage);
    DequeFunctionID functions;
    if (!ParseFunctionList(reader, functions, language)) return LoadStatus::Malformed;
    // Every name of the file; the Controller Status entry at the end is the run's own. A file in
    // the run's code page keeps its names as read (converting would only copy each one).
    if (filePage != language.Page && functions.size() > 1) {
        // The converted names again share one buffer.
        std::string names;
        std::vector<std::size_t> ends;
        ends.reserve(functions.size() - 1);
        for (std::size_t i = 0; i + 1 < functions.size(); ++i) {
            names += language.Page.ConvertFrom(functions[i].Name, filePage);
            ends.push_back(names.size());
        }
        ShareNames(functions, 0, names, ends);
    }
    page.Path = path;
    page.Caption = PageCaption(path, language.Page);
    page.Functions = std::move(functions);
    return LoadStatus::Loaded;
}

std::string CannotOpenFileMessage(const Language& language)
{
    return language.Pick("Cannot Open File !!", "ファイルが開けません。");
}

std::string OutOfMemoryMessage(const Language& language)
{
    return language.Pick("not enough memory to read the file",
                         "メモリが足りないため、ファイルを読み込めません。");
}

}  // namespace quorvel
