/*
 * Checks how text is named, stepped through, converted and validated in UTF-8, Shift-JIS, other
 * double-byte and single-byte code pages, and how a page is chosen for a file and for a language.
 * Tables of named rows feed a loop that runs the same checks on each row. The pages come from
 * accessors that build each one once, and the tables refer to those shared objects. Much of the
 * data puts a delimiter's byte value inside a two-byte character, where a plain byte search would
 * go wrong. Expectations that depend on the machine's locale are read from it at run time, and the
 * one test that changes the environment restores it.
 */
#include "text/CodePage.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>

namespace quorvel {
namespace {

// Expected position in the tables below when a search must find nothing.
constexpr auto npos = std::string_view::npos;

// The page is built on the first call and then lives until the program ends. The case tables store
// references to it, so it has to outlive every table.
const CodePage& Sjis()
{
    static const CodePage page = CodePage::FromName("CP932");
    return page;
}
const CodePage& Utf8()
{
    static const CodePage page = CodePage::FromName("UTF-8");
    return page;
}
// The contrast to the double-byte pages: each byte is a character here, so the 0x5C inside kHyou
// really is a backslash.
const CodePage& Latin1()
{
    static const CodePage page = CodePage::FromName("ISO-8859-1");
    return page;
}
const CodePage& Gbk()
{
    static const CodePage page = CodePage::FromName("GBK");
    return page;
}
const CodePage& Big5()
{
    static const CodePage page = CodePage::FromName("Big5");
    return page;
}

// Shift-JIS characters whose trail byte is an ASCII delimiter.
constexpr std::string_view kHyou = "\x95\x5C";  // 表: trail 0x5C, the backslash
constexpr std::string_view kSo = "\x83\x5C";    // ソ: trail 0x5C
constexpr std::string_view kDa = "\x83\x5F";    // ダ: trail 0x5F, the underscore

// Joins byte sequences and plain text from separate literals. Within one literal, a hex escape
// takes in every hex digit that follows it, so "\x5C" followed directly by "b" would no longer
// mean two characters. The result owns its bytes, so the parts need to live only for the call.
std::string Cat(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// Lookup ignores case and folds aliases into one canonical name, so cp936 reports itself as GBK
// and both SJIS and Windows-31J as CP932. ANSI_X3.4-1968, the name glibc gives the character set
// of the plain C locale, counts as UTF-8, of which ASCII is a subset.
TEST(CodePageNames, KnownNamesGiveTheirKindAndCanonicalName)
{
    struct Case {
        const char* name;
        const char* canonical;
        CodePage::Kind kind;
    } const cases[] = {
        {"CP932", "CP932", CodePage::Kind::ShiftJis},
        {"shift_jis", "CP932", CodePage::Kind::ShiftJis},
        {"SJIS", "CP932", CodePage::Kind::ShiftJis},
        {"Windows-31J", "CP932", CodePage::Kind::ShiftJis},
        {"cp936", "GBK", CodePage::Kind::DoubleByte},
        {"CP949", "CP949", CodePage::Kind::DoubleByte},
        {"EUC-KR", "EUC-KR", CodePage::Kind::DoubleByte},
        {"cp950", "BIG5", CodePage::Kind::DoubleByte},
        {"utf8", "UTF-8", CodePage::Kind::Utf8},
        {"ANSI_X3.4-1968", "UTF-8", CodePage::Kind::Utf8},
        {"iso-8859-1", "ISO-8859-1", CodePage::Kind::SingleByte},
        {"windows-1252", "CP1252", CodePage::Kind::SingleByte},
    };
    // SCOPED_TRACE adds the row's name to any failure message inside the loop body; without it a
    // failure would not tell which row broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CodePage::IsKnown(c.name));
        const CodePage page = CodePage::FromName(c.name);
        EXPECT_EQ(page.Name(), c.canonical);
        EXPECT_EQ(page.GetKind(), c.kind);
    }
    // A page built without a name is UTF-8 and does not depend on the locale.
    EXPECT_EQ(CodePage().Name(), "UTF-8");
    EXPECT_EQ(CodePage().GetKind(), CodePage::Kind::Utf8);
}

TEST(CodePageNames, UnknownNameFallsBackToTheLocale)
{
    // The fallback depends on the machine that runs the test, so it is asked for and not written
    // down as a fixed name.
    const CodePage locale = CodePage::FromLocale();
    // "CP9320" and "UTF-" are near misses: the first begins with a known name, the second is the
    // beginning of one. Only a match of the whole name rejects both. FromName itself gives no sign
    // of the fallback, so a caller that must know asks IsKnown.
    for (const char* name : {"no-such-page", "", "CP9320", "UTF-"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CodePage::IsKnown(name));
        EXPECT_EQ(CodePage::FromName(name).Name(), locale.Name());
    }
}

// Sets an environment variable for one scope and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // A variable that was not set before is removed, not set to an empty text, since programs
        // can tell the two apart.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; a string literal does.
    const char* name_;
    // Empty when the variable did not exist, which is different from holding an empty string.
    std::optional<std::string> old_;
};

TEST(CodePageNames, LocaleWithoutCharacterSetCountsAsUtf8AndIsLeftUnchanged)
{
    // Called with a null pointer, setlocale only reports the current setting. The answer is copied
    // into a string because a later setlocale call may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.BOGUS"}) {
        SCOPED_TRACE(locale);
        // LC_ALL takes precedence over LC_CTYPE and LANG, so this one variable is enough. The
        // object dies at the end of each pass, so the next locale starts from the original
        // environment.
        ScopedEnv env("LC_ALL", locale);
        const CodePage page = CodePage::FromLocale();
        EXPECT_EQ(page.Name(), "UTF-8");
        EXPECT_EQ(page.GetKind(), CodePage::Kind::Utf8);
    }
    // Finding the page must not leave the process in another character type locale, which would
    // change how other code classifies and converts characters. One check after the loop covers
    // the four passes.
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

// CP932 lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC; the rows stand on both sides of
// these edges. A lead byte without its trail, or a broken UTF-8 sequence, has length 1 and never
// 0, so a scan moves on. In E8 5C 78 the broken E8 counts as one byte, which leaves the backslash
// after it visible.
TEST(CodePageStepping, CharLengthFollowsTheLeadByte)
{
    struct Case {
        const char* name;
        const CodePage& page;
        std::string_view text;
        // A byte offset, not a count of characters: in "a\x95" the lone lead byte is at 1.
        std::size_t pos;
        std::size_t length;
    } const cases[] = {
        {"sjis lead 0x95 with trail 0x5C", Sjis(), kHyou, 0, 2},
        {"sjis 0x80 is one byte", Sjis(), "\x80\x5C", 0, 1},
        {"sjis lowest lead 0x81", Sjis(), "\x81\x5C", 0, 2},
        {"sjis lead 0x9F, last of the first range", Sjis(), "\x9F\x5C", 0, 2},
        {"sjis 0xA0 is one byte", Sjis(), "\xA0\x5C", 0, 1},
        {"sjis half-width katakana 0xA1 is one byte", Sjis(), "\xA1\x5C", 0, 1},
        {"sjis half-width katakana is one byte", Sjis(), "\xB1\x5C", 0, 1},
        {"sjis half-width katakana 0xDF is one byte", Sjis(), "\xDF\x5C", 0, 1},
        {"sjis lead 0xE0 range", Sjis(), "\xE0\x40", 0, 2},
        {"sjis lead 0xE0 with trail 0x5C", Sjis(), "\xE0\x5C", 0, 2},
        {"sjis lead 0xFC", Sjis(), "\xFC\x40", 0, 2},
        {"sjis 0xFD is one byte", Sjis(), "\xFD\x5C", 0, 1},
        {"sjis lead byte at the very end", Sjis(), "a\x95", 1, 1},
        {"sjis ascii", Sjis(), "\\", 0, 1},
        {"gbk lead 0x81", Gbk(), "\x81\x5C", 0, 2},
        {"gbk lead 0xFE", Gbk(), "\xFE\x40", 0, 2},
        {"gbk 0x80 is one byte", Gbk(), "\x80\x5C", 0, 1},
        {"big5 lead at end", Big5(), "\xA5", 0, 1},
        {"latin1 high byte", Latin1(), "\x95\x5C", 0, 1},
        {"utf8 two bytes", Utf8(), "\xC3\xA9", 0, 2},
        {"utf8 three bytes", Utf8(), "\xE8\xA1\xA8", 0, 3},
        {"utf8 four bytes", Utf8(), "\xF0\x9F\x98\x80", 0, 4},
        {"utf8 truncated sequence", Utf8(), "\xE8\xA1", 0, 1},
        {"utf8 lead before ascii", Utf8(), "\xE8\\x", 0, 1},
        {"utf8 stray continuation", Utf8(), "\x80", 0, 1},
        {"utf8 overlong form", Utf8(), "\xC0\xAF", 0, 1},
        {"utf8 invalid byte", Utf8(), "\xFF", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page.CharLength(c.text, c.pos), c.length);
    }
}

// UTF-8 is checked where text enters the code page layer (FromUtf8) and stepped through when
// delimiters are looked for (CharLength): both must agree on every edge of the encoding.
TEST(CodePageUtf8, OnlyWellFormedSequencesAreCharacters)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;  // of the first character; 0: the text is no UTF-8
    } const cases[] = {
        {"ascii", "a", 1},
        {"U+0080, the smallest two-byte form", "\xC2\x80", 2},
        {"U+07FF, the largest two-byte form", "\xDF\xBF", 2},
        {"C0 is always overlong", "\xC0\x80", 0},
        {"C1 is always overlong", "\xC1\xBF", 0},
        {"U+0800, the smallest three-byte form", "\xE0\xA0\x80", 3},
        {"E0 80 is overlong", "\xE0\x80\x80", 0},
        {"E0 9F is overlong", "\xE0\x9F\xBF", 0},
        {"U+1000 after the E0 row", "\xE1\x80\x80", 3},
        {"U+17FF", "\xE1\x9F\xBF", 3},
        {"U+D7FF, the last before the surrogates", "\xED\x9F\xBF", 3},
        {"a surrogate", "\xED\xA0\x80", 0},
        {"U+E000, the first after the surrogates", "\xEE\x80\x80", 3},
        {"U+FFFF", "\xEF\xBF\xBF", 3},
        {"U+10000, the smallest four-byte form", "\xF0\x90\x80\x80", 4},
        {"F0 80 is overlong", "\xF0\x80\x80\x80", 0},
        {"F0 8F is overlong", "\xF0\x8F\xBF\xBF", 0},
        {"U+10FFFF, the largest character", "\xF4\x8F\xBF\xBF", 4},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0},
        {"lead byte FF", "\xFF", 0},
        {"a stray continuation byte", "\x80", 0},
        {"the last continuation byte alone", "\xBF", 0},
        {"second byte below 80", "\xC3\x7F", 0},
        {"second byte above BF", "\xC3\xC0", 0},
        {"second byte of three above BF", "\xE1\xC0\x80", 0},
        {"third byte below 80", "\xE1\x80\x7F", 0},
        {"third byte above BF", "\xE1\x80\xC0", 0},
        {"fourth byte below 80", "\xF1\x80\x80\x7F", 0},
        {"fourth byte above BF", "\xF1\x80\x80\xC0", 0},
        {"two-byte lead alone at the end", "\xC3", 0},
        {"three-byte lead and one byte at the end", "\xE1\x80", 0},
        {"four-byte lead and two bytes at the end", "\xF0\x90\x80", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length column also carries the verdict. For 0, the conversion must fail, stepping
        // must advance by one byte, and ToUtf8 must begin with a replacement character.
        const bool valid = c.length > 0;
        // The character on its own, followed by ASCII, and cut from a longer text whose next
        // bytes would complete it: the end of the text is the end, whatever lies behind it.
        const std::string followed = c.text + "x";
        // Three continuation bytes are enough to complete any cut-off sequence. C3 alone is
        // invalid, but C3 80 would be a character, so code that reads past the end of the view
        // would wrongly accept it.
        const std::string longer = c.text + "\x80\x80\x80";
        // The first and the third view hold equal bytes and differ only in what lies behind them
        // in memory. Taking substr of a view copies nothing, so the extra bytes really are there.
        for (const std::string_view text : {std::string_view(c.text), std::string_view(followed),
                                            std::string_view(longer).substr(0, c.text.size())}) {
            std::string out = "untouched";
            EXPECT_EQ(Utf8().FromUtf8(text, out), valid) << text.size();
            // After a failure the output must still hold its starting text, which shows that
            // nothing was written or cleared.
            EXPECT_EQ(out, valid ? std::string(text) : "untouched");
            EXPECT_EQ(Utf8().CharLength(text, 0), valid ? c.length : 1) << text.size();
            // For invalid input only the first three bytes, the UTF-8 form of U+FFFD, are
            // compared, because what follows differs with the number of bad bytes and the added
            // "x".
            if (valid)
                EXPECT_EQ(Utf8().ToUtf8(text), text);
            else
                EXPECT_EQ(Utf8().ToUtf8(text).substr(0, 3), "\xEF\xBF\xBD");
        }
    }
}

