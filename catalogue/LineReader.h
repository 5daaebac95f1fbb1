#pragma once

#include "text/CodePage.h"

#include <deque>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

using Lines = std::deque<std::string>;

// Appends every logical line of `content` to `lines`: blank lines and lines whose first
// non-blank character is ';' are skipped; a line whose last whole character is a backslash is
// joined with the next kept line (the backslash and line end removed, every piece but the last
// without its leading blanks and tabs). Line ends LF and CR LF are both taken. A last line
// without a line end is delivered, and so is text pending after a backslash at the end.
// Time and memory are linear in the size of `content`.
void ReadLines(std::string_view content, Lines& lines, const CodePage& page);

// As above, and appends to `lineNumbers`, for each logical line, the number (from 1) of the line
// of `content` on which it begins.
void ReadLines(std::string_view content, Lines& lines, const CodePage& page,
               std::vector<std::size_t>& lineNumbers);

// As above, reading the whole stream first. Stops at a read error and returns false; the lines
// of the text read before the error are delivered.
bool ReadLines(std::istream& in, Lines& lines, const CodePage& page);

// Reads the whole file at `path` into `content`; false when it cannot be opened or read (a
// missing file, a folder, a dangling link, no permission).
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace quorvel
