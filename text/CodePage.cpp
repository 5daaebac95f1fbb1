#include "text/CodePage.h"

#include "text/Ascii.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <cerrno>
#include <clocale>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

struct KnownPage {
    const char* alias;      // a spelling accepted by FromName, upper case
    const char* canonical;  // the name kept in Name() and handed to iconv
    CodePage::Kind kind;
};

using K = CodePage::Kind;

// Every spelling that FromName accepts. The Shift-JIS family converts through glibc's CP932:
// its SHIFT_JIS table maps 0x5C to the yen sign, while files from Japanese Windows mean the
// backslash there. ASCII names count as UTF-8, its superset.
constexpr std::array kKnownPages{
    KnownPage{"UTF-8", "UTF-8", K::Utf8},
    KnownPage{"UTF8", "UTF-8", K::Utf8},
    KnownPage{"ANSI_X3.4-1968", "UTF-8", K::Utf8},
    KnownPage{"ASCII", "UTF-8", K::Utf8},
    KnownPage{"US-ASCII", "UTF-8", K::Utf8},
    KnownPage{"CP932", "CP932", K::ShiftJis},
    KnownPage{"SHIFT_JIS", "CP932", K::ShiftJis},
    KnownPage{"SHIFT-JIS", "CP932", K::ShiftJis},
    KnownPage{"SJIS", "CP932", K::ShiftJis},
    KnownPage{"WINDOWS-31J", "CP932", K::ShiftJis},
    KnownPage{"MS_KANJI", "CP932", K::ShiftJis},
    KnownPage{"GBK", "GBK", K::DoubleByte},
    KnownPage{"CP936", "GBK", K::DoubleByte},
    KnownPage{"CP949", "CP949", K::DoubleByte},
    KnownPage{"UHC", "CP949", K::DoubleByte},
    KnownPage{"EUC-KR", "EUC-KR", K::DoubleByte},
    KnownPage{"CP950", "BIG5", K::DoubleByte},
    KnownPage{"BIG5", "BIG5", K::DoubleByte},
    KnownPage{"ISO-8859-1", "ISO-8859-1", K::SingleByte},
    KnownPage{"LATIN1", "ISO-8859-1", K::SingleByte},
    KnownPage{"ISO-8859-2", "ISO-8859-2", K::SingleByte},
    KnownPage{"ISO-8859-5", "ISO-8859-5", K::SingleByte},
    KnownPage{"ISO-8859-7", "ISO-8859-7", K::SingleByte},
    KnownPage{"ISO-8859-9", "ISO-8859-9", K::SingleByte},
    KnownPage{"ISO-8859-15", "ISO-8859-15", K::SingleByte},
    KnownPage{"KOI8-R", "KOI8-R", K::SingleByte},
    KnownPage{"KOI8-U", "KOI8-U", K::SingleByte},
    KnownPage{"CP1250", "CP1250", K::SingleByte},
    KnownPage{"WINDOWS-1250", "CP1250", K::SingleByte},
    KnownPage{"CP1251", "CP1251", K::SingleByte},
    KnownPage{"WINDOWS-1251", "CP1251", K::SingleByte},
    KnownPage{"CP1252", "CP1252", K::SingleByte},
    KnownPage{"WINDOWS-1252", "CP1252", K::SingleByte},
    KnownPage{"CP1253", "CP1253", K::SingleByte},
    KnownPage{"WINDOWS-1253", "CP1253", K::SingleByte},
    KnownPage{"CP1254", "CP1254", K::SingleByte},
    KnownPage{"WINDOWS-1254", "CP1254", K::SingleByte},
    KnownPage{"CP1257", "CP1257", K::SingleByte},
    KnownPage{"WINDOWS-1257", "CP1257", K::SingleByte},
};

