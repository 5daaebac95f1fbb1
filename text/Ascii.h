#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A blank between the parts of a line: space, tab, carriage return or line feed. In every code
// page of this program these bytes are whole characters.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// White space as C's isspace sees it in the "C" locale, which strtol and atol skip before a
// number: a blank, a vertical tab or a form feed.
constexpr bool IsCSpace(char c) { return IsBlank(c) || c == '\v' || c == '\f'; }

// A blank of an ini line and of a setting: space or tab.
constexpr bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// `text` without the spaces and tabs at its ends.
constexpr std::string_view TrimSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
    return text;
}

// Case folding of ASCII letters only: names, keys and switches are compared this way, whatever
// the code page (a byte of 0x80 or more is never folded).

constexpr char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with every ASCII capital made small.
inline std::string LowerAsciiCopy(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) c = LowerAscii(c);
    return folded;
}

// True when `text` begins with `prefix`, ASCII letters compared without case.
constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

// True when `a` and `b` are equal, ASCII letters compared without case.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithIgnoringAsciiCase(a, b);
}

}  // namespace quorvel
