/*
 * Checks the steps that turn the text of a GSD file into numbers and function lists, from trimming
 * and number scanning up to naming. DecodeModuleStatement adds the module bytes up into a
 * ModuleTotals_t, from which CheckModuleTotals derives the number of requests. DecodeUserPrmData
 * needs the word counts of the same totals to split its identifiers into inputs and outputs; its
 * tests set them by hand. LookupFunctionNames then fills in names and flags from a catalogue.
 */
#include "gsd/HexScan.h"
#include "gsd/Reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace quorvel {
namespace {

const Language English{true, CodePage::FromName("UTF-8")};
const Language Japanese{false, CodePage::FromName("UTF-8")};

TEST(Trim, RemovesCodesUpTo32AtBothEnds)
{
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim("\x01\x1f"
                   "x"
                   "\x20"),
              "x");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    // Where char is signed, 0xE3 is negative, so comparing it with 32 without going through
    // unsigned char would trim it.
    EXPECT_EQ(Trim("\xe3\x81\x82 "), "\xe3\x81\x82");  // bytes above 127 stay
}

TEST(ReadDecimal, ReadsAsAtolAndSaturates)
{
    // LLONG_MAX is 922337203685477580 · 10 + 7, so after those 18 digits a 7 still fits and an 8
    // saturates. With a minus sign the 8 is exactly LLONG_MIN. The row of leading zeros shows that
    // the value decides, not the number of digits.
    struct Row {
        const char* Text;
        long long Value;
    } rows[] = {
        {"42", 42},
        {"  -7x", -7},
        {"+5", 5},
        {"\t\n12", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x10", 0},
        {"1 2", 1},
        {"- 3", 0},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", LLONG_MAX},
        {"99999999999999999999999999", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"-99999999999999999999999999", LLONG_MIN},
        // Each side of both limits: one digit short, one step inside, one past, a digit more.
        {"922337203685477580", 922337203685477580LL},
        {"-922337203685477580", -922337203685477580LL},
        {"9223372036854775806", LLONG_MAX - 1},
        {"9223372036854775809", LLONG_MAX},
        {"-9223372036854775807", LLONG_MIN + 1},
        {"-9223372036854775809", LLONG_MIN},
        {"92233720368547758070", LLONG_MAX},
        {"-92233720368547758080", LLONG_MIN},
        {"00000000000000000000000000042", 42},
    };
    for (const Row& r : rows) EXPECT_EQ(ReadDecimal(r.Text), r.Value) << '"' << r.Text << '"';
}

TEST(ScanHexLikeStrtol, AgreesWithStrtol)
{
    const char* const texts[] = {
        "FF",    "ff",       "0",
        "10",    "  1A",     "\t\v\f\r\n7",
        "+F",    "-F",       "-",
        "+",     "",         "x",
        "g1",    "0x5",      "0X5",
        "0x",    "0xg",      "0x 5",
        "00x5",  "-0x1f",    "+0x",
        "5FF",   "1 2",      " -0",
        "0x0x5", "7fffffff", "123456789abcdef",
    };
    for (const char* text : texts) {
        // strtol leaves errno alone on success, so it is cleared first; the check then proves that
        // the expected value is not itself a clamped one. The last text needs a long of more than
        // 32 bits.
        errno = 0;
        const long expected = std::strtol(text, nullptr, 16);
        ASSERT_EQ(errno, 0) << text;
        EXPECT_EQ(ScanHexLikeStrtol(text, 0), expected) << '"' << text << '"';
    }
    // From a position, and without a zero byte after the view.
    const std::string_view cut = std::string_view("0x5FF").substr(0, 4);
    // The view is "0x5F" but the literal goes on with another F: reading past the end of the view
    // would give 0xFF here.
    EXPECT_EQ(ScanHexLikeStrtol(cut, 3), 0xF);
    EXPECT_EQ(ScanHexLikeStrtol(cut, 4), 0);
    EXPECT_EQ(ScanHexLikeStrtol(std::string_view("0x", 2), 0), 0);  // "0x" at the end
    // Saturation instead of overflow.
    EXPECT_EQ(ScanHexLikeStrtol(std::string(200, 'F'), 0), 1LL << 62);
    // Both signs stop at 2^62, well inside long long, so the bound can be negated without
    // overflow.
    EXPECT_EQ(ScanHexLikeStrtol("-" + std::string(200, 'F'), 0), -(1LL << 62));
}

TEST(DecodeModuleStatement, AddsTheBytesUpByKind)
{
    ModuleTotals_t t;
    std::string reason;
    // The high digit is the kind and the low digit plus 1 the count: 0x5F, 0x5F and 0x50 give 16 +
    // 16 + 1 = 33 input words. Kinds 3 and 7 count in both directions and a word is two bytes, so
    // the lengths passed are 79 for input and 16 for output.
    ASSERT_TRUE(DecodeModuleStatement("\"ZEL-K\" 0x10,0x30,0x5F,0x5F,0x50,0x61,0x72,0x11,0x21,0x32",
                                      3 + 4 + 2 * 33 + 2 * 3, 2 + 4 + 2 * 2 + 2 * 3, t, reason,
                                      English))
        << reason;
    EXPECT_EQ(t.InputBytes, 1 + 2);
    EXPECT_EQ(t.OutputBytes, 2);
    EXPECT_EQ(t.InOutBytes, 1 + 3);
    EXPECT_EQ(t.InputWords, 33);
    EXPECT_EQ(t.OutputWords, 2);
    EXPECT_EQ(t.InOutWords, 3);

    // Text before the first quote is passed over; the totals start at 0 each time.
    ASSERT_TRUE(DecodeModuleStatement("junk \"n\" 0x10,0x30", 2, 1, t, reason, English)) << reason;
    // t still held 33 input words from the first call.
    EXPECT_EQ(t.InputWords, 0);
}

TEST(CheckModuleTotals, GivesTheNumberOfRequests)
{
    struct Row {
        const char* Module;
        long long I, O;
        int D;
    } rows[] = {
        {"\"m\" 0x10,0x30", 2, 1, 0},
        {"\"m\" 0x10,0x30,0x72", 8, 7, 1},
        {"\"m\" 0x10,0x30,0x7F,0x7D", 62, 61, 10},
        {"\"m\" 0x30,0x10,0x7B", 26, 25, 4},
    };
    for (const Row& r : rows) {
        ModuleTotals_t t;
        std::string reason;
        ASSERT_TRUE(DecodeModuleStatement(r.Module, r.I, r.O, t, reason, English)) << r.Module;
        // Starts outside the expected values, so the row with D = 0 passes only if the check
        // writes it.
        int D = -1;
        ASSERT_TRUE(CheckModuleTotals(t, D, reason, English)) << r.Module << ": " << reason;
        EXPECT_EQ(D, r.D) << r.Module;
    }
}

TEST(DecodeUserPrmData, GivesControllersAndBothSequences)
{
    ModuleTotals_t t;
    t.InputWords = 4;  // 2 functions × 2 controllers
    t.OutputWords = 2;
    std::string reason;
    int C = 0;
    DequeFunctionID in, out;
    // Values 2 and 3 are the controller count, high byte first: 2. The inputs then take 2 · 4 / 2
    // = 4 values, the pairs at 4 and 6, and the pair at 8 is the output.
    ASSERT_TRUE(DecodeUserPrmData("0x00,0x01,0x00,0x02,0x4D,0x31,0x8A,0xFF,0x00,0x01", "10", t,
                                  reason, C, in, out, English))
        << reason;
    EXPECT_EQ(C, 2);
    ASSERT_EQ(in.size(), 2u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(in[0].ID[0], 'M');
    EXPECT_EQ(static_cast<unsigned char>(in[1].ID[0]), 0x8A);
    EXPECT_EQ(static_cast<unsigned char>(in[1].ID[1]), 0xFF);
    EXPECT_EQ(in[1].ID[2], 0);
    EXPECT_EQ(out[0].ID[0], 0);
    EXPECT_EQ(out[0].ID[1], 1);
    // Decoding yields identifiers only; the name and flags stay blank until LookupFunctionNames
    // runs.
    EXPECT_EQ(out[0].Name, "");
    EXPECT_FALSE(out[0].Flag1 || out[0].Flag2 || out[0].Flag3);
}

TEST(DecodeUserPrmData, ReadsValuesTheWayStrtolDoes)
{
    ModuleTotals_t t;
    // With one controller and one input word, the values at 4 and 5 form the only function; Second
    // is the value at 5.
    t.InputWords = 1;
    struct Row {
        const char* Data;
        const char* Length;
        bool Ok;
        int Second;
    } rows[] = {
        // A last "0x" without digits is 0.
        {"0x00,0x01,0x00,0x01,0x53,0x", "6", true, 0x00},
        {"0x00 0x01\t0x00\r\n0x01 0x53 0x32", "6", true, 0x32},
        {"0x00,0x01,0x00,0x01,0x53,0xFF", "6", true, 0xFF},
        // One digit at the very end, and one digit before a comma.
        {"0x00,0x01,0x00,0x01,0x53,0x5", "6", true, 0x05},
        {"0x00,0x01,0x00,0x01,0x53,0x5,", "6", true, 0x05},
        {"0x00,0x01,0x00,0x01,0x53,0xA", "6", true, 0x0A},
        {"0x00,0x01,0x00,0x01,0x53,0x0FF", "6", true, 0xFF},
        {"0x00,0x01,0x00,0x01,0x,0x01", "6", true, 0x01},
        {"0x00,0x01,0x00,0x01,0x53,0x100", "6", false, 0},
        {"0x00,0x01,0x00,0x01,0x53,x32", "6", false, 0},
    };
    for (const Row& r : rows) {
        std::string reason;
        int C = 0;
        DequeFunctionID in, out;
        EXPECT_EQ(DecodeUserPrmData(r.Data, r.Length, t, reason, C, in, out, English), r.Ok)
            << r.Data << ": " << reason;
        // Second is not looked at in the refused rows.
        if (r.Ok) {
            ASSERT_EQ(in.size(), 1u) << r.Data;
            EXPECT_EQ(static_cast<unsigned char>(in[0].ID[1]), r.Second) << r.Data;
        }
    }
}

TEST(DecodeUserPrmData, AnEmptyHexValueBeforeAnotherValueIsZero)
{
    // The number begins right after "0x": the blank that a comma became is no part of it, so
    // "0x,0x02" is the values 0 and 2 (strtol would skip ahead and read 2 twice).
    ModuleTotals_t t;
    t.InputWords = 1;
    std::string reason;
    int C = 0;
    DequeFunctionID in, out;
    // The empty value still counts as one of the six; dropping it would leave five against a
    // length of 6.
    ASSERT_TRUE(
        DecodeUserPrmData("0x00,0x01,0x00,0x01,0x,0x02", "6", t, reason, C, in, out, English))
        << reason;
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].ID[0], 0);
    EXPECT_EQ(in[0].ID[1], 2);
}

