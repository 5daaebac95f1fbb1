#include "selection/ByteRule.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvel {
namespace {

struct Case {
    const char* Name;
    std::int64_t NIn, NOut, C, D, S;
    std::int64_t InputBytes, OutputBytes;
    bool AddIn, AddOut, CanIncreaseDemand, CanIncreaseControllers;
    int MaxDemand, MaxControllers;
};

// I = 2·C·nIn + 6·D + 2, O = 2·C·nOut + 6·D + 1. MaxD = min over the sides of
// (160 − (2·C·n + fixed)) / 6 (a negative room bounds nothing), at most 10. MaxC = min over the
// non-empty sides of (160 − (6·D + fixed)) / (2·n), at most 31.
const Case Cases[] = {
    // I = 2, O = 1; rooms 158 and 159 give 26 requests -> 10; no selection bounds C -> 31.
    {"EmptyDocument", 0, 0, 1, 0, 0, 2, 1, true, true, true, true, 10, 31},
    // 0 + 0 + 50 = 50 functions is still allowed; 2 + 2·1·50 = 102 fits.
    {"FiftyPageItemsSelected", 0, 0, 1, 0, 50, 2, 1, true, true, true, true, 10, 31},
    // 51 > 50: both Add buttons off although the bytes would fit.
    {"FiftyOnePageItemsSelected", 0, 0, 1, 0, 51, 2, 1, false, false, true, true, 10, 31},
    // 6·10 + 2 = 62, 6·10 + 1 = 61; 62 + 6 = 68 still fits, so one more request would too.
    {"TenRequests", 0, 0, 1, 10, 0, 62, 61, true, true, true, true, 10, 31},
    // I = 60 + 2 = 62, O = 40 + 1 = 41; MaxC = min(158 / 60, 159 / 40) = min(2, 3) = 2;
    // MaxD = min(98 / 6, 119 / 6) = 16 -> 10.
    {"FiftyFunctionsNoPageItem", 30, 20, 1, 0, 0, 62, 41, true, true, true, true, 10, 2},
    // 30 + 20 + 1 = 51 > 50.
    {"FiftyFunctionsOnePageItem", 30, 20, 1, 0, 1, 62, 41, false, false, true, true, 10, 2},
    // I = 2·2·39 + 2 = 158: 158 + 4 > 160 (no further input), 158 + 6 > 160 (no request),
    // 158 + 78 > 160 (no controller); MaxD = (160 − 158) / 6 = 0; MaxC = 158 / 78 = 2.
    {"ThirtyNineInputsTwoControllers", 39, 0, 2, 0, 0, 158, 1, false, true, false, false, 0, 2},
    // I = 2·3·20 + 2 = 122: 122 + 40 = 162 > 160 (no controller), 128 fits (a request);
    // MaxD = 38 / 6 = 6; MaxC = 158 / 40 = 3.
    {"TwentyInputsThreeControllers", 20, 0, 3, 0, 0, 122, 1, true, true, true, false, 6, 3},
    // I = 120 + 36 + 2 = 158: 158 + 6 > 160 closes the input side; O = 37;
    // MaxD = min(38 / 6, 159 / 6) = 6; MaxC = (160 − 38) / 40 = 3.
    {"TwentyInputsThreeControllersSixRequests", 20, 0, 3, 6, 0, 158, 37, false, true, false, false,
     6, 3},
    // I = 6 + 6 + 2 = 14, O = 4 + 6 + 1 = 11; MaxC = min(152 / 6, 153 / 4) = min(25, 38) = 25;
    // MaxD = min(152 / 6, 155 / 6) = 25 -> 10.
    {"ThreeInTwoOut", 3, 2, 1, 1, 0, 14, 11, true, true, true, true, 10, 25},
    // I = 62 + 60 + 2 = 124, O = 123: one more function adds 62 bytes -> 186 > 160 on both
    // sides; a request (130, 129) or a controller (126, 125) still fits.
    // MaxD = min(96 / 6, 97 / 6) = 16 -> 10; MaxC = min(98 / 2, 99 / 2) = 49 -> 31.
    {"OneEachThirtyOneControllersTenRequests", 1, 1, 31, 10, 0, 124, 123, false, false, true, true,
     10, 31},
    // I = 160 + 2 = 162 > 160 and 80 > 50; the input room −2 bounds no request, so
    // MaxD = 159 / 6 = 26 -> 10; MaxC = 158 / 160 = 0, below the smallest value in use.
    {"EightyInputsAfterDrops", 80, 0, 1, 0, 0, 162, 1, false, false, false, false, 10, 0},
    // I = 2·19·3 + 6 + 2 = 122; 122 + 2·19 = 160 exactly: one more function still fits.
    // MaxD = (160 − 116) / 6 = 7; MaxC = (160 − 8) / 6 = 25.
    {"OneMoreFunctionFillsExactly160", 3, 0, 19, 1, 0, 122, 7, true, true, true, true, 7, 25},
    // I = 22; the seven page items need 2·10·7 = 140 bytes: 162 > 160 on the input side,
    // 1 + 140 = 141 fits the output side. MaxC = 158 / 2 = 79 -> 31.
    {"PageSelectionFitsOnlyOutput", 1, 0, 10, 0, 7, 22, 1, false, true, true, true, 10, 31},
    // D beyond its range: I = 2 + 180 + 2 = 184, O = 181. The room for controllers
    // 160 − (180 + 2) is negative and gives 0, not a negative maximum. The rooms for requests
    // leave D aside: min(156 / 6, 159 / 6) = 26 -> 10.
    {"RequestsBeyondTheirRange", 1, 0, 1, 30, 0, 184, 181, false, false, false, false, 10, 0},

    // The edges of one more request, one more function and the largest D, each on both sides.
    // O = 100 + 1 = 101: the output room 160 − 101 = 59 holds 9 requests (O = 155), not 10
    // (O = 161). I = 2. No controller more: 101 + 100 > 160; MaxC = 159 / 100 = 1.
    {"FiftyOutputsOneController", 0, 50, 1, 0, 0, 2, 101, true, true, true, false, 9, 1},
    // O = 100 + 54 + 1 = 155: 155 + 6 = 161 > 160, so no further request; one more function
    // (157) still fits. I = 54 + 2 = 56. MaxC = (160 − 55) / 100 = 1.
    {"FiftyOutputsNineRequests", 0, 50, 1, 9, 0, 56, 155, true, true, false, false, 9, 1},
    // I = 92 + 60 + 2 = 154: 154 + 6 = 160 exactly, so a request still fits (D is at its
    // maximum 10 all the same). MaxD = min(66 / 6, 159 / 6) = 11 -> 10; MaxC = 98 / 92 = 1.
    {"InputAt154CanTakeARequest", 46, 0, 1, 10, 0, 154, 61, true, true, true, false, 10, 1},
    // I = 94 + 60 + 2 = 156: 162 > 160. MaxD = 64 / 6 = 10; MaxC = 98 / 94 = 1.
    {"InputAt156CannotTakeARequest", 47, 0, 1, 10, 0, 156, 61, true, true, false, false, 10, 1},
    // O = 92 + 60 + 1 = 153: 159 fits. MaxD = min(158 / 6, 67 / 6) = 11 -> 10; MaxC = 99 / 92 = 1.
    {"OutputAt153CanTakeARequest", 0, 46, 1, 10, 0, 62, 153, true, true, true, false, 10, 1},
    // Two controllers: one more output function adds 4 bytes. O = 148 + 6 + 1 = 155: 159 fits;
    // 161 with a request does not. I = 8. MaxD = min(158 / 6, (160 − 149) / 6) = 1;
    // MaxC = (160 − 7) / 74 = 2.
    {"OutputAt155TwoControllersTakesAFunction", 0, 37, 2, 1, 0, 8, 155, true, true, false, false, 1,
     2},
    // O = 156 + 1 = 157: 157 + 4 = 161 > 160, no further output function; the input side is
    // open. MaxD = (160 − 157) / 6 = 0; MaxC = 159 / 78 = 2.
    {"OutputAt157TwoControllersTakesNoFunction", 0, 39, 2, 0, 0, 2, 157, true, false, false, false,
     0, 2},
    // One more controller with outputs and requests: O = 120 + 12 + 1 = 133, and 133 + 20 = 153
    // fits; I = 12 + 2 = 14. MaxC = (160 − 13) / 20 = 7; MaxD = min(158 / 6, 39 / 6) = 6.
    {"TenOutputsSixControllersTwoRequests", 0, 10, 6, 2, 0, 14, 133, true, true, true, true, 6, 7},
    // The same at C = 7: O = 153; 153 + 20 = 173 takes no controller and 153 + 14 no output
    // function, 159 still a request. MaxD = (160 − 141) / 6 = 3.
    {"TenOutputsSevenControllersTwoRequests", 0, 10, 7, 2, 0, 14, 153, true, false, true, false, 3,
     7},
};

class ByteRuleTest : public testing::TestWithParam<Case> {};

TEST_P(ByteRuleTest, DerivesCountsLimitsAndButtons)
{
    const Case& c = GetParam();
    const ByteState s = ComputeByteState(c.NIn, c.NOut, c.C, c.D, c.S);
    EXPECT_EQ(s.InputBytes, c.InputBytes);
    EXPECT_EQ(s.OutputBytes, c.OutputBytes);
    EXPECT_EQ(s.AddToInputEnabled, c.AddIn);
    EXPECT_EQ(s.AddToOutputEnabled, c.AddOut);
    EXPECT_EQ(s.CanIncreaseDemandData, c.CanIncreaseDemand);
    EXPECT_EQ(s.CanIncreaseControllers, c.CanIncreaseControllers);
    EXPECT_EQ(s.MaxNumberOfDemandData, c.MaxDemand);
    EXPECT_EQ(s.MaxConnectedControllers, c.MaxControllers);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteRuleTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

TEST(ByteCount, FollowsTheRuleAndSaturates)
{
    EXPECT_EQ(InputByteCount(3, 2, 1), 2 * 2 * 3 + 6 + 2);
    EXPECT_EQ(OutputByteCount(2, 2, 1), 2 * 2 * 2 + 6 + 1);
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(InputByteCount(Max / 2, 31, 0), Max);
    EXPECT_EQ(OutputByteCount(0, 1, Max), Max);
    const ByteState s = ComputeByteState(Max, Max, Max, Max, Max);
    EXPECT_FALSE(s.AddToInputEnabled);
    EXPECT_FALSE(s.AddToOutputEnabled);
    EXPECT_EQ(s.MaxConnectedControllers, 0);
}

TEST(AddRefusalText, SaysWhatTheSelectionNeedsAndWhatIsLeft)
{
    const Language english{true, CodePage::FromName("UTF-8")};
    const Language japanese{false, CodePage::FromName("UTF-8")};
    struct Row {
        const char* name;
        std::int64_t used, C, S, inUse;
        const char* english;
        const char* japanese;
    } const rows[] = {
        // 3 selected at C = 2: 2·2·3 = 12 bytes; 160 − 150 = 10 left.
        {"selection too big", 150, 2, 3, 10,
         "The selected functions need 12 bytes; 10 bytes are left within 160.",
         "選択した機能には 12 バイトが必要です。160 バイトのうち残りは 10 バイトです。"},
        // Nothing selected: one function at C = 31 needs 62 bytes.
        {"not even one more", 124, 31, 0, 2,
         "One more function needs 62 bytes; 36 bytes are left within 160.",
         "機能を一つ追加するには 62 バイトが必要です。160 バイトのうち残りは 36 バイトです。"},
        {"one byte left", 159, 1, 1, 1,
         "The selected functions need 2 bytes; 1 byte is left within 160.",
         "選択した機能には 2 バイトが必要です。160 バイトのうち残りは 1 バイトです。"},
        // Past the limit after a drop: nothing is left, not a negative number.
        {"already past the limit", 162, 1, 0, 80,
         "One more function needs 2 bytes; 0 bytes are left within 160.",
         "機能を一つ追加するには 2 バイトが必要です。160 バイトのうち残りは 0 バイトです。"},
        // 50 in use + 1 selected = 51 functions, while 2 bytes fit easily.
        {"function limit", 62, 1, 1, 50,
         "The selected functions would make 51 functions; at most 50 are allowed in both lists "
         "together.",
         "選択した機能を加えると 51 個になります。両方のリストで合わせて 50 個までです。"},
        {"everything fits", 2, 1, 5, 0, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AddRefusalText(r.used, r.C, r.S, r.inUse, english), r.english);
        EXPECT_EQ(AddRefusalText(r.used, r.C, r.S, r.inUse, japanese), r.japanese);
    }
}

// The text is there exactly when the byte rule turns the button off.
TEST(AddRefusalText, StandsExactlyWhenTheButtonIsOff)
{
    const Language english{true, CodePage::FromName("UTF-8")};
    for (std::int64_t nIn : {0, 1, 24, 39, 50, 80})
        for (std::int64_t nOut : {0, 2, 20})
            for (std::int64_t C : {1, 2, 3, 31})
                for (std::int64_t D : {0, 6, 10})
                    for (std::int64_t S : {0, 1, 7, 51}) {
                        const ByteState s = ComputeByteState(nIn, nOut, C, D, S);
                        SCOPED_TRACE(testing::Message()
                                     << nIn << " " << nOut << " " << C << " " << D << " " << S);
                        EXPECT_EQ(AddRefusalText(s.InputBytes, C, S, nIn + nOut, english).empty(),
                                  s.AddToInputEnabled);
                        EXPECT_EQ(AddRefusalText(s.OutputBytes, C, S, nIn + nOut, english).empty(),
                                  s.AddToOutputEnabled);
                    }
}

}  // namespace
}  // namespace quorvel
