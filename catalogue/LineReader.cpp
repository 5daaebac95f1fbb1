#include "catalogue/LineReader.h"

#include "text/ReadFile.h"

#include <cstring>

namespace quorvel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Position of the first character that is not a blank, or the size of `line` when none is.
std::size_t FirstNonBlank(std::string_view line)
{
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

// The one engine of both ReadLines; `lineNumbers` may be null.
void ReadLogicalLines(std::string_view content, Lines& lines, const CodePage& page,
                      std::vector<std::size_t>* lineNumbers)
{
    std::string pending;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    std::size_t pendingFrom = 0;  // the line on which the pending logical line began
    bool continuing = false;
    while (start < content.size()) {
        ++lineNumber;
        const void* found = std::memchr(content.data() + start, '\n', content.size() - start);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data()) : content.size();
        std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // the CR of a CR LF

        const std::size_t first = FirstNonBlank(line);
        // Blank line or comment: skipped without ending a pending continuation.
        if (first == line.size() || line[first] == ';') continue;

        if (!continuing) pendingFrom = lineNumber;
        // Continued line: this piece loses its leading blanks and its backslash.
        if (page.EndsWith(line, '\\')) {
            pending.append(line.substr(first, line.size() - 1 - first));
            continuing = true;
            continue;
        }

        // Last piece of a logical line, kept with its leading blanks.
        pending.append(line);
        lines.push_back(std::move(pending));
        if (lineNumbers) lineNumbers->push_back(pendingFrom);
        pending.clear();
        continuing = false;
    }
    if (!pending.empty()) {
        lines.push_back(std::move(pending));
        if (lineNumbers) lineNumbers->push_back(pendingFrom);
    }
}

}  // namespace

void ReadLines(std::string_view content, Lines& lines, const CodePage& page)
{
    ReadLogicalLines(content, lines, page, nullptr);
}

void ReadLines(std::string_view content, Lines& lines, const CodePage& page,
               std::vector<std::size_t>& lineNumbers)
{
    ReadLogicalLines(content, lines, page, &lineNumbers);
}

bool ReadLines(std::istream& in, Lines& lines, const CodePage& page)
{
    std::string content;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    ReadLines(content, lines, page);
    return !in.bad();
}

bool ReadWholeFile(const std::string& path, std::string& content)
{
    int errorNumber = 0;
    return ReadFileContent(path, content, errorNumber);
}

}  // namespace quorvel
