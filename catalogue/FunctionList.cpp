#include "catalogue/FunctionList.h"

#include "text/Ascii.h"
#include "text/ReadFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace quorvel {

namespace {

// The delimiters of a function line ('"', ',', blanks) are all below 0x40, where no code page
// of this program puts a trail byte; byte scans are whole-character scans here.
// After the name a comma separates as a blank does.
bool IsSeparator(char c) { return IsBlank(c) || c == ','; }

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

bool ParseFunctionLine(std::string_view line, DequeFunctionID& functions)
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
    bool flags[3] = {};
    std::size_t pos = SkipSeparators(rest, 0);
    for (bool& flag : flags) {
        if (pos >= rest.size()) return false;
        flag = TokenIsNonZero(rest, pos);
        pos = SkipSeparators(rest, SkipToken(rest, pos));
    }

    FunctionID_t record;
    record.ID[0] = line[q1 + 1];
    record.ID[1] = line[q1 + 2];
    record.ID[2] = 0;
    record.Name = line.substr(q3 + 1, q4 - q3 - 1);
    record.Flag1 = flags[0];
    record.Flag2 = flags[1];
    record.Flag3 = flags[2];
    functions.push_back(std::move(record));
    return true;
}

bool ParseFunctionList(LineReader& reader, DequeFunctionID& functions, const Language& language)
{
    if (!reader.ForEach(
            [&](std::string_view line, std::size_t) { return ParseFunctionLine(line, functions); }))
        return false;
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
                                FunctionListPage& page)
{
    std::string content;
    int errorNumber = 0;
    if (!ReadFileContent(path, content, errorNumber)) return LoadStatus::CannotOpen;
    // The lines are split in the file's own code page (a trail byte must not end a line as a
    // backslash); only the names are then converted, never the identifier bytes. Line by line:
    // a malformed file is refused at its first bad line, however long it is.
    const CodePage filePage = ReadingPage(content, language.Page);
    LineReader reader(content, filePage);
    DequeFunctionID functions;
    if (!ParseFunctionList(reader, functions, language)) return LoadStatus::Malformed;
    // Every name of the file; the Controller Status entry at the end is the run's own. A file in
    // the run's code page keeps its names as read (converting would only copy each one).
    if (filePage != language.Page) {
        for (std::size_t i = 0; i + 1 < functions.size(); ++i)
            functions[i].Name = language.Page.ConvertFrom(functions[i].Name, filePage);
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
