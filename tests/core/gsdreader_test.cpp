#include "gsd/Reader.h"
#include "gsd/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// The first field picks the message language. Both constants use UTF-8, so two runs over the same
// content differ in nothing but the wording of their messages.
const Language English{true, CodePage::FromName("UTF-8")};
const Language Japanese{false, CodePage::FromName("UTF-8")};

// The smallest file the editor accepts: one input function M1, one output function S2, one
// controller, no requests. I = 1 + 1 + 2·1, O = 1 + 2·1.
const char* const BaseLines[] = {
    "Vendor_Name = \"TOVANE INSTRUMENT INC.\"",
    "Ident_Number = 0x05AA",
    "Model_Name = \"ZEL-K\"",
    "User_Prm_Data_Len=8",
    "User_Prm_Data=0x00,0x01,0x00,0x01,0x4D,0x31,0x53,0x32",
    "Max_Input_Len=4",
    "Max_Output_Len=3",
    "Max_Data_Len=7",
    "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60",
};

// One change to the base file: the line of key `Key` replaced by `Line` (removed when `Line`
// is null), or `Line` put before the first line when `Key` is empty.
struct Edit {
    // Compared case-sensitively and from the first column. A key that matches no line changes
    // nothing and gives no error, so a misspelt key leaves a case running on the plain base file.
    const char* Key;
    // Must not be null when `Key` is empty, because BaseWith then builds a std::string straight
    // from it. The text may hold line ends of its own, and so stand for several physical lines.
    const char* Line;
};

// The base file with `edits` applied, LF line ends.
std::string BaseWith(const std::vector<Edit>& edits)
{
    // A copy, so that edits never reach the shared array and the order in which tests run doesn't
    // matter.
    std::vector<std::string> lines(std::begin(BaseLines), std::end(BaseLines));
    // Edits run in order, and later ones see the result of earlier ones. DataLengthLineFirst
    // depends on this: it removes Max_Data_Len and then puts the line in front. The other way
    // round, the removal would hit the new front line and leave the base file as it was.
    for (const Edit& e : edits) {
        if (*e.Key == '\0') {
            lines.insert(lines.begin(), e.Line);
            continue;
        }
        const std::string key = e.Key;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            // The character behind the key has to be a blank or an equals sign. Without that test
            // the key User_Prm_Data would also match User_Prm_Data_Len=8, which stands one line
            // earlier, and the wrong line would be changed. The size is tested first so that the
            // index stays inside the line.
            if (it->compare(0, key.size(), key) == 0 && it->size() > key.size() &&
                ((*it)[key.size()] == ' ' || (*it)[key.size()] == '=')) {
                if (e.Line == nullptr)
                    lines.erase(it);
                else
                    *it = e.Line;
                // Ends the search after one match. This is also needed for memory safety: erase
                // has made the iterator invalid, so the loop must not advance it.
                break;
            }
        }
    }
    // The last line gets a line feed too. An edit whose text ends in CR therefore gives a CR LF
    // line end, which is how the CrLf cases are made.
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    return content;
}

// Two pages; M1 stands on both, the Controller Status entry ends each.
Catalogue_t TestCatalogue(const Language& language)
{
    // M and 1 are the bytes 0x4D and 0x31, the first pair in the base file's User_Prm_Data; S and
    // 2 are 0x53 and 0x32, the second pair. Each entry sets a different flag, so a test can tell
    // that the flags came from the right entry.
    FunctionID_t speed = MakeFunctionID('M', '1');
    speed.Name = "Speed";
    speed.Flag1 = true;
    FunctionID_t torque = MakeFunctionID('S', '2');
    torque.Name = "Torque";
    torque.Flag3 = true;
    // Same identifier as the first entry but with another name and no flag set here. If the reader
    // took the later page, the name Speed expected by RestoresTheBaseFile would not come out.
    FunctionID_t otherSpeed = MakeFunctionID('M', '1');
    otherSpeed.Name = "Speed of page 1";
    // Found on the second page alone, so a file that names X9 gets the name Level only if the
    // search goes on past the first page.
    FunctionID_t level = MakeFunctionID('X', '9');
    level.Name = "Level";
    level.Flag2 = true;
    // The order of the pages matters, since the lookup prefers the lower one. The status entry
    // takes the language, which is why callers build one catalogue per language.
    return {{speed, torque, ControllerStatusEntry(language)},
            {otherSpeed, level, ControllerStatusEntry(language)}};
}

// A file that must be refused, with the exact reason expected. The reader stops at the first fault
// it meets, so the rest of the content may be right or wrong without changing the result.
struct BrokenCase {
    // Becomes the last part of the GoogleTest test name, so it has to be unique within the table
    // and made of letters and digits.
    const char* Name;
    // Ignored when `WholeFile` is set.
    std::vector<Edit> Edits;
    const char* WholeFile;  // used instead of the base file when set
    // Compared as a whole. Where a module reason ends in a character, it is the kind digit when
    // the kind is wrong (4 for 0x4F) and the character after the kind when the count is wrong (F
    // for 0x5FF, a minus sign for 0x5-1).
    const char* EnglishReason;
    const char* JapaneseReason;  // checked too when set
};