// A trail byte can equal a delimiter, so a search has to step from character to character. The row
// with trails between backslashes is 5C, 83 5C, 95 5C, 5C, 78: the 5C at offsets 2 and 4 are
// trails, so the first match is 0 and the last is 5.
TEST(CodePageStepping, DelimiterScansSkipTrailBytes)
{
    struct Case {
        const char* name;
        const CodePage& page;
        std::string text;
        char c;
        std::size_t find;
        std::size_t findLast;
        // Looking at the last byte alone is not enough: kHyou ends in 0x5C and yet does not end
        // with a backslash.
        bool endsWith;
    } const cases[] = {
        {"sjis trail 0x5C is no backslash", Sjis(), std::string(kHyou), '\\', npos, npos, false},
        {"sjis backslash after trail 0x5C", Sjis(), Cat({kHyou, "\\"}), '\\', 2, 2, true},
        {"sjis backslashes around trails", Sjis(), Cat({"\\", kSo, kHyou, "\\x"}), '\\', 0, 5,
         false},
        {"sjis trail 0x5F is no underscore", Sjis(), Cat({"a", kDa}), '_', npos, npos, false},
        {"sjis underscore after trail 0x5F", Sjis(), Cat({kDa, "_", kDa}), '_', 2, 2, false},
        {"sjis half-width katakana before backslash", Sjis(), "\xB1\\", '\\', 1, 1, true},
        {"sjis lead byte at the end", Sjis(), "\\\x95", '\\', 0, 0, false},
        {"gbk trail 0x5C", Gbk(), "\x81\x5C", '\\', npos, npos, false},
        {"big5 trail 0x5C then backslash", Big5(), "\xA5\x5C\\", '\\', 2, 2, true},
        {"single byte page sees every byte", Latin1(), std::string(kHyou), '\\', 1, 1, true},
        {"utf8 backslash after a character", Utf8(), "\xE8\xA1\xA8\\", '\\', 3, 3, true},
        {"utf8 backslash after a broken sequence", Utf8(), "\xE8\\", '\\', 1, 1, true},
        {"empty text", Sjis(), "", '\\', npos, npos, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page.Find(c.text, c.c), c.find);
        EXPECT_EQ(c.page.FindLast(c.text, c.c), c.findLast);
        EXPECT_EQ(c.page.EndsWith(c.text, c.c), c.endsWith);
    }
}

