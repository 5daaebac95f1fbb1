#pragma once

#include "text/CodePage.h"

#include <cstddef>
#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The logical lines of a text, one at a time: blank lines and lines whose first non-blank
// character is ';' are skipped; a line whose last whole character is a backslash is joined with
// the next kept line (the backslash and line end removed, every piece but the last without its
// leading blanks and tabs). A line ends at a line feed, and every carriage return directly
// before it belongs to the line end (LF, CR LF, and CR CR LF from a CR LF file copied once more
// in text mode); the end of the text ends a line the same way. A last line without a line end
// is delivered, and so is text pending after a backslash at the end.
//
// A line that is not joined is a view into `content`; a joined line is a view into the reader's
// arena. Both stay valid as long as the reader and `content` do. No memory is taken per line
// beyond the joined text; time is linear in the size of `content`.
class LineReader {
public:
    LineReader(std::string_view content, const CodePage& page);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next logical line into `line`; false (and `line` untouched) when there is none.
    bool Next(std::string_view& line);

private:
    // Storage for joined lines in blocks that never move, so that earlier views stay valid.
    class Arena {
    public:
        void Begin();
        void Append(std::string_view piece);
        std::string_view Finish();
        bool Pending() const { return pending_; }
        bool PendingEmpty() const;

    private:
        struct Block {
            std::unique_ptr<char[]> Data;
            std::size_t Size = 0;
            std::size_t Capacity = 0;
        };
        std::vector<Block> blocks_;
        std::size_t lineStart_ = 0;  // where the line being joined starts in the last block
        bool pending_ = false;
    };

    std::string_view content_;
    std::size_t pos_ = 0;
    const CodePage* page_;
    Arena arena_;
};

// An owning list of logical lines, for callers that keep the lines apart from the text.
using Lines = std::deque<std::string>;

// Appends every logical line of `content` (see LineReader) to `lines`.
void ReadLines(std::string_view content, Lines& lines, const CodePage& page);

// As above, reading the whole stream first. Stops at a read error and returns false; the lines
// of the text read before the error are delivered.
bool ReadLines(std::istream& in, Lines& lines, const CodePage& page);

// Reads the whole file at `path` into `content`; false when it cannot be opened or read (a
// missing file, a folder, a dangling link, no permission).
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace quorvel
