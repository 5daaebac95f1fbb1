#include "mru/IniFile.h"

#include "text/FileLock.h"

#include "text/Ascii.h"
#include "text/AtomicFile.h"
#include "text/Language.h"
#include "text/ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace quorvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What one line of the file is.
struct LineKind {
    enum { Other, Section, Key } kind = Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key lines: the text after '=' without its leading blanks
};

// Whether the line can be a section line: its first character after blanks (and, on the first
// line, a byte order mark) is '['. Lines outside the section looked for need no more than this.
bool MayBeSection(std::string_view line, bool first)
{
    if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    while (pos < line.size() && IsSpaceOrTab(line[pos])) ++pos;
    return pos < line.size() && line[pos] == '[';
}

LineKind Classify(std::string_view line, bool first)
{
    if (first && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    const std::string_view trimmed = TrimSpacesAndTabs(line);
    LineKind result;
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return result;  // blank, comment
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            result.kind = LineKind::Section;
            result.name = TrimSpacesAndTabs(trimmed.substr(1, close - 1));
        }
        return result;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return result;  // unknown: kept as it stands
    result.kind = LineKind::Key;
    result.name = TrimSpacesAndTabs(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && IsSpaceOrTab(value.front())) value.remove_prefix(1);
    result.value = value;
    return result;
}

}  // namespace

namespace {

// Ends every line of `text` with one line feed, without the carriage returns before it: every
// CR before the line end goes, not only the one of a CR LF, as a stray one would otherwise
// survive one save and be lost on the next, so a file would change each time. A last line
// without a line end gets one. In place: the text only shrinks, but for that last line feed.
// Returns whether the first line with a line end ended in CR LF.
bool NormaliseLineEnds(std::string& text)
{
    // Without a carriage return only a last line feed can be missing.
    if (std::memchr(text.data(), '\r', text.size()) == nullptr) {
        if (!text.empty() && text.back() != '\n') text.push_back('\n');
        return false;
    }
    bool crlf = false;
    bool sawLineEnd = false;
    bool lastEnded = true;
    std::size_t write = 0;
    const std::size_t size = text.size();
    char* const data = text.data();
    for (std::size_t read = 0; read < size;) {
        const void* found = std::memchr(data + read, '\n', size - read);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        std::size_t lineEnd = end;
        while (lineEnd > read && data[lineEnd - 1] == '\r') --lineEnd;
        if (found && !sawLineEnd) {
            crlf = lineEnd < end;
            sawLineEnd = true;
        }
        if (write != read) std::memmove(data + write, data + read, lineEnd - read);
        write += lineEnd - read;
        read = end + 1;
        if (found) data[write++] = '\n';
        lastEnded = found != nullptr;
    }
    text.resize(write);
    if (!lastEnded) text.push_back('\n');
    return crlf;
}

}  // namespace

template <typename Visit>
void IniFile::ForEachLine(Visit&& visit, const bool& inSection) const
{
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    for (std::size_t start = 0; start < size;) {
        if (!inSection) {
            // Only section lines matter here: on to the next line whose first character after
            // blanks is '[', at the speed of the library's search.
            std::size_t from = start;
            while (true) {
                const auto* bracket =
                    static_cast<const char*>(std::memchr(data + from, '[', size - from));
                if (bracket == nullptr) return;
                const auto at = static_cast<std::size_t>(bracket - data);
                const auto* lineFeed =
                    static_cast<const char*>(::memrchr(data + start, '\n', at - start));
                const std::size_t lineStart =
                    lineFeed ? static_cast<std::size_t>(lineFeed - data) + 1 : start;
                if (MayBeSection(std::string_view(data + lineStart, at + 1 - lineStart),
                                 lineStart == 0)) {
                    start = lineStart;
                    break;
                }
                from = at + 1;
            }
        }
        const auto* end = static_cast<const char*>(std::memchr(data + start, '\n', size - start));
        const std::string_view line(data + start, static_cast<std::size_t>(end - data) - start);
        if (!visit(start, line)) return;
        start += line.size() + 1;
    }
}

IniFile IniFile::Parse(std::string_view content)
{
    IniFile ini;
    ini.text_.assign(content);
    ini.crlf_ = NormaliseLineEnds(ini.text_);
    return ini;
}