TEST(CodePageStepping, FindStartsAtTheGivenCharacter)
{
    // The bytes are a backslash at 0, a character at 1 and 2, a backslash at 3, a character at 4
    // and 5, and a backslash at 6. The start offsets 1 and 4 are lead bytes, so each search begins
    // on a whole character.
    const std::string text = Cat({"\\", kHyou, "\\", kHyou, "\\"});
    EXPECT_EQ(Sjis().Find(text, '\\', 0), 0u);
    EXPECT_EQ(Sjis().Find(text, '\\', 1), 3u);
    EXPECT_EQ(Sjis().Find(text, '\\', 4), 6u);
    // A start equal to the size of the text, 7, is allowed and finds nothing.
    EXPECT_EQ(Sjis().Find(text, '\\', 7), npos);
}

TEST(CodePageStepping, ReplaceAllChangesWholeCharactersOnly)
{
    // Replacing the trail 0x5F of kDa with a space would leave 83 20 and destroy the character.
    // Only the three real underscores change.
    EXPECT_EQ(Sjis().ReplaceAll(Cat({"Model_", kDa, "_X_"}), '_', ' '),
              Cat({"Model ", kDa, " X "}));
    EXPECT_EQ(Sjis().ReplaceAll(Cat({kHyou, "\\"}), '\\', '/'), Cat({kHyou, "/"}));
    // The same bytes under a single-byte page are three characters, two of them backslashes.
    EXPECT_EQ(Latin1().ReplaceAll(Cat({kHyou, "\\"}), '\\', '/'), "\x95//");
    // Neighbouring matches are replaced one by one, so two underscores become two spaces and the
    // length stays 5.
    EXPECT_EQ(Utf8().ReplaceAll("a_b__", '_', ' '), "a b  ");
}