TEST(LookupFunctionNames, TakesTheFirstPageThatListsTheFunction)
{
    FunctionID_t a = MakeFunctionID('M', '1');
    a.Name = "Speed";
    a.Flag2 = true;
    FunctionID_t b = MakeFunctionID('M', '1');
    b.Name = "Speed of page 1";
    // M1 stands twice on the middle page and once on the last. The entry b comes first, so its
    // name and its unset Flag2 are taken together, and nothing is merged in from a.
    const Catalogue_t catalogue = {{ControllerStatusEntry(English)}, {b, a}, {a}};

    DequeFunctionID list = {MakeFunctionID('M', '1'), MakeFunctionID(0, 1),
                            MakeFunctionID('Z', 'Z')};
    // Set beforehand to show that an unknown function has its flags cleared, not just its name
    // replaced.
    list[2].Flag1 = true;
    LookupFunctionNames(list, catalogue, English);
    EXPECT_EQ(list[0].Name, "Speed of page 1");
    EXPECT_FALSE(list[0].Flag2);
    EXPECT_EQ(list[1].Name, "Controller Status");
    EXPECT_EQ(list[2].Name, "Unknown Function Number...");
    EXPECT_FALSE(list[2].Flag1);
}

TEST(LookupFunctionNames, WithoutPagesEveryFunctionIsUnknown)
{
    // Even the Controller Status identifier 0, 1 gets its name from a page, not from a built-in
    // rule.
    DequeFunctionID list = {MakeFunctionID(0, 1), MakeFunctionID('M', '1')};
    LookupFunctionNames(list, {}, Japanese);
    EXPECT_EQ(list[0].Name, "不明な機能番号");
    EXPECT_EQ(list[1].Name, "不明な機能番号");
    // The same list is looked up again, so the names of the first call must be overwritten.
    LookupFunctionNames(list, {}, English);
    EXPECT_EQ(list[0].Name, "Unknown Function Number...");
}

}  // namespace
}  // namespace quorvel
