/*
 * Reads a hexadecimal number out of a view, testing the position against the size before each
 * access, so no terminating zero is needed.
 */
#include "gsd/HexScan.h"

#include "text/Ascii.h"

namespace quorvel {

namespace {

constexpr long long Saturation = 1LL << 62;

// Expects a character that IsHexDigit accepts; the last return takes anything else for 'A' to 'F'.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

long long ScanHexLikeStrtol(std::string_view text, std::size_t pos)
{
    const std::size_t n = text.size();
    while (pos < n && IsCSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // "0x" is a prefix only before a digit; otherwise the "0" alone is the number.
    if (pos + 2 < n && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
        IsHexDigit(text[pos + 2]))
        pos += 2;
    long long value = 0;
    for (; pos < n && IsHexDigit(text[pos]); ++pos) {
        // Above 2^58 the product would pass 2^62, so the limit is stored instead; at exactly 2^58
        // it is 2^62 plus the digit, which still fits and is clamped next.
        value = value > Saturation / 16 ? Saturation : value * 16 + HexValue(text[pos]);
        if (value > Saturation) value = Saturation;
    }
    return negative ? -value : value;
}

}  // namespace quorvel
