/*
 * Pins the text and limit rules that a GSD document passes before it is saved. Identifier text is
 * parsed into a two-byte function ID, and each printed identifier must parse back to the same
 * bytes. A description first loses its quotes or becomes the default, and a separate check then
 * accepts or refuses the whole document with a message in English or Japanese. The tests share no
 * changing state; documents for the save check are built by one helper, and tables pair each input
 * with its exact expected result.
 */
#include "gsd/Compose.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ParseIdentifierArgument, TwoBytesOrFourHexDigits)
{
    // First and Second are compared only when Valid is true, so refused rows carry zeros there.
    struct Case {
        const char* Name;
        std::string Text;
        bool Valid;
        unsigned char First;
        unsigned char Second;
    };
    // Two characters stand for themselves, so "0x" and a backslash followed by "A" are valid as
    // they are. Longer text must match one form exactly: "0x" with four hex digits, two bytes of
    // which some are written as "\xHH", or "x0x" with the second byte as a signed decimal. In that
    // last form -128 gives 0x80, while 128 is past the range of a signed byte and is refused, as
    // is "-0".
    const Case cases[] = {
        {"two characters", "M1", true, 'M', '1'},
        {"two bytes above 0x7F", "\x82\xA0", true, 0x82, 0xA0},
        {"controller status", "0x0001", true, 0x00, 0x01},
        {"second byte zero", "0x4100", true, 0x41, 0x00},
        {"both bytes zero", "0x0000", true, 0x00, 0x00},
        {"upper and lower case digits", "0x8aFf", true, 0x8A, 0xFF},
        {"0x alone is two characters", "0x", true, '0', 'x'},
        {"one character", "M", false, 0, 0},
        {"three characters", "M12", false, 0, 0},
        {"three hex digits", "0x001", false, 0, 0},
        {"five hex digits", "0x00011", false, 0, 0},
        {"not hex", "0x0G01", false, 0, 0},
        {"upper-case X", "0X0001", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"escaped bytes", "\\x83\\x5c", true, 0x83, 0x5C},
        {"one byte escaped", "A\\x00", true, 'A', 0x00},
        {"zero first byte as listed", "x0x1", true, 0x00, 0x01},
        {"zero first byte, negative second", "x0x-128", true, 0x00, 0x80},
        {"zero first byte, second out of range", "x0x128", false, 0, 0},
        {"zero first byte, minus zero", "x0x-0", false, 0, 0},
        {"zero first byte, no number", "x0x", false, 0, 0},
        {"escape cut short", "A\\x4", false, 0, 0},
        {"escape without x", "A\\y41", false, 0, 0},
        {"three escaped bytes", "\\x41\\x42\\x43", false, 0, 0},
        {"backslash and one character stand as they are", "\\A", true, '\\', 'A'},
    };
    for (const Case& c : cases) {
        const std::optional<FunctionID_t> id = ParseIdentifierArgument(c.Text);
        ASSERT_EQ(id.has_value(), c.Valid) << c.Name;
        if (!id) continue;
        // Plain char may be signed, and 0x82 would then read as -126 and never equal the unsigned
        // 0x82 of the table.
        EXPECT_EQ(static_cast<unsigned char>(id->ID[0]), c.First) << c.Name;
        EXPECT_EQ(static_cast<unsigned char>(id->ID[1]), c.Second) << c.Name;
        // The third byte ends the ID as a C string. Since 0x00 is also a valid identifier byte,
        // the length of that string cannot tell how many bytes the identifier has.
        EXPECT_EQ(id->ID[2], '\0') << c.Name;
        // Parsing yields only the bytes; the function's name stays empty.
        EXPECT_EQ(id->Name, "") << c.Name;
    }
}