const KnownPage* Lookup(std::string_view name)
{
    for (const KnownPage& page : kKnownPages) {
        if (EqualsIgnoringAsciiCase(name, page.alias)) return &page;
    }
    return nullptr;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the run of ASCII bytes at `pos`, 32 and then eight bytes at a time.
std::size_t AsciiRun(std::string_view text, std::size_t pos)
{
    const std::size_t start = pos;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (text.size() - pos >= 32) {
        std::uint64_t words[4];
        std::memcpy(words, text.data() + pos, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
        pos += 32;
    }
    while (text.size() - pos >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & kHighBits) break;
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    return pos - start;
}

bool IsAscii(std::string_view text) { return AsciiRun(text, 0) == text.size(); }

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The iconv descriptor from `from` to `to`, opened once per thread and kept, in its initial
// state: opening one loads the code page's conversion module, which costs far more than
// converting a name. (iconv_t)-1 when iconv knows no such conversion.
iconv_t SharedDescriptor(const char* to, const char* from)
{
    struct Cache {
        std::vector<std::pair<std::string, iconv_t>> Entries;
        ~Cache()
        {
            for (const auto& entry : Entries)
                if (entry.second != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.second);
        }
    };
    thread_local Cache cache;
    std::string key = std::string(to) + '\n' + from;
    for (const auto& [name, cd] : cache.Entries) {
        if (name != key) continue;
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return cd;
    }
    const iconv_t cd = iconv_open(to, from);
    cache.Entries.emplace_back(std::move(key), cd);
    return cd;
}

// The shared descriptor of one conversion, for the scope of one text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(SharedDescriptor(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + inLeft) as it can into `out`. Returns 0 when all input was
    // converted, else the errno that stopped it (EILSEQ, EINVAL); `in`/`inLeft` then point at
    // the offending bytes.
    int Run(char*& in, std::size_t& inLeft, std::string& out)
    {
        char buffer[4096];
        while (true) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            char** src = inLeft > 0 ? &in : nullptr;  // nullptr flushes the shift state
            const std::size_t result = iconv(cd_, src, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (result != static_cast<std::size_t>(-1)) {
                if (src == nullptr) return 0;
                continue;  // then flush
            }
            if (errno == E2BIG) continue;
            return errno;
        }
    }

private:
    iconv_t cd_;
};

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos)
{
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - pos < length) return 0;
    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
    if (b1 < low || b1 > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = AsciiRun(text, 0); pos < text.size(); pos += AsciiRun(text, pos)) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

CodePage::CodePage() : name_("UTF-8"), kind_(Kind::Utf8) {}

CodePage::CodePage(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

CodePage CodePage::FromName(std::string_view name)
{
    if (const KnownPage* page = Lookup(name)) return CodePage(page->canonical, page->kind);
    return FromLocale();
}

CodePage CodePage::FromLocale()
{
    // A private locale object: the process locale stays as the program set it.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return CodePage();
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (const KnownPage* page = Lookup(codeset)) return CodePage(page->canonical, page->kind);
    return CodePage();
}

bool CodePage::IsKnown(std::string_view name) { return Lookup(name) != nullptr; }

std::size_t CodePage::CharLength(std::string_view text, std::size_t pos) const
{
    if (pos >= text.size()) return 1;
    const auto b = static_cast<unsigned char>(text[pos]);
    const bool hasNext = pos + 1 < text.size();
    switch (kind_) {
    case Kind::SingleByte:
        return 1;
    case Kind::ShiftJis:
        return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && hasNext ? 2 : 1;
    case Kind::DoubleByte:
        return b >= 0x81 && b <= 0xFE && hasNext ? 2 : 1;
    case Kind::Utf8: {
        const std::size_t length = Utf8SequenceLength(text, pos);
        return length == 0 ? 1 : length;
    }
    }
    return 1;
}

std::size_t CodePage::Find(std::string_view text, char c, std::size_t from) const
{
    for (std::size_t pos = from; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == c) return pos;
    }
    return std::string_view::npos;
}

std::size_t CodePage::FindLast(std::string_view text, char c) const
{
    std::size_t found = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == c) found = pos;
    }
    return found;
}

std::string CodePage::ReplaceAll(std::string_view text, char from, char to) const
{
    std::string result(text);
    for (std::size_t pos = 0; pos < result.size(); pos += CharLength(result, pos)) {
        if (result[pos] == from) result[pos] = to;
    }
    return result;
}