// The limit counts bytes, and a character that would cross it is dropped whole. Two three-byte
// characters under a limit of 5 leave 3 bytes, because the second would end at 6. A lead byte at
// the very end counts as a one-byte character, so "ab\x95" is kept in full at a limit of 3.
TEST(CodePageStepping, TruncateToBytesEndsOnACharacterBoundary)
{
    struct Case {
        const char* name;
        const CodePage& page;
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    } const cases[] = {
        {"sjis cut inside a character", Sjis(), Cat({"ab", kHyou}), 3, "ab"},
        {"sjis whole character fits", Sjis(), Cat({"ab", kHyou}), 4, Cat({"ab", kHyou})},
        {"sjis trail 0x5F kept with its lead", Sjis(), Cat({kDa, kDa, "x"}), 3, std::string(kDa)},
        {"sjis lead byte at the end", Sjis(), "ab\x95", 3, "ab\x95"},
        {"utf8 cut inside a character", Utf8(), "a\xC3\xA9", 2, "a"},
        {"utf8 three-byte characters", Utf8(), "\xE8\xA1\xA8\xE8\xA1\xA8", 5, "\xE8\xA1\xA8"},
        {"single byte cut anywhere", Latin1(), std::string(kHyou), 1, "\x95"},
        {"zero bytes", Sjis(), "abc", 0, ""},
        {"shorter than the limit", Sjis(), "abc", 32, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page.TruncateToBytes(c.text, c.maxBytes), c.expected);
    }
}