// Whatever two bytes a function list gives an identifier, the text that lists print for it is one
// line of visible ASCII and reads back as the same two bytes.
TEST(ParseIdentifierArgument, TakesBackEveryEscapedIdentifier)
{
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const FunctionID_t record = MakeFunctionID(static_cast<unsigned char>(first),
                                                       static_cast<unsigned char>(second));
            const std::string text = EscapedIdentifierText(record);
            // Blank and 0x7F are excluded too. Bytes above 0x7F fail whichever way char is signed:
            // as negative values they miss the lower bound, as positive ones the upper.
            for (const char c : text) ASSERT_TRUE(c > 0x20 && c < 0x7F) << text;
            const std::optional<FunctionID_t> back = ParseIdentifierArgument(text);
            ASSERT_TRUE(back.has_value()) << text;
            ASSERT_TRUE(SameFunction(*back, record)) << text;
        }
    }
    EXPECT_EQ(EscapedIdentifierText(MakeFunctionID('M', '1')), "M1");
    // A backslash is escaped although it is visible, so it cannot be taken for the start of an
    // escape.
    EXPECT_EQ(EscapedIdentifierText(MakeFunctionID(0x83, '\\')), "\\x83\\x5C");
    EXPECT_EQ(EscapedIdentifierText(MakeFunctionID(' ', 0x1B)), "\\x20\\x1B");
    // A zero first byte is printed in the "x0x" form and not as "\x00\x01", though the parser
    // reads both.
    EXPECT_EQ(EscapedIdentifierText(MakeFunctionID(0x00, 0x01)), "x0x1");
}

TEST(DescriptionForSave, QuotesRemovedAndEmptyBecomesTheDefault)
{
    EXPECT_EQ(DescriptionForSave("Plant 7"), "Plant 7");
    // Quotes go first and emptiness is tested afterwards, so a text of nothing but quotes also
    // ends as the default.
    EXPECT_EQ(DescriptionForSave("\"A\"B\""), "AB");
    EXPECT_EQ(DescriptionForSave(""), "ZEL-K");
    EXPECT_EQ(DescriptionForSave("\"\""), "ZEL-K");
    // Forty bytes pass unchanged here; the 32-byte limit is enforced by ValidateDocumentForSave,
    // which refuses and does not shorten.
    EXPECT_EQ(DescriptionForSave(std::string(40, 'x')), std::string(40, 'x'));  // no cut here
}

// Fills the selections with copies of one input and one output function, because the limits depend
// on how many entries there are and not on which.
GsdDocument Document(int controllers, int demandData, int inputs, int outputs,
                     std::string description = "ZEL-K")
{
    GsdDocument document;
    document.ConnectedControllers = controllers;
    document.NumberOfDemandData = demandData;
    for (int i = 0; i < inputs; ++i) document.InputParams.push_back(MakeFunctionID('M', '1'));
    for (int i = 0; i < outputs; ++i) document.OutputParams.push_back(MakeFunctionID('S', '1'));
    document.Description = std::move(description);
    return document;
}

const char* const Functions51English =
    "The two selections hold 51 functions; a GSD file of this editor holds at most 50. Remove "
    "functions, then save again.";
const char* const Functions51Japanese =
    "選択された機能が 51 個あります。保存できるのは 50 "
    "個までです。機能を減らしてから保存してください。";
// 3 functions of 2 bytes for each of 31 controllers are 186 bytes, and 2 more are always added on
// the input side.
const char* const Input188English =
    "The data to be read from the controllers needs 188 bytes; a GSD file of this editor holds at "
    "most 160. Remove functions or controllers, then save again.";
const char* const Input188Japanese =
    "コントローラから読み出すデータが 188 バイトあります。保存できるのは 160 バイトまでです。"
    "機能またはコントローラ台数を減らしてから保存してください。";