bool CodePage::EndsWith(std::string_view text, char c) const
{
    if (text.empty()) return false;
    if (kind_ == Kind::SingleByte || kind_ == Kind::Utf8) {
        // An ASCII byte is never part of a longer character in these code pages.
        return text.back() == c;
    }
    if (text.back() != c) return false;
    // A byte below 0x40 is never a lead byte, so a character always starts right after it
    // (whether it stood alone or ended a double-byte character): the walk starts there instead
    // of at the start of the text.
    std::size_t pos = text.size() - 1;
    while (pos > 0 && static_cast<unsigned char>(text[pos - 1]) >= 0x40) --pos;
    std::size_t last = pos;
    for (; pos < text.size(); pos += CharLength(text, pos)) last = pos;
    return last == text.size() - 1;
}

std::string_view CodePage::TruncateToBytes(std::string_view text, std::size_t maxBytes) const
{
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + CharLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string CodePage::ToUtf8(std::string_view text) const
{
    // Every code page of this class keeps ASCII as it is, and valid UTF-8 needs no change:
    // most texts are one of the two and are copied whole.
    if (IsAscii(text) || (kind_ == Kind::Utf8 && IsValidUtf8(text))) return std::string(text);
    std::string out;
    out.reserve(text.size());
    if (kind_ == Kind::Utf8) {
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t length = Utf8SequenceLength(text, pos);
            if (length == 0) {
                out += kReplacement;
                ++pos;
            } else {
                out.append(text.substr(pos, length));
                pos += length;
            }
        }
        return out;
    }
    Converter converter("UTF-8", name_.c_str());
    if (!converter.ok()) {
        // Only ASCII is certain without a converter.
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                out += kReplacement;
        }
        return out;
    }
    std::string buffer(text);
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    while (converter.Run(in, inLeft, out) != 0) {
        // Skip the whole character that did not convert, so that its trail byte is never read
        // as a character of its own.
        const auto pos = static_cast<std::size_t>(in - buffer.data());
        const std::size_t skip = std::min(CharLength(buffer, pos), inLeft);
        out += kReplacement;
        in += skip;
        inLeft -= skip;
    }
    return out;
}

bool CodePage::FromUtf8(std::string_view utf8, std::string& out) const
{
    if (!IsValidUtf8(utf8)) return false;
    if (kind_ == Kind::Utf8 || IsAscii(utf8)) {
        out.assign(utf8);
        return true;
    }
    Converter converter(name_.c_str(), "UTF-8");
    if (!converter.ok()) return false;
    std::string buffer(utf8);
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    std::string converted;
    if (converter.Run(in, inLeft, converted) != 0) return false;
    out = std::move(converted);
    return true;
}

std::string CodePage::FromUtf8OrKeep(std::string_view utf8) const
{
    std::string out;
    if (FromUtf8(utf8, out)) return out;
    return std::string(utf8);
}

std::string CodePage::ToUtf8OrKept(std::string_view text) const
{
    std::string converted;
    if (IsValidUtf8(text) && !FromUtf8(text, converted)) return std::string(text);
    return ToUtf8(text);
}

bool CodePage::IsValid(std::string_view text) const
{
    if (kind_ == Kind::Utf8) return IsValidUtf8(text);
    Converter converter("UTF-8", name_.c_str());
    if (!converter.ok()) return false;
    std::string buffer(text);
    char* in = buffer.data();
    std::size_t inLeft = buffer.size();
    std::string ignored;
    return converter.Run(in, inLeft, ignored) == 0;
}

std::string CodePage::ConvertFrom(std::string_view text, const CodePage& from) const
{
    if (from == *this) return std::string(text);
    const std::string utf8 = from.ToUtf8(text);
    std::string out;
    if (FromUtf8(utf8, out)) return out;
    // Character by character, so that one that does not convert costs only itself.
    out.clear();
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(utf8, pos), 1);
        const std::string_view character = std::string_view(utf8).substr(pos, length);
        std::string converted;
        if (character != kReplacement && FromUtf8(character, converted))
            out += converted;
        else
            out += '?';
        pos += length;
    }
    return out;
}

CodePage ReadingPage(std::string_view text, const CodePage& runPage)
{
    const CodePage utf8 = CodePage::FromName("UTF-8");
    const CodePage cp932 = CodePage::FromName("CP932");
    if (runPage == utf8) return runPage.IsValid(text) || !cp932.IsValid(text) ? runPage : cp932;
    if (runPage == cp932) {
        const bool beyondAscii = std::any_of(
            text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (beyondAscii && utf8.IsValid(text)) return utf8;
        return runPage;
    }
    return runPage;
}

}  // namespace quorvel
