/*
 * Checks the text that the GSD writer makes from a GsdDocument. Small builders turn function lists
 * and counts into documents; GSDContent renders them, and the golden test compares the result byte
 * for byte with a stored file, then splits it at CR LF to look for lines worked out by hand. Other
 * tests pin the fixed first 48 lines, the column counter that decides where a Module line breaks,
 * and the equality of stream and string output. Each GoldenCases entry needs its own file in the
 * golden folder.
 */
#include "gsd/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace quorvel {
namespace {

FunctionID_t Fn(unsigned char first, unsigned char second) { return MakeFunctionID(first, second); }

// `count` functions "A0", "A1", ... (the second byte runs through the digits and letters).
DequeFunctionID Functions(int count, char first = 'A')
{
    DequeFunctionID list;
    // The second bytes stay distinct up to a count of 208; beyond that '0' + i passes 255 and the
    // cast wraps round to 0.
    for (int i = 0; i < count; ++i)
        list.push_back(Fn(static_cast<unsigned char>(first), static_cast<unsigned char>('0' + i)));
    return list;
}

// The expected lengths follow from these arguments: input 2·C·inputs + 6·D + 2, output 2·C·outputs
// + 6·D + 1, parameter data 4 + 2 for each function. Seven inputs and five outputs make the last
// one 4 + 2·12 = 28.
GsdDocument Doc(DequeFunctionID in, DequeFunctionID out, int C, int D, std::string description)
{
    GsdDocument d;
    d.InputParams = std::move(in);
    d.OutputParams = std::move(out);
    d.ConnectedControllers = C;
    d.NumberOfDemandData = D;
    d.Description = std::move(description);
    return d;
}

struct GoldenCase {
    const char* Name;  // also the golden file's stem
    // A function, so that the document is built while its test runs and not during the table's
    // static initialization.
    std::function<GsdDocument()> Make;
    // Lines the content must hold (without their CR LF), as the format defines them.
    std::vector<std::string> Lines;
};

// Words are packed into identifier bytes of at most 16 words: the high digit is the kind (5 input,
// 6 output, 7 dynamic), the low digit the number of words less one. So 17 input words give 0x5F
// for sixteen and 0x50 for the one left over. Input and output words are controllers times
// functions; dynamic words are three per demand entry.
const GoldenCase GoldenCases[] = {
    {"empty",
     [] { return Doc({}, {}, 1, 0, "ZEL-K"); },
     {"User_Prm_Data_Len=4", "User_Prm_Data=0x00,0x01,0x00,0x01", "Max_Input_Len=2",
      "Max_Output_Len=1", "Max_Data_Len=3", "Module=\"ZEL-K\" 0x10,0x30", "Endmodule"}},
    // 2·2·3 + 6 + 2 = 20, 2·2·2 + 6 + 1 = 15; 6 input words 0x55, 4 output words 0x63,
    // 3 dynamic words 0x72.
    {"three_in_two_out",
     [] {
         return Doc({Fn('M', '1'), Fn('S', '1'), Fn('A', '1')}, {Fn('S', '2'), Fn('B', '1')}, 2, 1,
                    "ZEL-K");
     },
     {"User_Prm_Data_Len=14",
      "User_Prm_Data=0x00,0x01,0x00,0x02,0x4D,0x31,0x53,0x31,0x41,0x31,0x53,0x32\\", ",0x42,0x31",
      "Max_Input_Len=20", "Max_Output_Len=15", "Max_Data_Len=35",
      "Module=\"ZEL-K\" 0x10,0x30,0x55,0x63,0x72"}},
    // Pairs 0-3 on the first line, 4-10 on the second, 11 on the third.
    {"twelve_functions",
     [] { return Doc(Functions(7), Functions(5, 'B'), 1, 0, "ZEL-K"); },
     {"User_Prm_Data_Len=28",
      "User_Prm_Data=0x00,0x01,0x00,0x01,0x41,0x30,0x41,0x31,0x41,0x32,0x41,0x33\\",
      ",0x41,0x34,0x41,0x35,0x41,0x36,0x42,0x30,0x42,0x31,0x42,0x32,0x42,0x33\\", ",0x42,0x34",
      "Module=\"ZEL-K\" 0x10,0x30,0x56,0x64"}},
    {"sixteen_words",
     [] { return Doc(Functions(8), {}, 2, 0, "ZEL-K"); },
     {"Max_Input_Len=34", "Module=\"ZEL-K\" 0x10,0x30,0x5F"}},
    {"seventeen_words",
     [] { return Doc(Functions(17), {}, 1, 0, "ZEL-K"); },
     {"Max_Input_Len=36", "Module=\"ZEL-K\" 0x10,0x30,0x5F,0x50"}},
    // 3·10 = 30 dynamic words: 16 + 14.
    {"ten_requests",
     [] { return Doc({}, {}, 1, 10, "ZEL-K"); },
     {"Max_Input_Len=62", "Max_Output_Len=61", "Max_Data_Len=123",
      "Module=\"ZEL-K\" 0x10,0x30,0x7F,0x7D"}},
    // The counter starts at 19 + 10 = 29 and reaches 29 + 8·5 = 69: no break.
    {"description_10",
     [] { return Doc(Functions(16), Functions(16, 'B'), 4, 0, "ABCDEFGHIJ"); },
     {"Model_Name = \"ABCDEFGHIJ\"", "Max_Input_Len=130", "Max_Output_Len=129",
      "Module=\"ABCDEFGHIJ\" 0x10,0x30,0x5F,0x5F,0x5F,0x5F,0x6F,0x6F,0x6F,0x6F"}},
    // The counter starts at 19 + 32 = 51: 56, 61, 66, 71, 76, then 81 > 78 breaks before the
    // sixth byte, which stands at counter 1.
    {"description_32",
     [] {
         return Doc(Functions(16), Functions(16, 'B'), 4, 0, "0123456789ABCDEFGHIJKLMNOPQRSTUV");
     },
     {"Module=\"0123456789ABCDEFGHIJKLMNOPQRSTUV\" 0x10,0x30,0x5F,0x5F,0x5F,0x5F,0x6F\\",
      ",0x6F,0x6F,0x6F"}},
    {"high_identifier_byte",
     [] {
         // Printed through a signed char, 0x8A would be sign-extended to 0xFFFFFF8A; the expected
         // line has two digits for every byte.
         return Doc({Fn(0x8A, 0xFF), Fn(0x80, 0x7F)}, {}, 1, 0, "ZEL-K");
     },
     {"User_Prm_Data=0x00,0x01,0x00,0x01,0x8A,0xFF,0x80,0x7F"}},
    {"controller_status",
     [] { return Doc({ControllerStatusEntry(Language{})}, {}, 31, 0, "ZEL-K"); },
     {"User_Prm_Data=0x00,0x01,0x00,0x1F,0x00,0x01", "Max_Input_Len=64",
      "Module=\"ZEL-K\" 0x10,0x30,0x5F,0x5E"}},
};

std::string GoldenPath(const char* name)
{
    return std::string(QUORVEL_TEST_DATA) + "/gsd/golden/" + name + ".gsd";
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the CR LF pairs on platforms that translate line ends. A file that cannot
    // be opened gives an empty string, which the golden test reports with its path.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The lines of `content`, which must all end in CR LF.
std::vector<std::string> SplitCrLf(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lf = content.find('\n', start);
        // The fatal ASSERT macros do not compile in a function that returns a value, so this one
        // records the failure and the break below ends the loop.
        EXPECT_NE(lf, std::string::npos) << "last line without a line end";
        if (lf == std::string::npos) break;
        EXPECT_TRUE(lf > start && content[lf - 1] == '\r')
            << "bare LF after: " << content.substr(start, lf - start);
        lines.push_back(content.substr(start, lf - start - 1));
        start = lf + 1;
    }
    return lines;
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, WritesTheGoldenFileByteForByte)
{
    const GoldenCase& c = GetParam();
    const std::string content = GSDContent(c.Make());
    const std::string golden = ReadFile(GoldenPath(c.Name));
    ASSERT_FALSE(golden.empty()) << GoldenPath(c.Name);
    EXPECT_EQ(content, golden);

    // These checks do not depend on the golden file, so an error present in both texts still fails
    // on a listed line. Only presence is checked, not order, and a continued statement counts as
    // several lines.
    const std::vector<std::string> lines = SplitCrLf(content);
    for (const std::string& expected : c.Lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    // The general section comes first; the document part follows its 48 lines.
    ASSERT_GT(lines.size(), 48u);
    EXPECT_EQ(lines[0], "; General Information:");
    EXPECT_EQ(lines[47], "Max_Module = 1");
    EXPECT_EQ(lines[48].rfind("User_Prm_Data_Len=", 0), 0u);
    EXPECT_EQ(lines.back(), "Endmodule");
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, testing::ValuesIn(GoldenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WriteGeneralSection, WritesTheFixedLines)
{
    std::ostringstream out;
    WriteGeneralSection(out, "My Model");
    const std::vector<std::string> lines = SplitCrLf(out.str());
    // Fatal, because the indexes below reach 45 and would read past the end of a shorter vector.
    ASSERT_EQ(lines.size(), 48u);
    const std::pair<std::size_t, const char*> expected[] = {
        {1, "#Profibus_DP"},
        {2, "Vendor_Name = \"TOVANE INSTRUMENT INC.\""},
        {3, "Model_Name = \"My Model\""},
        {5, "Ident_Number = 0x05AA"},
        {15, "Slave_Family = 0   ; General"},
        {16, ""},
        {18, ";Bitmap_Diag   = \"ZELK1D\""},
        {19, ";Bitmap_SF     = \"ZELK1S\""},
        {20, ""},
        {32, "MaxTsdr_9.6 = 60"},
        {40, "MaxTsdr_12M = 800"},
        {41, ""},
        {45, "Min_Slave_Intervall = 1"},
    };
    for (const auto& [index, text] : expected)
        EXPECT_EQ(lines[index], text) << "line " << index + 1;
}

// A byte takes five characters, as in ",0x5F". The counter comes in as the width already used and
// goes out updated. A byte that would carry it past 78 moves to a new line, and the counter
// restarts at 1 without adding that byte's five. A count of zero or less writes nothing and leaves
// the counter alone.
TEST(WriteIdentifierBytes, BreaksBeforeAByteThatPassesColumn78)
{
    struct Row {
        char Kind;
        long long Column;
        long long Words;
        const char* Out;
        long long End;
    };
    const Row rows[] = {
        {'5', 10, 0, "", 10},
        {'5', 10, -3, "", 10},
        {'6', 10, 1, ",0x60", 15},
        {'7', 10, 16, ",0x7F", 15},
        {'5', 10, 33, ",0x5F,0x5F,0x50", 25},
        {'5', 73, 1, ",0x50", 78},                  // 78 itself stays on the line
        {'5', 74, 1, "\\\r\n,0x50", 1},             // 79 breaks; the counter restarts at 1
        {'6', 70, 48, ",0x6F\\\r\n,0x6F,0x6F", 6},  // 75, 80 -> 1, 6
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        long long column = r.Column;
        WriteIdentifierBytes(out, r.Kind, column, r.Words);
        EXPECT_EQ(out.str(), r.Out) << r.Column << " " << r.Words;
        EXPECT_EQ(column, r.End) << r.Column << " " << r.Words;
    }
}

// The 19 in the starting count is the text around the description: 7 for Module=, 2 quotes, 1
// blank and 9 for 0x10,0x30.
TEST(WriteGSDContent, ContinuationLinesTakeSixteenBytes)
{
    // 31 controllers, 50 input functions: 1550 = 96·16 + 14 words, 96 bytes 0x5F and one 0x5D.
    // The counter starts at 19 + 5 = 24, so the first line takes 10 bytes (up to 74); each
    // continuation line takes 16 (counter 1 to 76): 10 + 5·16 = 90, and 7 bytes on the last.
    const std::string content = GSDContent(Doc(Functions(50), {}, 31, 0, "ZEL-K"));
    const std::vector<std::string> lines = SplitCrLf(content.substr(content.find("Module=")));
    const auto bytes = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += ",0x5F";
        return text;
    };
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Module=\"ZEL-K\" 0x10,0x30" + bytes(10) + "\\");
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(lines[i], bytes(16) + "\\") << i;
    EXPECT_EQ(lines[6], bytes(6) + ",0x5D");
    EXPECT_EQ(lines[7], "Endmodule");
}

TEST(WriteGSDContent, WritesADocumentPastTheLimitsWithItsRealLengths)
{
    // 2·2·40 + 2 = 162 input bytes, and one output byte makes 163: the lengths are not capped. The
    // line ends in the search text force a whole-line match, so 1620 would not pass.
    const std::string content = GSDContent(Doc(Functions(40), {}, 2, 0, "ZEL-K"));
    EXPECT_NE(content.find("\r\nMax_Input_Len=162\r\n"), std::string::npos);
    EXPECT_NE(content.find("\r\nMax_Data_Len=163\r\n"), std::string::npos);
}

TEST(WriteGSDContent, WritesTheSameIntoAStreamAndAString)
{
    const GsdDocument d = Doc(Functions(3), Functions(2, 'B'), 3, 2, "Line 7");
    std::ostringstream out;
    WriteGSDContent(out, d);
    EXPECT_EQ(out.str(), GSDContent(d));
}

}  // namespace
}  // namespace quorvel
