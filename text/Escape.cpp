/*
 * Writes bytes as "\xHH" and reads them back. Both escaping functions share one loop and differ
 * only in the predicate that selects bytes; UnescapeBytes reverses the form and gives up at the
 * first malformed escape.
 */
#include "text/Escape.h"

namespace quorvel {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `text` with every byte for which `escaped` holds written as "\xHH".
template <typename Predicate>
std::string Escape(std::string_view text, Predicate escaped)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more would shift to a negative index. As
        // unsigned, 0x1B gives digits 1 and 11, written "1B".
        const auto byte = static_cast<unsigned char>(c);
        if (!escaped(byte)) {
            out += c;
            continue;
        }
        out += "\\x";
        out += HexDigits[byte >> 4];
        out += HexDigits[byte & 0x0F];
    }
    return out;
}

}  // namespace

std::string EscapeControlBytes(std::string_view text)
{
    return Escape(text, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

std::string EscapeOutsideVisibleAscii(std::string_view text)
{
    // An unescaped backslash would make a literal "\x41" read back as "A".
    return Escape(text,
                  [](unsigned char byte) { return byte <= 0x20 || byte >= 0x7F || byte == '\\'; });
}

std::optional<std::string> UnescapeBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The length test comes first, so that the reads up to i + 3 stay inside the text.
        if (text.size() - i < 4 || text[i + 1] != 'x') return std::nullopt;
        const int high = HexDigitValue(text[i + 2]);
        const int low = HexDigitValue(text[i + 3]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

}  // namespace quorvel
