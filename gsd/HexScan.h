#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel {

// strtol(text + pos, &end, 16) over a view that need not end in a zero byte: leading white
// space (blank, tab, line feed, vertical tab, form feed, carriage return), an optional sign, an
// optional "0x"/"0X" taken only when a hexadecimal digit follows it, then hexadecimal digits.
// Never reads past the end. Without digits the value is 0. The value saturates at ±2^62
// instead of overflowing: every caller only tests a small range.
long long ScanHexLikeStrtol(std::string_view text, std::size_t pos);

// True for 0-9, a-f, A-F.
bool IsHexDigit(char c);

}  // namespace quorvel
