#include "catalogue/LineReader.h"

#include "text/Ascii.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel {

namespace {

// Position of the first character that is not a blank, or the size of `line` when none is.
std::size_t FirstNonBlank(std::string_view line)
{
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

// One bit per byte `c` among the 64 bytes at `p`: short lines are found many at a time instead
// of with one library call each.
std::uint64_t ByteMask64(const char* p, char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    const auto mask16 = [&](int i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        return static_cast<std::uint64_t>(
            static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))));
    };
    return mask16(0) | mask16(1) << 16 | mask16(2) << 32 | mask16(3) << 48;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(p[i] == c) << i;
    return mask;
#endif
}

std::uint64_t LineFeedMask64(const char* p) { return ByteMask64(p, '\n'); }

// The same for the `count` (below 64) bytes at `p`.
std::uint64_t LineFeedMaskTail(const char* p, std::size_t count)
{
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < count; ++i) mask |= static_cast<std::uint64_t>(p[i] == '\n') << i;
    return mask;
}

// Joined lines are mostly short and share blocks: the first small, as most texts join a few
// lines only, each later one twice the last up to the largest size; a longer line gets a block
// of its own, doubled as it grows.
constexpr std::size_t kFirstBlockSize = 1024;
constexpr std::size_t kLargestBlockSize = 64 * 1024;

}  // namespace

void LineReader::Arena::Begin()
{
    pending_ = true;
    lineStart_ = blocks_.empty() ? 0 : blocks_.back().Size;
}

void LineReader::Arena::Append(std::string_view piece)
{
    if (blocks_.empty() || blocks_.back().Size + piece.size() > blocks_.back().Capacity) {
        // A new block for the line so far and the piece, with room to grow; an old block that
        // holds finished lines stays, as earlier views point into it.
        const std::size_t used = blocks_.empty() ? 0 : blocks_.back().Size - lineStart_;
        const std::size_t next = blocks_.empty()
                                     ? kFirstBlockSize
                                     : std::min(kLargestBlockSize, 2 * blocks_.back().Capacity);
        Block block;
        block.Capacity = std::max(next, 2 * (used + piece.size()));
        block.Data = std::make_unique_for_overwrite<char[]>(block.Capacity);
        block.Size = used;
        if (used > 0) std::memcpy(block.Data.get(), blocks_.back().Data.get() + lineStart_, used);
        if (!blocks_.empty() && lineStart_ == 0)
            blocks_.pop_back();
        else if (!blocks_.empty())
            blocks_.back().Size = lineStart_;
        blocks_.push_back(std::move(block));
        lineStart_ = 0;
    }
    Block& block = blocks_.back();
    if (!piece.empty()) std::memcpy(block.Data.get() + block.Size, piece.data(), piece.size());
    block.Size += piece.size();
}

bool LineReader::Arena::PendingEmpty() const
{
    return blocks_.empty() || blocks_.back().Size == lineStart_;
}

std::string_view LineReader::Arena::Finish()
{
    pending_ = false;
    if (blocks_.empty()) return {};
    const Block& block = blocks_.back();
    return std::string_view(block.Data.get() + lineStart_, block.Size - lineStart_);
}

LineReader::LineReader(std::string_view content, const CodePage& page)
    : content_(content), page_(&page)
{
}

bool LineReader::Refill()
{
    const char* const data = content_.data();
    const std::size_t size = content_.size();
    while (mask_ == 0) {
        if (scanned_ >= size) return false;
        maskBase_ = scanned_;
        if (size - scanned_ < 64) {
            mask_ = LineFeedMaskTail(data + scanned_, size - scanned_);
            scanned_ = size;
            continue;
        }
        mask_ = LineFeedMask64(data + scanned_);
        scanned_ += 64;
        if (mask_ == 0) {
            // A long line: the library's scan is the fastest to its end.
            const void* found = std::memchr(data + scanned_, '\n', size - scanned_);
            scanned_ =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        }
    }
    return true;
}

void LineReader::PlanSkip(std::size_t shortest)
{
    skip_ = 0;
    if (mask_ == 0 || shortest < 2 || shortest > 32 || content_.size() - maskBase_ < 64) return;
    // The lines after the first line feed of the block, up to its last one: whole lines of
    // this block, each shorter than `shortest` when no run of `shortest` bytes between two line
    // feeds holds none; none continues when none holds a backslash.
    const std::uint64_t rest = mask_ & (mask_ - 1);
    if (rest == 0) return;
    const int first = std::countr_zero(mask_);
    const int last = 63 - std::countl_zero(rest);
    const std::uint64_t region =
        ((std::uint64_t{1} << last) - 1) & ~((std::uint64_t{2} << first) - 1);
    const std::uint64_t bytes = ~mask_;
    std::uint64_t longRun = bytes;
    for (std::size_t k = 1; k < shortest; ++k) longRun &= bytes >> k;
    if ((longRun & region) != 0) return;
    if ((ByteMask64(content_.data() + maskBase_, '\\') & region) != 0) return;
    skip_ = rest;
    skipStart_ = maskBase_ + static_cast<std::size_t>(first) + 1;
    skipEnd_ = maskBase_ + static_cast<std::size_t>(last) + 1;
    skipBase_ = maskBase_;
}

std::size_t LineReader::NextLineFeed()
{
    if (mask_ == 0 && !Refill()) return content_.size();
    const std::size_t lineFeed = maskBase_ + static_cast<std::size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return lineFeed;
}

bool LineReader::NextAnyLine(std::string_view& out)
{
    const char* const data = content_.data();
    const std::size_t size = content_.size();
    while (pos_ < size) {
        const std::size_t end = NextLineFeed();
        std::size_t lineEnd = end;
        while (lineEnd > pos_ && data[lineEnd - 1] == '\r') --lineEnd;  // the CRs of the line end
        std::string_view line(data + pos_, lineEnd - pos_);
        pos_ = end + 1;
        ++physicalLines_;

        const std::size_t first = FirstNonBlank(line);
        // Blank line or comment: skipped without ending a pending continuation.
        if (first == line.size() || line[first] == ';') continue;

        // Continued line: this piece loses its leading blanks and its backslash.
        if (line.back() == '\\' && page_->EndsWith(line, '\\')) {
            if (!arena_.Pending()) {
                arena_.Begin();
                pendingFrom_ = physicalLines_;
            }
            arena_.Append(line.substr(first, line.size() - 1 - first));
            continue;
        }

        // Last piece of a logical line, kept with its leading blanks.
        lineNumber_ = physicalLines_;
        if (arena_.Pending()) {
            arena_.Append(line);
            line = arena_.Finish();
            lineNumber_ = pendingFrom_;
        }
        out = line;
        return true;
    }
    if (arena_.Pending()) {
        const bool empty = arena_.PendingEmpty();
        const std::string_view line = arena_.Finish();
        if (!empty) {
            out = line;
            lineNumber_ = pendingFrom_;
            return true;
        }
    }
    return false;
}

}  // namespace quorvel