TEST(CodePageConversion, ShiftJisToUtf8KeepsBackslashAndTilde)
{
    // Some Shift-JIS tables turn 0x5C into a yen sign and 0x7E into an overline. That would lose
    // path separators, so both must stay ASCII.
    EXPECT_EQ(Sjis().ToUtf8(Cat({kHyou, "\\~"})), "表\\~");
    EXPECT_EQ(Sjis().ToUtf8(kDa), "ダ");
    // Half-width katakana take one byte in CP932 and three in UTF-8, so the text can grow
    // threefold.
    EXPECT_EQ(Sjis().ToUtf8("\xB1"), "ｱ");
}

TEST(CodePageConversion, FullWidthCharactersAnywhereInA32ByteText)
{
    // ASCII is copied many bytes at a time; a full-width character at any place of a 32-byte
    // description (in each word of the block, or cut by its end) is converted all the same.
    for (std::size_t at = 0; at + 2 <= 32; ++at) {
        SCOPED_TRACE(at);
        // Six characters and 26 more make exactly 32 bytes.
        const std::string ascii = "ZEL-K " + std::string(26, 'x');
        // The two-byte character takes the place of two ASCII bytes, so the size stays 32 at each
        // of the 31 positions.
        std::string cp932 = ascii.substr(0, at) + std::string(kHyou) + ascii.substr(at + 2);
        // The same text is 33 bytes in UTF-8, where this character takes three.
        std::string utf8 = ascii.substr(0, at) + "表" + ascii.substr(at + 2);
        ASSERT_EQ(cp932.size(), 32u);
        EXPECT_EQ(Sjis().ToUtf8(cp932), utf8);
        std::string back;
        EXPECT_TRUE(Sjis().FromUtf8(utf8, back));
        EXPECT_EQ(back, cp932);
        // 0x95 is a continuation byte in UTF-8, and here it follows ASCII or starts the text, so
        // the CP932 form can never pass as UTF-8.
        EXPECT_FALSE(IsValidUtf8(cp932));
        EXPECT_TRUE(IsValidUtf8(utf8));
        // A whole character and the next ASCII after it, also past the first block.
        const std::string longer = cp932 + "y" + std::string(kDa) + std::string(31, 'z');
        // The longer text has 32 + 1 + 2 + 31 = 66 bytes, with the second character at offsets 33
        // and 34.
        EXPECT_EQ(Sjis().ToUtf8(longer), utf8 + "yダ" + std::string(31, 'z'));
    }
}

