/*
 * Checks the texts shown when the help file does not open, the test that tells success from
 * failure, and the filter for web addresses. Two tables drive parameterized tests: one maps a
 * ShellExecute return code and a language to the complete message, the other maps an address to
 * accepted or refused. Plain tests cover a file name other than the default and the boundary
 * between error and success codes. The cases share no state, so they can run in any order.
 */
#include "text/HelpMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quorvel::HelpOpenErrorMessage;

struct MessageCase {
    const char* Name;
    int Code;
    bool UseEnglish;
    const char* Expected;
};

// Codes 2 and 3 share the "not found" text, 27 and 31 the "no association" text, and the other
// codes here fall through to the unexpected-error text, which ends with the code in decimal.
// Expected texts are complete, so a change to a blank or a line break in a message must be made
// here too.
const MessageCase MessageCases[] = {
    {"FileNotFoundEnglish", 2, true, "Cannot Open Help File: Quorvel.chm."},
    {"PathNotFoundEnglish", 3, true, "Cannot Open Help File: Quorvel.chm."},
    {"FileNotFoundJapanese", 2, false, "ヘルプファイル Quorvel.chm が見つかりません。"},
    {"PathNotFoundJapanese", 3, false, "ヘルプファイル Quorvel.chm が見つかりません。"},
    {"NoAssociationEnglish", 31, true,
     "[.chm] Extension is not associated.\n\n"
     "You must install a viewer for compiled HTML help files (for example xchm) to view Help "
     "File."},
    {"IncompleteAssociationEnglish", 27, true,
     "[.chm] Extension is not associated.\n\n"
     "You must install a viewer for compiled HTML help files (for example xchm) to view Help "
     "File."},
    {"NoAssociationJapanese", 31, false,
     "拡張子 .chm にファイルが関連付けられていません。\n\n"
     "ヘルプを見るには、コンパイル済み HTML ヘルプ ファイルのビューア (例えば xchm) "
     "をインストールしてください。"},
    {"AccessDeniedEnglish", 5, true,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: 5"},
    {"AccessDeniedJapanese", 5, false,
     "何らかの原因で、Quorvel.chm が開けませんでした。\n\n"
     "ShellExecute 関数のリターンエラーコードは、： 5"},
    // Neighbours of the listed codes are unexpected errors, not near matches.
    {"CodeFourIsUnexpected", 4, true,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: 4"},
    {"CodeThirtyIsUnexpected", 30, true,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: 30"},
    {"ZeroIsUnexpected", 0, false,
     "何らかの原因で、Quorvel.chm が開けませんでした。\n\n"
     "ShellExecute 関数のリターンエラーコードは、： 0"},
    {"NegativeCodeInDecimal", -1, true,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: -1"},
};

class HelpMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(HelpMessage, MatchesTheTable)
{
    const MessageCase& c = GetParam();
    EXPECT_EQ(HelpOpenErrorMessage(c.Code, c.UseEnglish), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, HelpMessage, testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without the third argument the messages name Quorvel.chm, as the table above expects. Both
// languages are tried because the name stands at a different place in each sentence.
TEST(HelpMessageName, TheGivenFileNameIsInserted)
{
    EXPECT_EQ(HelpOpenErrorMessage(2, true, "Other.chm"), "Cannot Open Help File: Other.chm.");
    EXPECT_EQ(HelpOpenErrorMessage(7, false, "Other.chm"),
              "何らかの原因で、Other.chm が開けませんでした。\n\n"
              "ShellExecute 関数のリターンエラーコードは、： 7");
}

// ShellExecute reports success with a value greater than 32, so 32 and 33 are the two sides of the
// boundary. Zero is a failure too, not the usual "no error".
TEST(DocumentOpened, OnlyCodesAboveThirtyTwoAreSuccess)
{
    EXPECT_FALSE(quorvel::DocumentOpened(0));
    EXPECT_FALSE(quorvel::DocumentOpened(2));
    EXPECT_FALSE(quorvel::DocumentOpened(32));
    EXPECT_TRUE(quorvel::DocumentOpened(33));
    EXPECT_TRUE(quorvel::DocumentOpened(42));
}

struct AddressCase {
    const char* Name;
    const char* Address;
    bool Accepted;
};

const AddressCase AddressCases[] = {
    {"Https", "https://www.example.com/tovane/", true},
    {"Http", "http://example.com", true},
    {"SchemeInCapitals", "HTTPS://example.com/", true},
    {"HostWithPortAndQuery", "http://example.com:8080/a?b=c#d", true},
    // The printable characters next to the refused ones: '!' after the blank, '~' before DEL.
    {"ExclamationMark", "https://example.com/#!/start", true},
    {"Tilde", "https://example.com/~tovane/", true},
    {"Delete", "https://example.com/\x7F", false},
    {"UnitSeparator", "https://example.com/\x1F", false},
    {"Empty", "", false},
    {"SchemeOnly", "https://", false},
    {"NoHost", "http:///path", false},
    {"Ftp", "ftp://example.com/", false},
    {"File", "file:///etc/passwd", false},
    {"Javascript", "javascript:alert(1)", false},
    {"BareName", "www.example.com", false},
    {"SchemeWithoutSlashes", "http:example.com", false},
    {"LeadingBlank", " https://example.com/", false},
    {"EmbeddedBlank", "https://example.com/a b", false},
    {"EmbeddedNewline", "https://example.com/\n--option", false},
    {"OptionLookalike", "--help", false},
};

class WebPageAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebPageAddress, OnlyHttpAndHttpsWithAHostPass)
{
    const AddressCase& c = GetParam();
    EXPECT_EQ(quorvel::IsWebPageAddress(c.Address), c.Accepted) << c.Address;
}

INSTANTIATE_TEST_SUITE_P(Addresses, WebPageAddress, testing::ValuesIn(AddressCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
