#include "mru/IniFile.h"

#include "mru/FileLock.h"
#include "mru/Places.h"

#include "text/Ascii.h"
#include "text/AtomicFile.h"
#include "text/ReadFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quorvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// What one line of the file is.
struct LineKind {
    enum { Other, Section, Key } kind = Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key lines: the text after '=' without its leading blanks
};

LineKind Classify(std::string_view line, bool first)
{
    if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
    const std::string_view trimmed = Trim(line);
    LineKind result;
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return result;  // blank, comment
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            result.kind = LineKind::Section;
            result.name = Trim(trimmed.substr(1, close - 1));
        }
        return result;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return result;  // unknown: kept as it stands
    result.kind = LineKind::Key;
    result.name = Trim(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    result.value = value;
    return result;
}

}  // namespace

IniFile IniFile::Parse(std::string_view content)
{
    IniFile ini;
    bool sawLineEnd = false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const bool hasLineEnd = end != std::string_view::npos;
        if (!hasLineEnd) end = content.size();
        std::string_view line = content.substr(start, end - start);
        const bool crlf = !line.empty() && line.back() == '\r';
        // Every CR before the line end goes, not only the one of a CR LF: a stray one would
        // otherwise survive one save and be lost on the next, so a file would change each time.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (hasLineEnd && !sawLineEnd) {
            ini.crlf_ = crlf;
            sawLineEnd = true;
        }
        ini.lines_.emplace_back(line);
        start = end + 1;
    }
    return ini;
}

bool IniFile::Load(const std::string& path, std::string& error)
{
    std::string content;
    int errorNumber = 0;
    if (!ReadFileContent(path, content, errorNumber)) {
        if (errorNumber == ENOENT) {
            *this = IniFile();
            return true;
        }
        error = std::strerror(errorNumber);
        return false;
    }
    *this = Parse(content);
    return true;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const
{
    bool inSection = section.empty();  // keys above the first section line belong to ""
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineKind line = Classify(lines_[i], i == 0);
        if (line.kind == LineKind::Section) {
            inSection = EqualsIgnoringAsciiCase(line.name, section);
        } else if (line.kind == LineKind::Key && inSection && EqualsIgnoringAsciiCase(line.name, key)) {
            return std::string(line.value);
        }
    }
    return std::nullopt;
}

std::string IniFile::Read(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return Read(section, key).value_or(std::string(fallback));
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    bool inSection = section.empty();
    bool sectionFound = section.empty();
    std::size_t insertAt = 0;  // after the last non-blank line of the first matching section
    bool insertFixed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineKind line = Classify(lines_[i], i == 0);
        if (line.kind == LineKind::Section) {
            if (inSection && sectionFound) insertFixed = true;
            inSection = EqualsIgnoringAsciiCase(line.name, section);
            if (inSection && !sectionFound) {
                sectionFound = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (line.kind == LineKind::Key && EqualsIgnoringAsciiCase(line.name, key)) {
            lines_[i] = std::string(line.name) + "=" + std::string(value);
            return;
        }
        if (!insertFixed && !Trim(lines_[i]).empty()) insertAt = i + 1;
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (!sectionFound) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(keyLine);
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine);
}

std::string IniFile::Text() const
{
    const char* lineEnd = crlf_ ? "\r\n" : "\n";
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += lineEnd;
    }
    return text;
}

bool IniFile::Save(const std::string& path, std::string& error) const
{
    return WriteFileAtomically(path, Text(), error);
}

bool StoreIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value, std::string& error)
{
    if (value.find_first_of("\r\n") != std::string_view::npos ||
        (!value.empty() && (value.front() == ' ' || value.front() == '\t'))) {
        error = "The value cannot be held by an ini line";
        return false;
    }
    FileLock lock(path);
    if (lock.Busy()) {
        error = "The file is locked by another program";
        return false;
    }
    IniFile ini;
    if (!ini.Load(path, error)) return false;
    // A value that stands already costs no write.
    if (ini.Read(section, key) == value) return true;
    ini.Write(section, key, value);
    return ini.Save(path, error);
}

std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "./";
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string ProgramIniPath()
{
    return PlacesFor(ProgramFolder()).IniPath;
}

}  // namespace quorvel
