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
        if (d.Value)
            stored = *d.Value;
        if (d.Text == text || rounds > 10)
            return text;
        text = d.Text;
    }
}

TEST(ValidateField, SettlesWithinThreeRoundsAsTheWindowLoops)
{
    struct Row { const char* Text; int Stored; FieldLimits Limits; const char* Shown; int Value; };
    const Row rows[] = {
        {"", 5, Demand, "0", 0},           // "" -> "0", then 0 is stored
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
    for (int i = 0; i < 16; ++i)
        sixteen += "\x82\xa0";
    EXPECT_TRUE(FitsDescriptionLimit(sixteen));
    EXPECT_FALSE(FitsDescriptionLimit(sixteen + "a"));
}

}  // namespace
}  // namespace quorvel