TEST(CodePageConversion, BytesThatDoNotConvertBecomeReplacementCharacters)
{
    // 0x85 0x5C is no CP932 character: both bytes go, so its trail is not read as a backslash.
    EXPECT_EQ(Sjis().ToUtf8("a\x85\x5C"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    // The literal is split because "\xFFa" would be read as a single hex escape.
    EXPECT_EQ(Sjis().ToUtf8("\xFF"
                            "a"),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(Sjis().ToUtf8("a\x95"), "a\xEF\xBF\xBD");  // lead byte cut off by the end
    // In UTF-8 each bad byte gets its own mark: one for FF and two for the cut-off E8 A1. The
    // unassigned CP932 pair above gives one mark for both of its bytes.
    EXPECT_EQ(Utf8().ToUtf8("a\xFF\xE8\xA1"
                            "b\xC3\xA9"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xC3\xA9");
    EXPECT_EQ(Latin1().ToUtf8("caf\xE9"), "caf\xC3\xA9");
}

TEST(CodePageConversion, FromUtf8ConvertsOrLeavesTheOutputUntouched)
{
    struct Case {
        const char* name;
        const CodePage& page;
        std::string utf8;
        bool ok;
        std::string expected;
    } const cases[] = {
        {"japanese into cp932", Sjis(), "コントローラステータス", true,
         "\x83\x52\x83\x93\x83\x67\x83\x8D\x81\x5B\x83\x89\x83\x58\x83\x65\x81\x5B\x83\x5E\x83"
         "\x58"},
        {"backslash stays a backslash", Sjis(), "表\\", true, Cat({kHyou, "\\"})},
        {"emoji has no cp932 form", Sjis(), "a\xF0\x9F\x98\x80", false, "untouched"},
        {"latin1 accent", Latin1(), "caf\xC3\xA9", true, "caf\xE9"},
        {"japanese has no latin1 form", Latin1(), "表", false, "untouched"},
        {"utf8 into utf8", Utf8(), "表", true, "表"},
        {"invalid utf8 input", Sjis(), "a\xFF", false, "untouched"},
        {"invalid utf8 into utf8", Utf8(), "a\xC0\xAF", false, "untouched"},
        {"empty", Sjis(), "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting text exposes partial output: with "a" before the emoji, code that writes as
        // it converts would leave "a" here.
        std::string out = "untouched";
        EXPECT_EQ(c.page.FromUtf8(c.utf8, out), c.ok);
        EXPECT_EQ(out, c.expected);
        // FromUtf8OrKeep reports no failure; it returns the UTF-8 input unchanged when the page
        // cannot hold it.
        EXPECT_EQ(c.page.FromUtf8OrKeep(c.utf8), c.ok ? c.expected : c.utf8);
        // A text of the editor, held as FromUtf8OrKeep gives it, comes back as it was.
        if (IsValidUtf8(c.utf8)) {
            // ToUtf8OrKept has to undo both outcomes without being told which one happened. 表 kept
            // under Latin-1 is E8 A1 A8, three bytes that are also Latin-1 characters, and it must
            // still come back as 表.
            EXPECT_EQ(c.page.ToUtf8OrKept(c.page.FromUtf8OrKeep(c.utf8)), c.utf8);
        }
        // After a failed conversion out still holds "untouched", so the direct way back is checked
        // only for rows that converted.
        if (c.ok) {
            EXPECT_EQ(c.page.ToUtf8(out), c.utf8);
        }
    }
}

// Validity is stricter than stepping: 0x80 has length 1 in CP932 but is no character there. The
// bytes 91 AA 92 E8 show that the answer belongs to the page, being valid in CP932 and not in
// UTF-8.
TEST(CodePageValidity, EachPageKnowsItsOwnCharacters)
{
    struct Case {
        const char* name;
        const CodePage& page;
        std::string text;
        bool valid;
    } const cases[] = {
        {"ascii in utf-8", Utf8(), "M1 Measured value", true},
        {"ascii in cp932", Sjis(), "M1 Measured value", true},
        {"japanese utf-8", Utf8(), "測定値", true},
        {"cp932 bytes are no utf-8", Utf8(), "\x91\xAA\x92\xE8", false},
        {"cp932 japanese", Sjis(), "\x91\xAA\x92\xE8", true},
        {"cp932 trail 0x5C", Sjis(), Cat({kHyou, kSo}), true},
        {"half-width katakana", Sjis(), "\xB1", true},
        {"unassigned cp932 byte", Sjis(), "a\x80", false},
        {"unassigned cp932 pair", Sjis(), "\x85\x40", false},
        {"cp932 lead byte cut off", Sjis(), "a\x95", false},
        {"overlong utf-8", Utf8(), "\xC0\xAF", false},
        {"empty", Sjis(), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page.IsValid(c.text), c.valid);
    }
}

TEST(CodePageConversion, ConvertFromAnotherPageMarksWhatItCannotHold)
{
    // The object is the target page and the second argument is the page the bytes are in now.
    EXPECT_EQ(Sjis().ConvertFrom("表ソ\\", Utf8()), Cat({kHyou, kSo, "\\"}));
    EXPECT_EQ(Utf8().ConvertFrom(Cat({kHyou, kDa}), Sjis()), "表ダ");
    // An emoji has no CP932 form; only it is lost.
    EXPECT_EQ(Sjis().ConvertFrom("a\xF0\x9F\x98\x80"
                                 "表",
                                 Utf8()),
              Cat({"a?", kHyou}));
    // Unlike FromUtf8, this does not give up on the whole text. The three bytes of 表 become a
    // single question mark, and the accent before it is converted.
    EXPECT_EQ(Latin1().ConvertFrom("caf\xC3\xA9 表", Utf8()), "caf\xE9 ?");
    // The same page: the bytes stay as they are, valid or not.
    EXPECT_EQ(Utf8().ConvertFrom("a\xFF", Utf8()), "a\xFF");
}

// In a run under UTF-8 or CP932, text that is valid in just one of the two is read in that one. If
// neither fits, the run's page stays. Plain ASCII is valid in both and also stays with the run's
// page, so a CP932 run reads it as CP932.
TEST(ReadingPage, TheOtherOfUtf8AndCp932IsReadWhereTheRunsPageFails)
{
    const std::string sjisText = "\"M1\", \"\x8C\xBB\x8D\xDD\x92\x6C\", 1, 0, 0";  // 現在値
    const std::string utf8Text = "\"M1\", \"現在値\", 1, 0, 0";
    struct Case {
        const char* name;
        const CodePage& run;
        std::string text;
        const char* read;
    } const cases[] = {
        {"utf-8 run, utf-8 file", Utf8(), utf8Text, "UTF-8"},
        {"utf-8 run, cp932 file", Utf8(), sjisText, "CP932"},
        {"utf-8 run, neither", Utf8(), "\x80\xFF", "UTF-8"},
        {"cp932 run, cp932 file", Sjis(), sjisText, "CP932"},
        // 現在値 in UTF-8 happens to be valid CP932 byte for byte; the UTF-8 form decides.
        {"cp932 run, utf-8 file", Sjis(), utf8Text, "UTF-8"},
        {"cp932 run, plain ascii", Sjis(), "\"M1\", \"PV\", 1, 0, 0", "CP932"},
        {"cp932 run, neither", Sjis(), "\x80\xFF", "CP932"},
        {"other runs read their own", Latin1(), sjisText, "ISO-8859-1"},
    };
    // Secures the premise of the row with a UTF-8 file in a CP932 run: the bytes are valid in both
    // pages, so checking the run's page alone would pick the wrong one. Without this, the row
    // would prove little.
    ASSERT_TRUE(Sjis().IsValid("現在値"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadingPage(c.text, c.run).Name(), c.read);
    }
}

TEST(SettleLanguage, TheSettingThenTheLanguageThenTheLocale)
{
    // Without a usable setting, English takes the page of the machine's locale, which is known
    // only at run time, while Japanese takes CP932.
    const std::string locale = CodePage::FromLocale().Name();
    struct Case {
        const char* name;
        bool english;
        // No value means that the setting is absent. An empty or blank text must lead to the same
        // result, without a message.
        std::optional<std::string_view> setting;
        std::string page;
        // The exact message, or empty when nothing is wrong. It quotes the name after trimming, so
        // " CP9320 " appears as CP9320, and the Japanese message is encoded in the page that was
        // settled on.
        std::string problem;
    } const cases[] = {
        {"english without the setting: the locale's", true, std::nullopt, locale, ""},
        {"japanese without the setting: cp932", false, std::nullopt, "CP932", ""},
        {"an empty setting counts as none", false, "", "CP932", ""},
        {"a blank setting counts as none", true, " \t ", locale, ""},
        {"the setting decides in english", true, "cp932", "CP932", ""},
        {"the setting decides in japanese", false, "UTF-8", "UTF-8", ""},
        {"blanks at the ends removed", false, " \tutf8  \t", "UTF-8", ""},
        {"an alias", true, "Shift_JIS", "CP932", ""},
        {"unknown name in english", true, " CP9320 ", locale,
         "Quorvel.ini: the CodePage setting \"CP9320\" names no known code page; " + locale +
             " is used instead."},
        {"unknown name in japanese", false, "Klingon", "CP932",
         Sjis().FromUtf8OrKeep("Quorvel.ini: CodePage の設定 \"Klingon\" は既知のコードページでは"
                               "ありません。代わりに CP932 を使います。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover text from before the call must be cleared when there is no problem, so
        // callers can test the string for emptiness.
        std::string problem = "stale";
        const Language language = SettleLanguage(c.english, c.setting, problem);
        EXPECT_EQ(language.UseEnglish, c.english);
        EXPECT_EQ(language.Page.Name(), c.page);
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(LanguagePick, EnglishAsItStandsJapaneseInTheCodePage)
{
    // Even with a CP932 page, the English text is returned byte for byte.
    const Language english{true, Sjis()};
    EXPECT_EQ(english.Pick("Cannot Open File !!", "ファイルが開けません。"), "Cannot Open File !!");

    const Language sjis{false, Sjis()};
    // The Japanese argument is given in UTF-8 and comes back as CP932 bytes, including the trails
    // 0x5F and 0x5C.
    EXPECT_EQ(sjis.Pick("Controller Status", "ダ表"), Cat({kDa, kHyou}));

    const Language utf8{false, Utf8()};
    EXPECT_EQ(utf8.Pick("Controller Status", "ダ表"), "ダ表");

    // A code page without Japanese characters keeps the UTF-8 text.
    const Language latin1{false, Latin1()};
    // The text is kept whole in UTF-8, without the question marks that ConvertFrom would put in.
    EXPECT_EQ(latin1.Pick("Controller Status", "ダ表"), "ダ表");
}

}  // namespace
}  // namespace quorvel
