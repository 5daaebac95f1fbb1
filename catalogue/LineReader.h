#pragma once

#include "text/CodePage.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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

    // Calls `visit(line, lineNumber)` for each logical line still to come, until it returns
    // false; `lineNumber` (from 1) is the line of the content on which the logical line begins:
    // skipped lines count, a joined line is numbered by its first piece. Returns false when
    // `visit` stopped it; a later call goes on after the line that stopped it. The reader's
    // position is held in registers between lines of the most common kind. A caller with no use
    // for lines shorter than `shortest` bytes (at most 32) may say so: runs of such lines are
    // then passed over many at a time, unvisited (some may still be visited).
    template <typename Visit>
    bool ForEach(Visit&& visit, std::size_t shortest = 0)
    {
        std::string_view line;
        while (true) {
            std::uint64_t mask = mask_;
            std::size_t pos = pos_;
            std::size_t number = physicalLines_;
            bool go = true;
            while (go && !arena_.Pending()) {
                if (mask == 0) {
                    // The next 64 bytes, without leaving the common path.
                    mask_ = 0;
                    if (!Refill()) break;
                    mask = mask_;
                    if (shortest > 0) PlanSkip(shortest);
                }
                if (skip_ != 0 && pos == skipStart_ && skipBase_ == maskBase_ &&
                    (mask & skip_) == skip_) {
                    // Every line from here to the block's last line feed is short.
                    number += static_cast<std::size_t>(std::popcount(skip_));
                    mask &= ~skip_;
                    pos = skipEnd_;
                    skip_ = 0;
                    continue;
                }
                if (!NextPlainLine(mask, pos, line)) break;
                go = visit(line, ++number);
            }
            mask_ = mask;
            pos_ = pos;
            physicalLines_ = lineNumber_ = number;
            if (!go) return false;
            if (!NextAnyLine(line)) return true;
            if (!visit(line, lineNumber_)) return false;
        }
    }

private:
    // The most common line, inline: a whole line within the bytes already scanned (its line
    // feed in `mask`), that starts with neither a blank nor ';' and does not continue. False,
    // and nothing changed, for any other.
    bool NextPlainLine(std::uint64_t& mask, std::size_t& pos, std::string_view& line) const
    {
        if (mask == 0) return false;
        const std::size_t lineFeed = maskBase_ + static_cast<std::size_t>(std::countr_zero(mask));
        const char* const start = content_.data() + pos;
        std::size_t length = lineFeed - pos;
        while (length > 0 && start[length - 1] == '\r') --length;
        if (length == 0 || start[0] == ' ' || start[0] == '\t' || start[0] == '\r' ||
            start[0] == ';' || start[length - 1] == '\\')
            return false;
        mask &= mask - 1;
        pos = lineFeed + 1;
        line = std::string_view(start, length);
        return true;
    }

    // The next logical line of any kind into `line`, its number into `lineNumber_`; false when
    // there is none.
    bool NextAnyLine(std::string_view& line);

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

    // Scans on to the next line feed when `mask_` holds none: false at the end of the content.
    bool Refill();

    // For ForEach: marks the lines of the block just scanned that may be passed over, when all
    // of them (but the first, which may have begun before the block) are shorter than
    // `shortest` and none continues.
    void PlanSkip(std::size_t shortest);

    // The position of the next line feed at or after the start of the current line, or the
    // size of the content when there is none.
    std::size_t NextLineFeed();

    std::string_view content_;
    std::size_t pos_ = 0;            // start of the next physical line
    std::size_t scanned_ = 0;        // bytes before this are in `mask_` or were passed
    std::size_t maskBase_ = 0;       // the position of bit 0 of `mask_`
    std::uint64_t mask_ = 0;         // line feeds not yet taken, one bit per byte from `maskBase_`
    std::size_t physicalLines_ = 0;  // lines of the content taken so far, skipped ones included
    std::size_t lineNumber_ = 0;     // the number of the line NextAnyLine gave last
    std::size_t pendingFrom_ = 0;    // the line on which the line being joined began
    std::uint64_t skip_ = 0;         // see PlanSkip: the line feeds of the lines passed over,
    std::size_t skipStart_ = 0;      // where the first of them starts,
    std::size_t skipEnd_ = 0;        // where the line after them starts,
    std::size_t skipBase_ = 0;       // and the block they belong to
    const CodePage* page_;
    Arena arena_;
};

}  // namespace quorvel