// Rows that break several limits at once fix the order of the checks: description, controllers,
// requests, function count, input bytes, output bytes.
TEST(ValidateDocumentForSave, RefusesInOrderNamingTheLimitPassed)
{
    struct Case {
        const char* Name;
        GsdDocument Doc;
        const char* English;  // empty: accepted
        const char* Japanese;
    };
    // Input needs 2 bytes per function and controller, 6 per request and 2 more; output is the
    // same with 1 more. 26 inputs and 25 outputs with 31 controllers break the byte limit as well,
    // yet the count of 51 is reported. The literals with \x1F and \x01 are split because a
    // following "b" or "a" would be read as another hex digit.
    const Case cases[] = {
        {"new document", Document(1, 0, 0, 0), "", ""},
        {"limits", Document(31, 0, 1, 1, std::string(32, 'd')), "", ""},
        {"exactly 160 input bytes", Document(1, 10, 49, 0), "", ""},  // 98 + 60 + 2
        {"empty description", Document(1, 0, 0, 0, ""), "The description is empty.",
         "説明が空です。"},
        {"33 bytes", Document(1, 0, 0, 0, std::string(33, 'd')),
         "The description is longer than 32 bytes.", "説明が 32 バイトを超えています。"},
        {"double quote", Document(1, 0, 0, 0, "a\"b"), "The description contains a double quote.",
         "説明にダブルクォートが含まれています。"},
        {"line feed", Document(1, 0, 0, 0, "a\nb"), "The description contains a control character.",
         "説明に制御文字が含まれています。"},
        {"unit separator 0x1F",
         Document(1, 0, 0, 0,
                  "a\x1F"
                  "b"),
         "The description contains a control character.", "説明に制御文字が含まれています。"},
        {"leading 0x01",
         Document(1, 0, 0, 0,
                  "\x01"
                  "ab"),
         "The description contains a control character.", "説明に制御文字が含まれています。"},
        {"blank 0x20 is no control character", Document(1, 0, 0, 0, "a b"), "", ""},
        {"bytes above 0x7F are no control characters", Document(1, 0, 0, 0, "\xE6\xB8\xA9\xC3\xA4"),
         "", ""},
        {"description before settings", Document(0, 11, 0, 0, ""), "The description is empty.",
         "説明が空です。"},
        {"no controller", Document(0, 0, 0, 0), "Connected Controllers must be 1 to 31: 0",
         "接続コントローラ台数は 1 から 31 でなければなりません：0"},
        {"controllers before requests", Document(32, 11, 0, 0),
         "Connected Controllers must be 1 to 31: 32",
         "接続コントローラ台数は 1 から 31 でなければなりません：32"},
        {"requests", Document(1, 11, 0, 0), "Number of Dynamic Data must be 0 to 10: 11",
         "動的データ要求の個数は 0 から 10 でなければなりません：11"},
        {"51 functions", Document(1, 0, 51, 0), Functions51English, Functions51Japanese},
        {"count before bytes", Document(31, 0, 26, 25), Functions51English, Functions51Japanese},
        {"input bytes", Document(31, 0, 3, 0), Input188English, Input188Japanese},  // 186 + 2
        {"input reported first", Document(31, 0, 3, 3), Input188English, Input188Japanese},
        {"161 input bytes", Document(1, 10, 50, 0),  // 100 + 60 + 2
         "The data to be read from the controllers needs 162 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラから読み出すデータが 162 バイトあります。保存できるのは 160 バイトまでです。"
         "機能またはコントローラ台数を減らしてから保存してください。"},
        {"output bytes", Document(1, 10, 0, 50),  // 100 + 60 + 1
         "The data to be written into the controllers needs 161 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラに書き込むデータが 161 バイトあります。保存できるのは 160 バイトまでです。"
         "機能またはコントローラ台数を減らしてから保存してください。"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            Language language;
            language.UseEnglish = english;
            language.Page = CodePage::FromName("UTF-8");
            // A marker that shows whether an accepted document leaves the caller's reason alone.
            std::string reason = "untouched";
            const bool accepted = ValidateDocumentForSave(c.Doc, reason, language);
            const std::string expected = english ? c.English : c.Japanese;
            // An empty expected message means acceptance, so both language columns of a row must
            // be empty or filled together.
            EXPECT_EQ(accepted, expected.empty()) << c.Name;
            EXPECT_EQ(reason, expected.empty() ? "untouched" : expected) << c.Name;
        }
    }
}

}  // namespace
}  // namespace quorvel
