#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// True when `text` is well-formed UTF-8 (the empty text is).
bool IsValidUtf8(std::string_view text);

// The length of the well-formed UTF-8 sequence at `pos` (below text.size()), or 0 when the bytes
// there do not form one: overlong forms, surrogates and values above U+10FFFF give 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// The code page in which the core's texts are held as bytes. It knows how many bytes each
// character takes, so that scans for a single delimiter never stop on the trail byte of a
// double-byte character, and it converts to and from UTF-8 (for the widgets and for JSON).
class CodePage {
public:
    enum class Kind { SingleByte, ShiftJis, DoubleByte, Utf8 };

    // UTF-8; the default of a run whose locale names no other character set.
    CodePage();

    // The code page of that name ("CP932", "Shift_JIS", "UTF-8", "ISO-8859-1", ...), compared
    // without regard to case; nullopt-like fallback: an unknown name gives FromLocale().
    // Shift_JIS, SJIS, Windows-31J and CP932 are one code page, named "CP932" (the Windows table:
    // 0x5C is the backslash); CP936 is named "GBK", CP950 "BIG5"; ASCII names give UTF-8.
    static CodePage FromName(std::string_view name);

    // The character set of the process locale (LC_CTYPE after setlocale(LC_CTYPE, "")); the C and
    // POSIX locales count as UTF-8, and so does a character set this class does not know. The
    // process locale itself is not changed.
    static CodePage FromLocale();

    // True when `name` is a code page this class knows.
    static bool IsKnown(std::string_view name);

    // The canonical name (see FromName), a name iconv knows.
    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }

    // Bytes taken by the character that starts at `pos` (1 or more, never past the end of `text`).
    // Shift-JIS: 2 for a lead byte 0x81-0x9F or 0xE0-0xFC; other double-byte pages: 2 for a lead
    // byte 0x81-0xFE; a lead byte at the very end is 1. UTF-8: the length of a well-formed
    // sequence, 1 for any byte that does not start one.
    std::size_t CharLength(std::string_view text, std::size_t pos) const;

    // Position of the first whole character `c` (an ASCII byte) at or after `from`; npos if none.
    std::size_t Find(std::string_view text, char c, std::size_t from = 0) const;

    // Position of the last whole character `c` (an ASCII byte); npos if none.
    std::size_t FindLast(std::string_view text, char c) const;

    // Every whole character `from` replaced by `to` (both ASCII bytes).
    std::string ReplaceAll(std::string_view text, char from, char to) const;

    // True when the last whole character of `text` is `c`.
    bool EndsWith(std::string_view text, char c) const;

    // The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
    std::string_view TruncateToBytes(std::string_view text, std::size_t maxBytes) const;

    // `text` converted to UTF-8. A character that does not convert becomes one U+FFFD (both bytes
    // of a double-byte character go together); never fails.
    std::string ToUtf8(std::string_view text) const;

    // UTF-8 `text` converted to this code page; false (and `out` untouched) when a character has
    // no equivalent here or the input is not UTF-8.
    bool FromUtf8(std::string_view utf8, std::string& out) const;

    // As FromUtf8, but a text that does not convert is returned unchanged.
    std::string FromUtf8OrKeep(std::string_view utf8) const;

    // The inverse of FromUtf8OrKeep: well-formed UTF-8 of a text that this code page cannot hold
    // comes back unchanged (FromUtf8OrKeep kept it); any other bytes go through ToUtf8.
    std::string ToUtf8OrKept(std::string_view text) const;

    // True when every byte of `text` belongs to a character that this code page defines (UTF-8:
    // well-formed sequences only; CP932: no unassigned lead or trail byte, no lead byte cut off
    // by the end).
    bool IsValid(std::string_view text) const;

    // `text`, held in code page `from`, in this code page; unchanged when the two are the same.
    // A character that does not convert (one this code page lacks, or bytes not valid in `from`)
    // becomes '?'; never fails.
    std::string ConvertFrom(std::string_view text, const CodePage& from) const;

    bool operator==(const CodePage& other) const { return name_ == other.name_; }

private:
    CodePage(std::string name, Kind kind);
    std::string name_;
    Kind kind_;
};

// The code page in which to read a file's texts in a run of `runPage`: the run's own, except that
// a text not valid there but valid in the other of UTF-8 and CP932 is read in that other one. In
// a CP932 run, a text that holds bytes beyond ASCII and is valid UTF-8 reads as UTF-8 as well:
// such a text is almost never meant as Shift-JIS, while UTF-8 Japanese is often valid Shift-JIS
// byte for byte. Runs of any other code page read in their own.
CodePage ReadingPage(std::string_view text, const CodePage& runPage);

}  // namespace quorvel