// The groups follow the order of the reader's checks, and a case for a late check has to pass the
// earlier ones. TwoDynamicWords adds 0x71, which is four bytes each way, so it also raises the
// lengths to 8, 7 and 15; with the base lengths the input sum would be reported instead. In a
// module byte the low digit is the count less one: 0x50 is one input word, two bytes, and 0x52 is
// three words, six bytes.
const BrokenCase BrokenCases[] = {
    // The vendor and the ident number.
    {"EmptyFile", {}, "", "Vendor_Name not found.", "Vendor_Name が存在しません。"},
    {"CommentsAndBlankLinesOnly",
     {},
     "; General Information:\n\n   \n;Vendor_Name = x\n",
     "Vendor_Name not found.",
     nullptr},
    {"NoIdentNumber",
     {{"Ident_Number", nullptr}},
     nullptr,
     "Ident_Number not found.",
     "Ident_Number が存在しません。"},
    {"NeitherVendorNorIdent",
     {{"Vendor_Name", nullptr}, {"Ident_Number", nullptr}},
     nullptr,
     "Vendor_Name not found.",
     nullptr},
    {"VendorKeyInLowerCase",
     {{"Vendor_Name", "vendor_name = \"TOVANE INSTRUMENT INC.\""}},
     nullptr,
     "Vendor_Name not found.",
     nullptr},
    {"VendorWithACommentBehind",
     {{"Vendor_Name", "Vendor_Name = \"TOVANE INSTRUMENT INC.\" ; the maker"}},
     nullptr,
     "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
     "Vendor_Name が不適切（ \"TOVANE INSTRUMENT INC.\" でない ）です。"},
    {"VendorWithoutQuotes",
     {{"Vendor_Name", "Vendor_Name = TOVANE INSTRUMENT INC."}},
     nullptr,
     "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
     nullptr},
    {"IdentInLowerCaseHexadecimal",
     {{"Ident_Number", "Ident_Number = 0x05aa"}},
     nullptr,
     "Ident_Number is invalid.( not 0x05AA )",
     "Ident_Number が不適切（ 0x05AA でない ）です。"},
    // Met first, the ident line is reported although the vendor line is wrong too.
    {"InvalidIdentBeforeInvalidVendor",
     {},
     "Ident_Number = 0x0001\nVendor_Name = \"ACME\"\n",
     "Ident_Number is invalid.( not 0x05AA )",
     nullptr},
    // The value comes from the first line with the same untrimmed key, case aside.
    {"ValueOfTheFirstLineWithTheSameKey",
     {{"", "vendor_name = \"ACME\""}},
     nullptr,
     "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
     nullptr},

    // The slots.
    {"EmptyValueCountsAsMissing",
     {{"User_Prm_Data", "User_Prm_Data=  "}},
     nullptr,
     "User_Prm_Data not found.",
     "User_Prm_Data が存在しません。"},
    {"FirstMissingSlotInOrder",
     {{"Module", nullptr}, {"Max_Data_Len", nullptr}},
     nullptr,
     "Max_Data_Len not found.",
     nullptr},
    {"SlotKeyInLowerCase",
     {{"Module", "module=\"ZEL-K\" 0x10,0x30,0x50,0x60"}},
     nullptr,
     "Module not found.",
     "Module が存在しません。"},

    // The lengths.
    {"InputLength161",
     {{"Max_Input_Len", "Max_Input_Len=161"}},
     nullptr,
     "Max_Input_Len exceeds 160.",
     "Max_Input_Len が 160 を超えています。"},
    {"OutputLength161",
     {{"Max_Output_Len", "Max_Output_Len=161"}},
     nullptr,
     "Max_Output_Len exceeds 160.",
     "Max_Output_Len が 160 を超えています。"},
    // 160 itself is within the limit: these fail later, on the module statement's sums.
    {"InputLength160",
     {{"Max_Input_Len", "Max_Input_Len=160"}, {"Max_Data_Len", "Max_Data_Len=163"}},
     nullptr,
     "Max_Input_Len doesn't match up to Sum of [0x...] of Module-statement.",
     nullptr},
    {"OutputLength160",
     {{"Max_Output_Len", "Max_Output_Len=160"}, {"Max_Data_Len", "Max_Data_Len=164"}},
     nullptr,
     "Max_Output_Len doesn't match up to Sum of [0x...] of Module-statement.",
     nullptr},
    {"BothLengthsPastTheLimit",
     {{"Max_Input_Len", "Max_Input_Len=200"}, {"Max_Output_Len", "Max_Output_Len=200"}},
     nullptr,
     "Max_Input_Len exceeds 160.",
     nullptr},
    {"DataLengthNotTheSum",
     {{"Max_Data_Len", "Max_Data_Len=8"}},
     nullptr,
     "Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
     "Max_Data_Len が ( Max_Input_Len + Max_Output_Len ) に一致しません。"},
    // 0x04 reads as 0, and 0 + 3 is not 7.
    {"LengthInHexadecimalReadsAsZero",
     {{"Max_Input_Len", "Max_Input_Len=0x04"}},
     nullptr,
     "Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
     nullptr},

    // The module statement.
    {"ModuleWithoutQuotes",
     {{"Module", "Module=ZEL-K 0x10,0x30,0x50,0x60"}},
     nullptr,
     "Device-name enclosed in [\"] not found in Module-statement.",
     "Module 節に、[\"] で囲まれたデバイス名が存在しません。"},
    {"ModuleWithOneQuote",
     {{"Module", "Module=\"ZEL-K 0x10,0x30,0x50,0x60"}},
     nullptr,
     "Device-name enclosed in [\"] not found in Module-statement.",
     nullptr},
    {"UpperCaseX",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0X50,0x60"}},
     nullptr,
     "There is Invalid Character near [0x] in Module-statement.",
     "Module の [0x] 付近に不正な文字が見つかりました。"},
    {"DecimalByte",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,80,0x60"}},
     nullptr,
     "There is Invalid Character near [0x] in Module-statement.",
     nullptr},
    {"CommaAfterTheLastByte",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60,"}},
     nullptr,
     "There is Invalid Character near [0x] in Module-statement.",
     nullptr},
    {"ByteCutShortAfter0x",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60,0x"}},
     nullptr,
     "There is Invalid Character near [0x] in Module-statement.",
     nullptr},
    {"ByteCutShortAfterTheKind",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60,0x5"}},
     nullptr,
     "There is Invalid Character near [0x] in Module-statement.",
     nullptr},
    {"KindFour",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x4F"}},
     nullptr,
     "Invalid Number after [0x] in Module-statement: 4",
     "Module の [0x] の後の数値が不正です：4"},
    {"KindZero",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x00"}},
     nullptr,
     "Invalid Number after [0x] in Module-statement: 0",
     nullptr},
    // After the kind 5, strtol reads FF: a count of 256.
    {"CountOf256",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x5FF"}},
     nullptr,
     "Invalid Number after [0x] in Module-statement: F",
     "Module の [0x] の後の数値が不正です：F"},
    // strtol passes over the blank after the kind and reads the next byte's 0x60: count 97.
    {"BlankAfterTheKind",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x5 0x60"}},
     nullptr,
     "Invalid Number after [0x] in Module-statement:  ",
     nullptr},
    {"NegativeCount",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x5-1"}},
     nullptr,
     "Invalid Number after [0x] in Module-statement: -",
     nullptr},
    // I 5 ≠ 4 and O 4 ≠ 3: the input sum is reported.
    {"BothSumsWrong",
     {{"Max_Input_Len", "Max_Input_Len=5"},
      {"Max_Output_Len", "Max_Output_Len=4"},
      {"Max_Data_Len", "Max_Data_Len=9"}},
     nullptr,
     "Max_Input_Len doesn't match up to Sum of [0x...] of Module-statement.",
     "Max_Input_Len に指定した値が Module の [0x...] の値の総和と異なります。"},
    {"OutputSumWrong",
     {{"Max_Output_Len", "Max_Output_Len=4"}, {"Max_Data_Len", "Max_Data_Len=8"}},
     nullptr,
     "Max_Output_Len doesn't match up to Sum of [0x...] of Module-statement.",
     "Max_Output_Len に指定した値が Module の [0x...] の値の総和と異なります。"},
    // The name alone passes the sums only with both lengths 0.
    {"NameOnly",
     {{"Module", "Module=\"ZEL-K\""},
      {"Max_Input_Len", "Max_Input_Len=0"},
      {"Max_Output_Len", "Max_Output_Len=0"},
      {"Max_Data_Len", "Max_Data_Len=0"}},
     nullptr,
     "[0x...] of Module-statement must be began with [0x10,0x30].",
     "Module の [0x...] 指定の最初は [0x10,0x30] でなければなりません。"},
    {"TwoBytes0x10",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x10,0x30,0x50,0x60"},
      {"Max_Input_Len", "Max_Input_Len=5"},
      {"Max_Data_Len", "Max_Data_Len=8"}},
     nullptr,
     "[0x...] of Module-statement must be began with [0x10,0x30].",
     nullptr},
    {"ByteOfKindTwo",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x20,0x50,0x60"},
      {"Max_Output_Len", "Max_Output_Len=4"},
      {"Max_Data_Len", "Max_Data_Len=8"}},
     nullptr,
     "[0x...] of Module-statement must be began with [0x10,0x30].",
     nullptr},
    // 0x71: two words in each direction, no whole request. I = 4 + 4, O = 3 + 4.
    {"TwoDynamicWords",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60,0x71"},
      {"Max_Input_Len", "Max_Input_Len=8"},
      {"Max_Output_Len", "Max_Output_Len=7"},
      {"Max_Data_Len", "Max_Data_Len=15"}},
     nullptr,
     "Invalid Number of Dynamic Data at Module-statement.",
     "Module に指定された 動的データ要求の項目数が不正です。"},
    // 16 + 16 + 1 = 33 words: 11 requests. I = 4 + 66, O = 3 + 66.
    {"ElevenRequests",
     {{"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60,0x7F,0x7F,0x70"},
      {"Max_Input_Len", "Max_Input_Len=70"},
      {"Max_Output_Len", "Max_Output_Len=69"},
      {"Max_Data_Len", "Max_Data_Len=139"}},
     nullptr,
     "Number of Dynamic Data at Module-statement is out of range.",
     "Module に指定された 動的データ要求の項目数が範囲外です。"},

    // The user parameter data.
    {"UpperCaseXInData",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0X01,0x00,0x01,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "There is Invalid Character near [0x] in User_Prm_Data-statement.",
     "User_Prm_Data の [0x] 付近に不正な文字が見つかりました。"},
    {"DecimalInData",
     {{"User_Prm_Data", "User_Prm_Data=0x00,1,0x00,0x01,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "There is Invalid Character near [0x] in User_Prm_Data-statement.",
     nullptr},
    {"ValueOf256",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x01,0x100,0x31,0x53,0x32"}},
     nullptr,
     "There is Invalid Character near [0x] in User_Prm_Data-statement.",
     nullptr},
    {"NegativeValue",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x01,0x-4D,0x31,0x53,0x32"}},
     nullptr,
     "There is Invalid Character near [0x] in User_Prm_Data-statement.",
     nullptr},
    {"LengthOneGreater",
     {{"User_Prm_Data_Len", "User_Prm_Data_Len=9"}},
     nullptr,
     "User_Prm_Data_Len value doesn't match up to Number of User_Prm_Data Items.",
     "User_Prm_Data_Len の値が User_Prm_Data のデータ数と一致していません。"},
    {"LengthOneSmaller",
     {{"User_Prm_Data_Len", "User_Prm_Data_Len=7"}},
     nullptr,
     "User_Prm_Data_Len value doesn't match up to Number of User_Prm_Data Items.",
     nullptr},
    {"FirstValueNotZero",
     {{"User_Prm_Data", "User_Prm_Data=0x01,0x01,0x00,0x01,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "User_Prm_Data must be began with [0x00].",
     "User_Prm_Data の最初は [0x00] でなければなりません。"},
    // Too short to hold the four fixed bytes, with a length that matches.
    {"FewerThanFourValues",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01"}, {"User_Prm_Data_Len", "User_Prm_Data_Len=2"}},
     nullptr,
     "User_Prm_Data must be began with [0x00].",
     nullptr},
    // One value short of the four fixed bytes: the fourth is never read.
    {"ThreeValues",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x00,0x01"},
      {"User_Prm_Data_Len", "User_Prm_Data_Len=3"}},
     nullptr,
     "User_Prm_Data must be began with [0x00].",
     nullptr},
    {"NoControllers",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x00,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "Connected Controllers out of range in User_Prm_Data: 0",
     "User_Prm_Data に指定された 接続コントローラ台数の値が範囲外です：0 台"},
    {"ThirtyTwoControllers",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x20,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "Connected Controllers out of range in User_Prm_Data: 32",
     nullptr},
    // High byte first: 1·256 + 1.
    {"HighByteOfControllers",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x01,0x01,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "Connected Controllers out of range in User_Prm_Data: 257",
     "User_Prm_Data に指定された 接続コントローラ台数の値が範囲外です：257 台"},
    // 2 × 1 input word is no multiple of 3 controllers.
    {"ReadWordsNoMultipleOfControllers",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x03,0x4D,0x31,0x53,0x32"}},
     nullptr,
     "Connected Controllers doesn't match up to Multiple of Read-Word-Count Specified in "
     "Module-statement.",
     "User_Prm_Data に指定された 接続コントローラ台数の値が、Module "
     "に指定された読み出しワード数の倍数になっていません。"},
    // 2 × 3 input words pass with 3 controllers; 2 × 1 output word does not.
    {"WrittenWordsNoMultipleOfControllers",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x03,0x4D,0x31,0x53,0x32"},
      {"Module", "Module=\"ZEL-K\" 0x10,0x30,0x52,0x60"},
      {"Max_Input_Len", "Max_Input_Len=8"},
      {"Max_Data_Len", "Max_Data_Len=11"}},
     nullptr,
     "Connected Controllers doesn't match up to Multiple of Written-Word-Count Specified in "
     "Module-statement.",
     "User_Prm_Data に指定された 接続コントローラ台数の値が、Module "
     "に指定された書き込みワード数の倍数になっていません。"},
    {"OddNumberOfValues",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x01,0x4D,0x31,0x53,0x32,0x41"},
      {"User_Prm_Data_Len", "User_Prm_Data_Len=9"}},
     nullptr,
     "Number of User_Prm_Data Items must be Multiple of 2.",
     "User_Prm_Data に指定されたデータ数が ２で割り切れません。"},
};