bool IniFile::Load(const std::string& path, std::string& error)
{
    std::string content;
    int errorNumber = 0;
    // Room for the recent files that a write adds, so that adding them does not copy the text.
    constexpr std::size_t kRoomForWrites = 16 * 1024;
    if (!ReadFileContent(path, content, errorNumber, kRoomForWrites)) {
        if (errorNumber == ENOENT) {
            *this = IniFile();
            return true;
        }
        error = std::strerror(errorNumber);
        return false;
    }
    crlf_ = NormaliseLineEnds(content);
    text_ = std::move(content);
    return true;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const
{
    bool inSection = section.empty();  // keys above the first section line belong to ""
    std::optional<std::string> value;
    ForEachLine(
        [&](std::size_t start, std::string_view text) {
            const LineKind line = Classify(text, start == 0);
            if (line.kind == LineKind::Section) {
                inSection = EqualsIgnoringAsciiCase(line.name, section);
            } else if (line.kind == LineKind::Key && inSection &&
                       EqualsIgnoringAsciiCase(line.name, key)) {
                value = std::string(line.value);
                return false;
            }
            return true;
        },
        inSection);
    return value;
}

std::string IniFile::Read(std::string_view section, std::string_view key,
                          std::string_view fallback) const
{
    return Read(section, key).value_or(std::string(fallback));
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    bool inSection = section.empty();
    bool sectionFound = section.empty();
    std::size_t insertAt = 0;  // after the last non-blank line of the first matching section
    bool insertFixed = false;
    std::size_t replaceAt = std::string::npos;
    std::size_t replaceLength = 0;
    std::string_view name;
    ForEachLine(
        [&](std::size_t start, std::string_view text) {
            const LineKind line = Classify(text, start == 0);
            if (line.kind == LineKind::Section) {
                if (inSection && sectionFound) insertFixed = true;
                inSection = EqualsIgnoringAsciiCase(line.name, section);
                if (inSection && !sectionFound) {
                    sectionFound = true;
                    insertAt = start + text.size() + 1;
                }
                return true;
            }
            if (!inSection) return true;
            if (line.kind == LineKind::Key && EqualsIgnoringAsciiCase(line.name, key)) {
                replaceAt = start;
                replaceLength = text.size();
                name = line.name;
                return false;
            }
            if (!insertFixed && !TrimSpacesAndTabs(text).empty())
                insertAt = start + text.size() + 1;
            return true;
        },
        inSection);
    if (replaceAt != std::string::npos) {
        text_.replace(replaceAt, replaceLength, std::string(name) + "=" + std::string(value));
        return;
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value) + "\n";
    if (!sectionFound) {
        text_ += "[" + std::string(section) + "]\n" + keyLine;
        return;
    }
    text_.insert(insertAt, keyLine);
}

std::string IniFile::Text() const
{
    if (!crlf_) return text_;
    std::string text;
    text.reserve(text_.size() +
                 static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')));
    const bool everyLine = true;
    ForEachLine(
        [&](std::size_t, std::string_view line) {
            text += line;
            text += "\r\n";
            return true;
        },
        everyLine);
    return text;
}

bool IniFile::Save(const std::string& path, std::string& error) const
{
    // A file with LF line ends is written from the text itself, without a copy of it.
    return crlf_ ? WriteFileAtomically(path, Text(), error)
                 : WriteFileAtomically(path, text_, error);
}

std::string WindowPlaceValue(const WindowPlace& place)
{
    return std::to_string(place.Left) + "," + std::to_string(place.Top) + "," +
           std::to_string(place.Width) + "," + std::to_string(place.Height);
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view value)
{
    int numbers[4] = {};
    for (int index = 0; index < 4; ++index) {
        const std::size_t end = index < 3 ? value.find(',') : value.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view field = value.substr(0, end);
        const auto [rest, failure] =
            std::from_chars(field.data(), field.data() + field.size(), numbers[index]);
        if (failure != std::errc() || rest != field.data() + field.size() || field.empty())
            return std::nullopt;
        value.remove_prefix(index < 3 ? end + 1 : end);
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool StoreIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value, std::string& error)
{
    if (value.find_first_of("\r\n") != std::string_view::npos ||
        (!value.empty() && IsSpaceOrTab(value.front()))) {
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

}  // namespace quorvel
