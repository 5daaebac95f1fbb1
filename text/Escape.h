#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// One escape form for text shown on one line of a terminal or a list: a byte written as "\x"
// and two upper-case hexadecimal digits ("\x1B").

// `text` with every control byte (below 0x20, and 0x7F) escaped; every other byte, a byte of
// 0x80 or more included, stays as it is, so names in any code page keep their characters.
std::string EscapeControlBytes(std::string_view text);

// `text` with every byte outside visible ASCII (0x21 to 0x7E) and every backslash escaped, so
// that the result is plain ASCII and UnescapeBytes gives back exactly `text`.
std::string EscapeOutsideVisibleAscii(std::string_view text);

// The bytes of an escaped text: each "\x" followed by two hexadecimal digits (either case)
// becomes that byte, every other byte stays. nullopt when a backslash is not followed by "x"
// and two hexadecimal digits.
std::optional<std::string> UnescapeBytes(std::string_view text);

}  // namespace quorvel