// Adds no state to the fixture; it exists to tie the table's type to the test below.
class BrokenFileTest : public testing::TestWithParam<BrokenCase> {};

// Runs the content once in English and, where a Japanese text is given, once more in Japanese.
// Both runs must end at the same fault, so the choice of language can't affect which check fails.
TEST_P(BrokenFileTest, IsRefusedWithTheFirstFault)
{
    const BrokenCase& c = GetParam();
    // The pointer is tested, not the length, so EmptyFile really reads a content of no bytes
    // instead of falling back to the base file.
    const std::string content = c.WholeFile ? std::string(c.WholeFile) : BaseWith(c.Edits);
    const GsdReadResult english = ReadGSDContent(content, TestCatalogue(English), English);
    EXPECT_EQ(english.Status, GsdReadResult::Status::Invalid);
    EXPECT_EQ(english.Reason, c.EnglishReason);
    if (c.JapaneseReason != nullptr) {
        // The catalogue is built anew here because its status entries depend on the language.
        const GsdReadResult japanese = ReadGSDContent(content, TestCatalogue(Japanese), Japanese);
        EXPECT_EQ(japanese.Status, GsdReadResult::Status::Invalid);
        EXPECT_EQ(japanese.Reason, c.JapaneseReason);
    }
}

// The lambda puts the case name in place of a running number, giving for example
// Cases/BrokenFileTest.IsRefusedWithTheFirstFault/KindFour. Tests can then be picked by name, and
// a case added in the middle doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The description as the Model_Name lines give it, with the key and value rule of every key:
// the key before the first '=', the value of the first line of the same untrimmed key.
TEST(ReadGSDContent, DescriptionFromTheModelNameLines)
{
    struct Row {
        const char* Name;
        std::vector<const char*> Lines;  // in place of the base file's Model_Name line
        const char* Description;
    } rows[] = {
        {"NoModelName", {}, "ZEL_K"},
        {"Quoted", {"Model_Name = \"Line 7\""}, "Line 7"},
        {"WithoutQuotes", {"Model_Name = Line 7"}, "Line 7"},
        {"Empty", {"Model_Name ="}, ""},
        {"EmptyQuotes", {"Model_Name = \"\""}, ""},
        {"DoubledQuoteCountsAsOne", {"Model_Name = \"a\"\"b\""}, "a\"b"},
        {"TextAfterTheClosingQuoteDropped", {"Model_Name = \"abc\" ; comment"}, "abc"},
        {"UnclosedQuote", {"Model_Name = \"abc def"}, "abc def"},
        {"UnclosedAfterADoubledQuote", {"Model_Name = \"ab\"\"cd"}, "ab\"cd"},
        // Unclosed, and the text ends in a doubled quote: one quote, the last character.
        {"UnclosedEndingInADoubledQuote", {"Model_Name = \"abc\"\""}, "abc\""},
        {"OnlyADoubledQuote", {"Model_Name = \"\"\""}, "\""},
        {"OnlyTheOpeningQuote", {"Model_Name = \""}, ""},
        {"QuoteInsideAnUnquotedValue", {"Model_Name = ab\"cd\""}, "ab\"cd\""},
        {"EqualsSignsInTheValue", {"Model_Name = a=b"}, "a=b"},
        {"KeyInLowerCaseIgnored", {"model_name = \"x\""}, "ZEL_K"},
        {"NoEqualsSign", {"Model_Name \"x\""}, "ZEL_K"},
        {"NoKeyBeforeTheEqualsSign", {"=Model_Name = \"x\""}, "ZEL_K"},
        // Both lines have the raw key "Model_Name ", whose first value is A.
        {"SameKeyTwice", {"Model_Name = \"A\"", "Model_Name = \"B\""}, "A"},
        // Different raw keys: the last line wins with its own value.
        {"LastOfDifferentKeyTexts", {"Model_Name = \"A\"", "Model_Name=\"B\""}, "B"},
        // The raw key compares without regard to case: the first line of " MODEL_NAME " gives
        // the value of " Model_Name ", though it is no Model_Name line itself.
        {"FirstLineOfTheKeyInAnotherCase", {" MODEL_NAME = \"C\"", " Model_Name = \"A\""}, "C"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        std::string content = BaseWith({{"Model_Name", nullptr}});
        for (const char* line : r.Lines) content += std::string(line) + "\n";
        const GsdReadResult result = ReadGSDContent(content, TestCatalogue(English), English);
        ASSERT_EQ(result.Status, GsdReadResult::Status::Ok) << result.Reason;
        EXPECT_EQ(result.Document.Description, r.Description);
    }
}

TEST(ReadGSDContent, ReportsEachMissingSlotInItsOrder)
{
    const char* const slots[] = {"User_Prm_Data_Len", "User_Prm_Data", "Max_Input_Len",
                                 "Max_Output_Len",    "Max_Data_Len",  "Module"};
    for (const char* slot : slots) {
        const std::string content = BaseWith({{slot, nullptr}});
        EXPECT_EQ(ReadGSDContent(content, {}, English).Reason, std::string(slot) + " not found.");
        EXPECT_EQ(ReadGSDContent(content, {}, Japanese).Reason,
                  std::string(slot) + " が存在しません。");
    }
}

// A file that fails a late check gives no part of its document.
TEST(ReadGSDContent, GivesNoDocumentOnFailure)
{
    const GsdReadResult r = ReadGSDContent(
        BaseWith({{"User_Prm_Data_Len", "User_Prm_Data_Len=9"}, {"Model_Name", "Model_Name=x"}}),
        TestCatalogue(English), English);
    EXPECT_EQ(r.Status, GsdReadResult::Status::Invalid);
    EXPECT_TRUE(r.Document == GsdDocument());
}

// With one controller and one input word, 2·1 / 1 = 2 values belong to the inputs. The pair at
// index 4 is therefore the input M1, and the pair at index 6 the output S2.
TEST(ReadGSDContent, RestoresTheBaseFile)
{
    const GsdReadResult r = ReadGSDContent(BaseWith({}), TestCatalogue(English), English);
    // ASSERT rather than EXPECT here and for the sizes: it leaves the test at once, so the element
    // accesses further down can't run on empty lists. The reason is printed to show which check
    // refused the file.
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    ASSERT_EQ(r.Document.InputParams.size(), 1u);
    ASSERT_EQ(r.Document.OutputParams.size(), 1u);
    // Names and flags from the lowest page that lists the identifier.
    EXPECT_EQ(r.Document.InputParams[0].Name, "Speed");
    EXPECT_TRUE(r.Document.InputParams[0].Flag1);
    EXPECT_EQ(r.Document.OutputParams[0].Name, "Torque");
    EXPECT_TRUE(r.Document.OutputParams[0].Flag3);
    // Taken from the third and fourth data values, 0x00 and 0x01, high byte first.
    EXPECT_EQ(r.Document.ConnectedControllers, 1);
    // Requests come from module bytes of kind 7, and the base file has none.
    EXPECT_EQ(r.Document.NumberOfDemandData, 0);
    // This is the Model_Name value. The module statement carries the same name here; the code page
    // test changes Model_Name alone and so tells the two apart.
    EXPECT_EQ(r.Document.Description, "ZEL-K");
}

TEST(ReadGSDContent, TheFirstValueOfAKeyWhateverTheFirstLines)
{
    // A key's value is that of its first line of the same raw key, so a later bad vendor line
    // with the same key passes and one with another spelling of it is the fault, on its own line
    // of the file. The file may begin with a bare line end, blanks or a comment.
    const char* const starts[] = {"\n", "\r\n", "\n\n", " \t\n", "; comment\n\n"};
    for (const char* start : starts) {
        SCOPED_TRACE(testing::PrintToString(std::string(start)));
        const std::string base = start + BaseWith({});
        const auto before =
            static_cast<std::size_t>(std::count(start, start + std::strlen(start), '\n'));
        const std::size_t lines = before + std::size(BaseLines);

        const GsdReadResult same = ReadGSDContent(base + "Vendor_Name = \"OTHER MAKER\"\n",
                                                  TestCatalogue(English), English);
        EXPECT_EQ(same.Status, GsdReadResult::Status::Ok) << same.Reason;

        const GsdReadResult other = ReadGSDContent(base + "Vendor_Name= \"OTHER MAKER\"\n",
                                                   TestCatalogue(English), English);
        EXPECT_EQ(other.Status, GsdReadResult::Status::Invalid);
        EXPECT_EQ(other.Reason, "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )");
        EXPECT_EQ(other.Line, lines + 1);

        // The first line of the key wins over a later one, bad or good.
        const GsdReadResult first =
            ReadGSDContent(start + BaseWith({{"Vendor_Name", "Vendor_Name = \"OTHER MAKER\""}}) +
                               "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\n",
                           TestCatalogue(English), English);
        EXPECT_EQ(first.Status, GsdReadResult::Status::Invalid);
        EXPECT_EQ(first.Line, before + 1);
    }
}

// A file that looks different from the base file but must mean the same, so no expected values are
// needed beside the edits.
struct AcceptedCase {
    const char* Name;
    // An edit may change blanks, line order, separators or line ends, but not the lengths,
    // functions or controllers, because the result is compared with that of the base file. In
    // FixedBytesInTheOtherOrder the same four bytes are merely moved, so the sums stay 4 and 3.
    std::vector<Edit> Edits;
};

// Files that differ from what the writer makes and still pass every check.
const AcceptedCase AcceptedCases[] = {
    {"VendorLineWithoutBlanks", {{"Vendor_Name", "Vendor_Name=\"TOVANE INSTRUMENT INC.\""}}},
    {"BlanksAroundKeysAndValues",
     {{"Ident_Number", "  Ident_Number\t=   0x05AA  "}, {"Max_Input_Len", " Max_Input_Len = 4 "}}},
    {"DataLengthLineFirst", {{"Max_Data_Len", nullptr}, {"", "Max_Data_Len=7"}}},
    {"FixedBytesInTheOtherOrder", {{"Module", "Module=\"ZEL-K\" 0x30,0x50,0x10,0x60"}}},
    {"BlanksAndTabsBetweenBytes", {{"Module", "Module=\"ZEL-K\"0x10 ,\t0x30,,0x50   0x60"}}},
    {"ModuleNameWithAnEqualsSign", {{"Module", "Module=\"a=b\" 0x10,0x30,0x50,0x60"}}},
    {"EmptyModuleName", {{"Module", "Module=\"\" 0x10,0x30,0x50,0x60"}}},
    {"CommaAndBlanksAfterTheLastValue",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x01,0x4D,0x31,0x53,0x32 , "}}},
    {"ContinuedDataLines",
     {{"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x01\\\n   ,0x4D,0x31\\\n,0x53,0x32"}}},
    {"CrLfLineEnds",
     {{"Model_Name", "Model_Name = \"ZEL-K\"\r"},
      {"Module", "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60\r"}}},
    // A CR LF file copied once more in text mode: every CR before the line feed is line end.
    {"ContinuedDataLinesWithCrCrLfLineEnds",
     {{"User_Prm_Data",
       "User_Prm_Data=0x00,0x01,0x00,0x01\\\r\r\n   ,0x4D,0x31\\\r\r\n,0x53,0x32\r\r"},
      {"Module", "Module=\"ZEL-K\" 0x10,0x30,\\\r\r\n0x50,0x60\r\r"}}},
};

class AcceptedFileTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedFileTest, RestoresTheSameDocumentAsTheBaseFile)
{
    // One catalogue serves both readings, so a difference in the lists can only come from the file
    // content.
    const Catalogue_t catalogue = TestCatalogue(English);
    // Serves as the expected value. RestoresTheBaseFile checks this same content against literal
    // values.
    const GsdReadResult base = ReadGSDContent(BaseWith({}), catalogue, English);
    const GsdReadResult r = ReadGSDContent(BaseWith(GetParam().Edits), catalogue, English);
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    EXPECT_TRUE(r.Document.InputParams == base.Document.InputParams);
    EXPECT_TRUE(r.Document.OutputParams == base.Document.OutputParams);
    EXPECT_EQ(r.Document.ConnectedControllers, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceptedFileTest, testing::ValuesIn(AcceptedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The ten values are four fixed ones and three pairs. Three input words give Max_Input_Len 1 + 1 +
// 6 = 8, the output side has just the one byte from 0x30, and the sum is 9. Both multiple checks
// pass with two controllers: 2·3 = 6 is divisible by 2, and so is 0 for the output words.
TEST(ReadGSDContent, SplitsThePairsByTheInputWords)
{
    // C = 2 and 3 input words: S = 2·3 / 2 = 3 values, so the pairs at 4 and 6 are inputs and the
    // pair at 8 an output, although the module statement holds no output words.
    const std::string content = BaseWith({
        {"User_Prm_Data_Len", "User_Prm_Data_Len=10"},
        {"User_Prm_Data", "User_Prm_Data=0x00,0x01,0x00,0x02,0x4D,0x31,0x58,0x39,0x53,0x32"},
        {"Module", "Module=\"ZEL-K\" 0x10,0x30,0x52"},
        {"Max_Input_Len", "Max_Input_Len=8"},
        {"Max_Output_Len", "Max_Output_Len=1"},
        {"Max_Data_Len", "Max_Data_Len=9"},
    });
    const GsdReadResult r = ReadGSDContent(content, TestCatalogue(English), English);
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    ASSERT_EQ(r.Document.InputParams.size(), 2u);
    // X9 is listed on the second page only, so this also shows that the lookup goes beyond the
    // first page.
    EXPECT_EQ(r.Document.InputParams[1].Name, "Level");
    ASSERT_EQ(r.Document.OutputParams.size(), 1u);
    EXPECT_EQ(r.Document.OutputParams[0].Name, "Torque");
    EXPECT_EQ(r.Document.ConnectedControllers, 2);
}

// Goes through the writer, so the text is one that GSDContent makes and not a hand-edited base
// file. The InputLength160 case in the table can't show acceptance, because its module sums are
// wrong on purpose.
TEST(ReadGSDContent, AcceptsALengthOfExactly160)
{
    // 7 functions, 7 controllers, 10 requests: 2·7·7 + 60 + 2 = 160.
    GsdDocument d;
    d.InputParams.assign(7, MakeFunctionID('M', '1'));
    // Each function takes one word per controller: 7·7 = 49 words, or 98 bytes.
    d.ConnectedControllers = 7;
    // A request takes three words in each direction, so ten make 30 words and 60 bytes. Ten is
    // also the highest number accepted; ElevenRequests shows the next one being refused.
    d.NumberOfDemandData = 10;
    const GsdReadResult r = ReadGSDContent(GSDContent(d), {}, English);
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    EXPECT_EQ(r.Document.NumberOfDemandData, 10);
    EXPECT_EQ(r.Document.InputParams.size(), 7u);

    // One more function adds a word for each of the seven controllers, 14 bytes, which takes 160
    // to 174.
    d.InputParams.push_back(MakeFunctionID('M', '1'));  // 174 bytes: written, then refused
    EXPECT_EQ(ReadGSDContent(GSDContent(d), {}, English).Reason, "Max_Input_Len exceeds 160.");
}

// The description of a file written in the other of UTF-8 and CP932 shows right in either run;
// the identifier bytes of the user parameter data are read as they stand.
TEST(ReadGSDContent, DescriptionInTheOtherOfUtf8AndCp932IsConverted)
{
    const CodePage utf8 = CodePage::FromName("UTF-8");
    const CodePage sjis = CodePage::FromName("CP932");
    // The last byte of the text, 0x5C, is also the ASCII backslash, the mark that continues a line
    // when it stands at the end. Here it is the second half of a character with the closing quote
    // behind it, so the line must end normally and the character must stay whole.
    const std::string sjisLine = "Model_Name = \"\x8C\xBB\x8D\xDD\x95\x5C\"";  // 現在表
    const std::string utf8Line = "Model_Name = \"現在表\"";
    struct Case {
        const char* name;
        // A reference to one of the two strings above. They outlive the array, and the pointer
        // taken by c_str() stays valid while BaseWith copies the text.
        const std::string& line;
        Language run;
    } const cases[] = {
        {"cp932 file, utf-8 run", sjisLine, Language{true, utf8}},
        {"utf-8 file, cp932 run", utf8Line, Language{false, sjis}},
        {"cp932 file, cp932 run", sjisLine, Language{false, sjis}},
        {"utf-8 file, utf-8 run", utf8Line, Language{false, utf8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GsdReadResult r = ReadGSDContent(BaseWith({{"Model_Name", c.line.c_str()}}),
                                               TestCatalogue(English), c.run);
        ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
        // The description is held in the code page of the run, so both kinds of run are brought to
        // UTF-8 before comparing with the literal.
        EXPECT_EQ(c.run.Page.ToUtf8(r.Document.Description), "現在表");
        ASSERT_EQ(r.Document.InputParams.size(), 1u);
        // The length is given, so exactly the two identifier bytes are compared and no terminating
        // zero is needed. The bytes 0x4D and 0x31 must come through unconverted whatever the code
        // page of the run.
        EXPECT_EQ(std::string(r.Document.InputParams[0].ID, 2), "M1");
    }
}

// Runs of short lines, which the reader may pass over many at a time: the fault's line number
// counts every one of them, and a short line that continues still joins the next one.
TEST(ReadGSDContent, ShortLinesBeforeTheFaultCountAndContinue)
{
    struct Case {
        const char* Name;
        std::string Filler;  // repeated before the base file
        // Physical lines in one filler. In the mixed filler CR CR LF ends one line, not two, which
        // makes five in all.
        std::size_t LinesEach;
        const char* Reason;
    } const cases[] = {
        {"blank lines", "\r\n", 1, "Max_Input_Len exceeds 160."},
        {"two-byte lines", "=\n", 1, "Max_Input_Len exceeds 160."},
        {"short lines of all kinds", "a\r\n; c\n \t\r\n==\r\r\nabcdef\n", 5,
         "Max_Input_Len exceeds 160."},
        // "x\" joins "Vendor_..." into "xVendor_Name = ...": the vendor goes missing.
        {"a short continued line", "x\\\r\n", 1, "Vendor_Name not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // From a single repeat to a thousand, with odd and even numbers, so that runs of short
        // lines start and stop at different places for a reader that takes several at once.
        for (std::size_t count :
             {std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{1001}}) {
            SCOPED_TRACE(count);
            std::string content;
            for (std::size_t i = 0; i < count; ++i) content += c.Filler;
            // The fault sits in the base part, so reaching it proves that the filler lines were
            // passed over without being taken for keys or faults.
            content += BaseWith({{"Max_Input_Len", "Max_Input_Len=161"}});
            const GsdReadResult r = ReadGSDContent(content, {}, English);
            EXPECT_EQ(r.Reason, c.Reason);
            // Max_Input_Len is the 6th line of the base file.
            if (std::string_view(c.Reason).starts_with("Max_Input_Len")) {
                // Lines count from 1. With the mixed filler repeated 7 times this is 7·5 + 6 = 41.
                // The continued filler is left out because its fault is a missing key, not a wrong
                // line.
                EXPECT_EQ(r.Line, count * c.LinesEach + 6);
            }
        }
    }
}

// Covers the step from a path to content: a file that opens is read like any other content, and a
// path that can't be read gives a status of its own, apart from Invalid.
TEST(ReadGSDFile, ReadsAFileOrSaysItCannotBeOpened)
{
    const std::string golden = std::string(QUORVEL_TEST_DATA) + "/gsd/golden/three_in_two_out.gsd";
    const GsdReadResult r = ReadGSDFile(golden, {}, English);
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    EXPECT_EQ(r.Document.InputParams.size(), 3u);
    EXPECT_EQ(r.Document.OutputParams.size(), 2u);
    EXPECT_EQ(r.Document.ConnectedControllers, 2);
    EXPECT_EQ(r.Document.NumberOfDemandData, 1);
    // The catalogue passed in is empty. An identifier it doesn't list is no fault: the entry is
    // kept and gets this placeholder name.
    EXPECT_EQ(r.Document.InputParams[0].Name, "Unknown Function Number...");

    const std::string missing = std::string(QUORVEL_TEST_DATA) + "/gsd/no such file.gsd";
    const GsdReadResult english = ReadGSDFile(missing, {}, English);
    EXPECT_EQ(english.Status, GsdReadResult::Status::CannotOpen);
    EXPECT_EQ(english.Reason, "Cannot Open File !!");
    EXPECT_EQ(ReadGSDFile(missing, {}, Japanese).Reason, "ファイルが開けません。");
    // Needs its own check because on some platforms a folder can be opened for reading and fails
    // only at the first read.
    EXPECT_EQ(ReadGSDFile(QUORVEL_TEST_DATA, {}, English).Status,
              GsdReadResult::Status::CannotOpen);  // a folder
}

// Compares the texts character by character, with their line breaks and the tab before the reason.
// The reason is put in unchanged, so the caller has to pass one already in the same language as
// the frame.
TEST(Messages, FrameAndStartingTextInBothLanguages)
{
    EXPECT_EQ(UndefinedErrorText(English), "Undefined Error Occurred !!");
    EXPECT_EQ(UndefinedErrorText(Japanese), "不明です。");
    EXPECT_EQ(NotWrittenByThisEditorMessage("Module not found.", English),
              "This GSD File is not written by this GSD File Editor.\n\nError reason is: \n\t"
              "Module not found.");
    EXPECT_EQ(NotWrittenByThisEditorMessage("Module が存在しません。", Japanese),
              "この GSD ファイルは、この GSD ファイル エディタで\n作成されたものでは ありません。"
              "\n\nエラーの原因は、\n\tModule が存在しません。");
}

}  // namespace
}  // namespace quorvel
