#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"

#include <gtest/gtest.h>

#include <climits>

namespace quorvel {
namespace {

struct ParseCase {
    const char* Name;
    const char* Text;
    std::optional<int> Expected;
};

const ParseCase ParseCases[] = {
    {"Zero", "0", 0},
    {"TwoDigits", "15", 15},
    {"Negative", "-5", -5},
    {"PlusSign", "+7", 7},
    {"LeadingZero", "07", 7},
    {"LeadingBlank", " 3", 3},
    {"Empty", "", std::nullopt},
    {"BlanksOnly", "  ", std::nullopt},
    {"Letter", "a", std::nullopt},
    {"DigitThenLetter", "1a", std::nullopt},
    {"TrailingBlank", "3 ", std::nullopt},
    {"SignOnly", "-", std::nullopt},
    {"Hexadecimal", "0x10", std::nullopt},
    {"Fraction", "1.5", std::nullopt},
    {"IntMaximum", "2147483647", INT_MAX},
    {"IntMinimum", "-2147483648", INT_MIN},
    {"Overflow", "2147483648", std::nullopt},
    {"NegativeOverflow", "-2147483649", std::nullopt},
    {"FarOverflow", "99999999999999999999999", std::nullopt},
};

class ParseFieldIntegerTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFieldIntegerTest, ConvertsOrRefuses)
{
    EXPECT_EQ(ParseFieldInteger(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseFieldIntegerTest, testing::ValuesIn(ParseCases),
                         [](const auto& info) { return std::string(info.param.Name); });

constexpr FieldLimits Demand{0, 10, true};
constexpr FieldLimits Controllers{1, 31, true};

struct ValidateCase {
    const char* Name;
    const char* Text;
    int Stored;
    FieldLimits Limits;
    const char* ExpectedText;
    std::optional<int> ExpectedValue;
};

const ValidateCase ValidateCases[] = {
    {"EmptyDemandShowsZero", "", 4, Demand, "0", std::nullopt},
    {"EmptyControllersShowsOne", "", 4, Controllers, "1", std::nullopt},
    {"LetterBringsBackTheStoredValue", "x", 3, Demand, "3", std::nullopt},
    {"LetterInControllers", "1a", 7, Controllers, "7", std::nullopt},
    {"ZeroControllersBecomesOne", "0", 1, Controllers, "1", 1},
    {"NegativeDemandBecomesZero", "-5", 2, Demand, "0", 0},
    {"AboveTheMaximum", "15", 0, Demand, "10", 10},
    {"AboveADerivedMaximum", "15", 0, FieldLimits{0, 6, true}, "6", 6},
    {"WithinTheLimits", "7", 0, Demand, "7", 7},
    {"RefusedIncrease", "3", 2, FieldLimits{1, 2, false}, "2", 2},
    {"RefusedEqualValue", "2", 2, FieldLimits{1, 2, false}, "2", 2},
    {"DecreaseWhileIncreaseRefused", "1", 2, FieldLimits{1, 2, false}, "1", 1},
    // A decrease is still bounded: below the lower bound it becomes the lower bound.
    {"DecreaseBelowTheLowerBound", "-3", 2, FieldLimits{1, 2, false}, "1", 1},
    // The upper bound is applied last and wins over the lower one.
    {"UpperBoundBelowLowerBound", "5", 1, FieldLimits{1, 0, true}, "0", 0},
    {"HugeNumberIsBounded", "99", 1, Controllers, "31", 31},
};

class ValidateFieldTest : public testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateFieldTest, DecidesTextAndValue)
{
    const ValidateCase& c = GetParam();
    const FieldDecision d = ValidateField(c.Text, c.Stored, c.Limits);
    EXPECT_EQ(d.Text, c.ExpectedText);
    EXPECT_EQ(d.Value, c.ExpectedValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidateFieldTest, testing::ValuesIn(ValidateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The window's loop: validate, store, set the text; a changed text validates again. Returns
// the text the field ends with and stores the value in `stored`; `rounds` counts validations.
std::string Settle(std::string text, int& stored, const FieldLimits& limits, int& rounds)
{
    rounds = 0;
    for (;;) {
        ++rounds;
        const FieldDecision d = ValidateField(text, stored, limits);
        if (d.Value) stored = *d.Value;
        if (d.Text == text || rounds > 10) return text;
        text = d.Text;
    }
}

TEST(ValidateField, SettlesWithinThreeRoundsAsTheWindowLoops)
{
    struct Row {
        const char* Text;
        int Stored;
        FieldLimits Limits;
        const char* Shown;
        int Value;
    };
    const Row rows[] = {
        {"", 5, Demand, "0", 0},  // "" -> "0", then 0 is stored
        {"", 5, Controllers, "1", 1},
        {"a", 3, FieldLimits{1, 2, true}, "2", 2},  // "a" -> "3" -> "2"
        {"15", 0, Demand, "10", 10},
        {"4", 4, Demand, "4", 4},
    };
    for (const Row& r : rows) {
        int stored = r.Stored;
        int rounds = 0;
        EXPECT_EQ(Settle(r.Text, stored, r.Limits, rounds), r.Shown) << r.Text;
        EXPECT_EQ(stored, r.Value) << r.Text;
        EXPECT_LE(rounds, 3) << r.Text;
    }
}

// The limits that the window takes from the byte rule before each validation.
FieldLimits DemandLimits(const ByteState& s)
{
    return {0, s.MaxNumberOfDemandData, s.CanIncreaseDemandData};
}
FieldLimits ControllerLimits(const ByteState& s)
{
    return {MinConnectedControllers, s.MaxConnectedControllers, s.CanIncreaseControllers};
}

TEST(ValidateField, FollowsTheByteRuleOfTheDocument)
{
    // Typing "1" and then "5" with an empty selection: first 1, then 15 bounded to 10.
    EXPECT_EQ(ValidateField("1", 0, DemandLimits(ComputeByteState(0, 0, 1, 0, 0))).Value, 1);
    EXPECT_EQ(ValidateField("15", 1, DemandLimits(ComputeByteState(0, 0, 1, 1, 0))).Value, 10);

    // 20 input functions and 3 controllers allow at most 6 requests.
    EXPECT_EQ(ValidateField("15", 0, DemandLimits(ComputeByteState(20, 0, 3, 0, 0))).Text, "6");

    // 39 input functions and 2 controllers: no further controller, a decrease is accepted.
    const ByteState full = ComputeByteState(39, 0, 2, 0, 0);
    EXPECT_EQ(ValidateField("3", 2, ControllerLimits(full)).Text, "2");
    EXPECT_EQ(ValidateField("1", 2, ControllerLimits(full)).Value, 1);

    // 10 output functions, 6 controllers, 2 requests: typing 7 is one more controller that fits
    // (O = 153), 8 is bounded to it.
    const ByteState outputs = ComputeByteState(0, 10, 6, 2, 0);
    EXPECT_EQ(ValidateField("7", 6, ControllerLimits(outputs)).Value, 7);
    EXPECT_EQ(ValidateField("8", 6, ControllerLimits(outputs)).Text, "7");

    // An opened file with 2 inputs and 10 controllers over a document of 10 inputs and 2
    // controllers: with the old limits (158 / 20 = 7) the 10 would be cut, with the limits of
    // the restored selections (158 / 4 = 39 -> 31) it stands.
    EXPECT_EQ(ValidateField("10", 2, ControllerLimits(ComputeByteState(10, 0, 2, 0, 0))).Value, 7);
    EXPECT_EQ(ValidateField("10", 10, ControllerLimits(ComputeByteState(2, 0, 10, 0, 0))).Value,
              10);
}

TEST(RemoveDoubleQuotes, LeavesEverythingElseInOrder)
{
    EXPECT_EQ(RemoveDoubleQuotes("a\"b\"\"c\"d"), "abcd");
    EXPECT_EQ(RemoveDoubleQuotes("\"\"ZEL-K\""), "ZEL-K");
    EXPECT_EQ(RemoveDoubleQuotes(""), "");
    EXPECT_EQ(RemoveDoubleQuotes("\x82\xa0\"\x82\xa2"), "\x82\xa0\x82\xa2");  // Shift-JIS
}

TEST(FitsDescriptionLimit, CountsBytes)
{
    EXPECT_TRUE(FitsDescriptionLimit(std::string(32, 'x')));
    EXPECT_FALSE(FitsDescriptionLimit(std::string(33, 'x')));
    std::string sixteen;  // sixteen double-byte characters are 32 bytes
    for (int i = 0; i < 16; ++i) sixteen += "\x82\xa0";
    EXPECT_TRUE(FitsDescriptionLimit(sixteen));
    EXPECT_FALSE(FitsDescriptionLimit(sixteen + "a"));
}

TEST(CodePageBytes, CountsEachCharacterInTheCodePage)
{
    const CodePage cp932 = CodePage::FromName("CP932");
    const CodePage utf8 = CodePage::FromName("UTF-8");
    EXPECT_EQ(CodePageBytes("ZEL-K", cp932), 5u);
    EXPECT_EQ(CodePageBytes("温度", cp932), 4u);  // two double-byte characters
    EXPECT_EQ(CodePageBytes("温度", utf8), 6u);
    EXPECT_EQ(CodePageBytes("ｱｲ", cp932), 2u);  // half-width katakana: one byte each
    EXPECT_EQ(CodePageBytes("é", cp932), 2u);   // not in CP932: its two UTF-8 bytes
    EXPECT_EQ(CodePageBytes("", cp932), 0u);
}

struct TypingCase {
    const char* Name;
    const char* Page;
    std::size_t Max;
    const char* Before;
    const char* After;
    std::size_t Caret;  // before the change, bytes into Before
    std::size_t SelectionStart;
    std::size_t SelectionLength;
    std::optional<const char*> Text;  // nullopt: the change stands
    std::size_t ExpectedCaret;
};

const TypingCase TypingCases[] = {
    {"WithinTheLimit", "UTF-8", 8, "abc", "abcd", 3, 0, 0, std::nullopt, 0},
    // 8 bytes of room: "abcdef" + "ghij" keeps "gh".
    {"PasteAtTheEndIsCut", "UTF-8", 8, "abcdef", "abcdefghij", 6, 0, 0, "abcdefgh", 8},
    {"TypedPastTheLimitIsRefused", "UTF-8", 4, "abcd", "abcde", 4, 0, 0, "abcd", 4},
    // Inserted in the middle: the tail stays, the caret follows what was inserted.
    {"InsertionInTheMiddle", "UTF-8", 6, "abcd", "abXYZcd", 2, 0, 0, "abXYcd", 4},
    // A selection replaced: "bc" gives way to "WXYZ", of which 3 fit beside "a" and "d".
    {"SelectionReplaced", "UTF-8", 5, "abcd", "aWXYZd", 1, 1, 2, "aWXYd", 4},
    // CP932: kana are two bytes, so 3 of 4 fit into 6 bytes beside nothing.
    {"KanaUnderCP932", "CP932", 6, "", "アイウエ", 0, 0, 0, "アイウ", 9},
    {"KanaUnderUTF8", "UTF-8", 6, "", "アイウエ", 0, 0, 0, "アイ", 6},
    {"HalfWidthKanaAreOneByte", "CP932", 3, "ｱ", "ｱｲｳｴ", 3, 0, 0, "ｱｲｳ", 9},
    // A whole character or nothing: one byte of room takes no two-byte kana.
    {"NoHalfCharacter", "CP932", 5, "abcd", "abcdア", 4, 0, 0, "abcd", 4},
    // Deleting from a text past the limit (set by the program) always stands.
    {"DeletingPastTheLimit", "UTF-8", 2, "abcd", "abc", 4, 0, 0, std::nullopt, 0},
    // A caret that the new text does not bear out: the common beginning and end decide.
    {"StaleCaretFallsBackOnTheTexts", "UTF-8", 5, "abcd", "abXYZcd", 0, 0, 0, "abXcd", 3},
    {"CaretOutsideTheText", "UTF-8", 5, "abcd", "abcdXY", 99, 0, 0, "abcdX", 5},
    // The common beginning ends on a character boundary: é and è share their first byte.
    {"CommonPrefixOnWholeCharacters", "UTF-8", 4, "aé", "aèè", 99, 0, 0, "aè", 3},
    // A text past the limit pasted over itself: the paste is an insertion like any other.
    {"PastedOverItself", "UTF-8", 2, "abcd", "abcd", 0, 0, 4, "ab", 2},
    // Nothing of it fits, and the text stays as it was without being set again.
    {"PastedOverItselfWithoutRoom", "UTF-8", 0, "abcd", "abcd", 0, 0, 4, std::nullopt, 0},
    // A middle-click paste lands where the pointer is, not at the caret (here at the end): the
    // texts tell where. 31 bytes leave room for one byte before the first.
    {"PasteBeforeTheFirstByteAwayFromTheCaret", "UTF-8", 32, "ZEL-K 0123456789abcdefghijklmno",
     "XYZEL-K 0123456789abcdefghijklmno", 31, 0, 0, "XZEL-K 0123456789abcdefghijklmno", 1},
    // With 32 bytes nothing fits: the text and the caret stay as they were.
    {"PasteBeforeTheFirstByteOfAFullText", "UTF-8", 32, "ZEL-K 0123456789abcdefghijklmnop",
     "XYZEL-K 0123456789abcdefghijklmnop", 32, 0, 0, "ZEL-K 0123456789abcdefghijklmnop", 32},
    // One selected byte of a full text replaced by two: the byte it frees holds the first. The
    // texts alone would keep the K and take the X as inserted into no room; the selection
    // tells.
    {"OneSelectedByteReplacedByTwo", "UTF-8", 32, "ZEL-K 0123456789abcdefghijklmnop",
     "ZEL-XK 0123456789abcdefghijklmnop", 5, 4, 1, "ZEL-X 0123456789abcdefghijklmnop", 5},
    {"OneSelectedByteReplacedByAKanaUnderCP932", "CP932", 32, "ZEL-K 0123456789abcdefghijklmnop",
     "ZEL-ア 0123456789abcdefghijklmnop", 5, 4, 1, "ZEL-K 0123456789abcdefghijklmnop", 5},
};

class LimitTypedEditTest : public testing::TestWithParam<TypingCase> {};

TEST_P(LimitTypedEditTest, CutsTheInsertionToWholeCharactersThatFit)
{
    const TypingCase& c = GetParam();
    const FieldEdit edit{c.Before, c.After, c.Caret, c.SelectionStart, c.SelectionLength};
    const std::optional<LimitedEdit> limited =
        LimitTypedEdit(edit, c.Max, CodePage::FromName(c.Page));
    ASSERT_EQ(limited.has_value(), c.Text.has_value());
    if (limited) {
        EXPECT_EQ(limited->Text, *c.Text);
        EXPECT_EQ(limited->Caret, c.ExpectedCaret);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitTypedEditTest, testing::ValuesIn(TypingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quorvel
