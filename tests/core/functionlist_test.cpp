/*
 * Checks the way from a folder of .fnl files to the pages of functions they describe.
 * FindFunctionListFiles picks the files by name; LoadFunctionListFile reads one, deals with its
 * encoding and line ends, and fills a FunctionListPage with path, caption and records. The steps
 * beneath are also tested alone: ParseFunctionLine turns one line into one record, and
 * ParseFunctionList takes its lines from a LineReader, stops at the first bad one and otherwise
 * adds the Controller Status entry last. That entry is why the record counts expected here are one
 * more than the functions in the text.
 */
#include "catalogue/FunctionList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvel {
namespace {

using test::TempFolder;

// Ends in a slash because the tests append bare file names to it.
const std::string kData = std::string(QUORVEL_TEST_DATA) + "/functionlist/";
const CodePage kSjis = CodePage::FromName("CP932");
// The two languages have to stay below kSjis: constants of one source file are initialised in the
// order of their definitions, and both are made from it.
const Language kEnglish{true, kSjis};
const Language kJapanese{false, kSjis};

TEST(ParseFunctionLine, FieldsBetweenQuotesAndThreeNumbers)
{
    // The first two quotes enclose the identifier, which must be exactly two bytes long; the next
    // two enclose the name. What follows is split at blanks and commas, a run of them counting as
    // one separator, and three tokens are required. A line such as "M1", "n", 1, 0, , therefore
    // has two numbers and fails.
    struct Case {
        const char* name;
        std::string line;
        bool ok;
        std::string id = "";
        std::string functionName = "";
        // A flag is true when its token, read as atol reads it, is not zero. -1 and +7abc give
        // true; 0x10 gives false because the reading stops at the x, and a word gives false
        // because it has no digits. The number of 23 nines is too large for a long and still has
        // to count as true.
        bool flags[3] = {false, false, false};
    } const cases[] = {
        {"plain line",
         R"~("M1", "Measured value (PV)", 1, 0, 0)~",
         true,
         "M1",
         "Measured value (PV)",
         {true, false, false}},
        {"text before and between quotes ignored",
         R"(x = "S1" and "Set value" 0 1 0)",
         true,
         "S1",
         "Set value",
         {false, true, false}},
        {"name keeps its commas",
         R"("A1","Alarm, high, 1",0,0,1)",
         true,
         "A1",
         "Alarm, high, 1",
         {false, false, true}},
        {"empty name", R"("M1", "", 1, 1, 1)", true, "M1", "", {true, true, true}},
        {"numbers separated by commas alone",
         R"("M1","n",1,0,1)",
         true,
         "M1",
         "n",
         {true, false, true}},
        {"numbers separated by blanks alone",
         R"("M1","n" 1 0 1)",
         true,
         "M1",
         "n",
         {true, false, true}},
        {"commas with blanks on either side",
         "\"M1\",\"n\" , 1 ,0,\t1 ,",
         true,
         "M1",
         "n",
         {true, false, true}},
        {"tabs and CRs are blanks", "\"M1\",\"n\"\t1\r0\t1", true, "M1", "n", {true, false, true}},
        {"values as atol reads them",
         R"("M1","n", -1, 00, 0x10)",
         true,
         "M1",
         "n",
         {true, false, false}},
        {"sign, digits then letters",
         R"("M1","n", +7abc, word, -0)",
         true,
         "M1",
         "n",
         {true, false, false}},
        {"leading zeros then a digit",
         R"("M1","n", 0002, 99999999999999999999999, 0)",
         true,
         "M1",
         "n",
         {true, true, false}},
        {"text after the third number ignored",
         R"("M1","n", 0, 0, 1 "extra", 5)",
         true,
         "M1",
         "n",
         {false, false, true}},
        {"shift-jis identifier of one double-byte character",
         "\"\x95\x5C\", \"n\", 1, 0, 0",
         true,
         "\x95\x5C",
         "n",
         {true, false, false}},
        {"shift-jis name with trail 0x5C",
         "\"M1\", \"\x95\x5C\", 1, 0, 0",
         true,
         "M1",
         "\x95\x5C",
         {true, false, false}},
        {"one-byte identifier", R"("M", "n", 1, 0, 0)", false},
        {"three-byte identifier", R"("M12", "n", 1, 0, 0)", false},
        {"empty identifier", R"("", "n", 1, 0, 0)", false},
        {"identifier quote closed at once, then one byte", R"(""X" "n" 1 0 0)", false},
        {"identifier of two quotes", R"("""" "n" 1 0 0)", false},
        {"no quote", "M1 n 1 0 0", false},
        {"one quote", R"("M1 n 1 0 0)", false},
        {"two quotes", R"("M1" n 1 0 0)", false},
        {"three quotes", R"("M1" "n 1 0 0)", false},
        {"nothing after the name", R"("M1", "n")", false},
        {"only blanks and commas after the name", R"("M1", "n" , , ,)", false},
        {"one number", R"("M1", "n", 1)", false},
        {"two numbers", R"("M1", "n", 1, 0)", false},
        {"two numbers and trailing commas", R"("M1", "n", 1, 0, ,)", false},
        // The third and fourth quotes enclose the name: an empty field there takes its place, and
        // the quoted text after it is read as the first two tokens.
        {"an empty quoted field before the name",
         R"("M1", "", "Measured value", 1, 0, 0)",
         true,
         "M1",
         "",
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DequeFunctionID functions(1);  // records already there stay
        // An ASSERT, since the checks below read the last record as the one just added.
        ASSERT_EQ(ParseFunctionLine(c.line, functions), c.ok);
        if (!c.ok) {
            // A refused line must leave no half-filled record behind.
            EXPECT_EQ(functions.size(), 1u);
            continue;
        }
        ASSERT_EQ(functions.size(), 2u);
        const FunctionID_t& record = functions.back();
        EXPECT_EQ(std::string(record.ID, 2), c.id);
        // The third byte ends the identifier, so that it can also be read as a C string.
        EXPECT_EQ(record.ID[2], '\0');
        EXPECT_EQ(record.Name, c.functionName);
        EXPECT_EQ(record.Flag1, c.flags[0]);
        EXPECT_EQ(record.Flag2, c.flags[1]);
        EXPECT_EQ(record.Flag3, c.flags[2]);
    }
}

TEST(ParseFunctionList, AppendsControllerStatusInTheLanguage)
{
    LineReader lines("\"M1\", \"PV\", 1, 0, 0\n\"S1\", \"SV\", 1, 1, 0\n", kSjis);
    DequeFunctionID english;
    ASSERT_TRUE(ParseFunctionList(lines, english, kEnglish));
    ASSERT_EQ(english.size(), 3u);
    EXPECT_EQ(english[0].Name, "PV");
    EXPECT_EQ(english[1].Name, "SV");
    EXPECT_EQ(english[2].Name, "Controller Status");
    EXPECT_EQ(english[2].ID[0], '\0');
    EXPECT_EQ(english[2].ID[1], '\x01');
    EXPECT_FALSE(english[2].Flag1 || english[2].Flag2 || english[2].Flag3);

    // A text with a comment and no function is a valid list: it succeeds and holds the added entry
    // alone.
    LineReader none("; no function\n", kSjis);
    DequeFunctionID japanese;
    ASSERT_TRUE(ParseFunctionList(none, japanese, kJapanese));
    ASSERT_EQ(japanese.size(), 1u);
    EXPECT_EQ(kSjis.ToUtf8(japanese[0].Name), "コントローラステータス");
}

TEST(ParseFunctionList, OneBadLineFailsTheWholeList)
{
    // The reading stops at the bad line: what follows it is never looked at.
    LineReader lines("\"M1\", \"PV\", 1, 0, 0\n\"M\", \"bad\", 1, 0, 0\n\"S1\", \"SV\", 1, 1, 0\n",
                     kSjis);
    DequeFunctionID functions;
    EXPECT_FALSE(ParseFunctionList(lines, functions, kEnglish));
    // Whether the records read before the bad line stay in the list is left open here. What is
    // fixed is that the closing entry is added on success only.
    for (const FunctionID_t& record : functions) EXPECT_NE(record.Name, "Controller Status");
    std::vector<std::string_view> rest;
    // The reader keeps its position between calls. The parser has taken the M1 line and the line
    // with the one-byte identifier, so a second pass over the same reader starts at the S1 line.
    lines.ForEach([&](std::string_view line, std::size_t) {
        rest.push_back(line);
        return true;
    });
    EXPECT_EQ(rest, (std::vector<std::string_view>{"\"S1\", \"SV\", 1, 1, 0"}));
}

// Line ends, blank lines and the last character of a line decide which lines are function
// lines: none of these files may lose a function or fail to load.
TEST(LoadFunctionListFile, EveryFunctionSurvivesLineEndsAndDoubleByteCharacters)
{
    const std::string m1 = "\"M1\", \"PV\", 1, 0, 0";
    const std::string s1 = "\"S1\", \"SV\", 0, 1, 0";
    // Each content holds the M1 line, something that might be mistaken for a function line or a
    // continuation, and the S1 line.
    struct Case {
        const char* name;
        std::string content;
    } const cases[] = {
        {"a CR before the CR LF of a blank line", m1 + "\r\n\r\r\n" + s1 + "\r\n"},
        {"blanks, tabs and CRs on a blank line", m1 + "\r\n \t\r \r\n" + s1 + "\r\n"},
        {"a CR before a comment", m1 + "\r\n\r; note\r\n" + s1 + "\r\n"},
        // The text after the third number is not read, but its last character decides about a
        // continuation: each of these ends in a double-byte character with trail 0x5C.
        {"― (0x81 0x5C) at the end of a line", m1 + " \x81\x5C\r\n" + s1 + "\r\n"},
        {"lead 0x9F with trail 0x5C at the end of a line", m1 + " \x9F\x5C\r\n" + s1 + "\r\n"},
        {"lead 0xE0 with trail 0x5C at the end of a line", m1 + " \xE0\x5C\r\n" + s1 + "\r\n"},
        {"lead 0xFC with trail 0x5C at the end of a line", m1 + " \xFC\x5C\r\n" + s1 + "\r\n"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionListPage page;
        ASSERT_EQ(LoadFunctionListFile(folder.Write("Model.fnl", c.content), kEnglish, page),
                  LoadStatus::Loaded);
        // Two functions and the added entry. If the 0x5C at the end of a double-byte character
        // were taken for a backslash, the S1 line would be joined to the M1 line, fall into the
        // ignored text after the third number, and leave two records.
        ASSERT_EQ(page.Functions.size(), 3u);
        EXPECT_EQ(ItemText(page.Functions[0]), "PV [M1]");
        EXPECT_EQ(ItemText(page.Functions[1]), "SV [S1]");
        EXPECT_EQ(page.Functions[2].Name, "Controller Status");
    }

    // A half-width katakana (one byte) before a backslash leaves the backslash whole: the next
    // line is joined to this one, as a continuation should be.
    FunctionListPage page;
    ASSERT_EQ(
        LoadFunctionListFile(folder.Write("Joined.fnl", "\"M1\", \"PV\xDF\\\r\nx\", 1, 0, 0\r\n"),
                             kEnglish, page),
        LoadStatus::Loaded);
    ASSERT_EQ(page.Functions.size(), 2u);
    // The backslash and the line end are removed and nothing is put in their place, so the x
    // follows the 0xDF byte directly. Taken as the lead byte of a pair, 0xDF would have swallowed
    // the backslash, and the line would have ended inside the name.
    EXPECT_EQ(page.Functions[0].Name, "PV\xDFx");
}

TEST(PageCaption, FileNameWithoutFolderAndLastExtension)
{
    // The folder is cut off before the extension is looked for, so the dot in /opt/q.d/Model_X
    // does not shorten the name. Only the last extension goes: Model.v2.fnl becomes Model.v2.
    struct Case {
        const char* name;
        std::string path;
        // The bare name keeps its underscores and the bytes it had in the path.
        std::string fromFileName;
        // The caption has blanks for underscores and is UTF-8. In the bytes 83 5F 5F 58 the first
        // 5F is the second half of ダ and stays; the next one is a real underscore, which gives "ダ
        // X".
        std::string caption;
    } const cases[] = {
        {"underscores become blanks", "/opt/q/Sample_Controller_A.fnl", "Sample_Controller_A",
         "Sample Controller A"},
        {"two dots keep the first", "/opt/q/Model.v2.fnl", "Model.v2", "Model.v2"},
        {"dot in the folder only", "/opt/q.d/Model_X", "Model_X", "Model X"},
        {"no folder", "Model_X.fnl", "Model_X", "Model X"},
        {"nothing before the extension", "/opt/q/.fnl", "", ""},
        {"double underscore", "a__b.fnl", "a__b", "a  b"},
        // A name in the code page (no UTF-8): cut on its whole characters, then converted.
        {"shift-jis trail 0x5F is no underscore", "/q/\x83\x5F_X.fnl", "\x83\x5F_X", "ダ X"},
        {"shift-jis trail 0x5C is no folder delimiter either", "/q/\x95\x5C_1.fnl", "\x95\x5C_1",
         "表 1"},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageCaptionFromFileName(c.path, kSjis), c.fromFileName);
        EXPECT_EQ(PageCaption(c.path, kSjis), c.caption);
    }
}

TEST(PageCaption, AUtf8NameIsCutAsUtf8WhateverTheCodePage)
{
    // Read as CP932, the UTF-8 bytes of 設 (E8 A8 AD) would pair 0xAD with the underscore.
    struct Case {
        const char* name;
        const char* path;
        const char* caption;
    } const cases[] = {
        {"kanji CP932 holds", "/q/温度_設定.fnl", "温度 設定"},
        {"a name CP932 lacks", "/q/r\xC3\xA9sum\xC3\xA9_1.fnl", "résumé 1"},
        {"kanji before the dot", "/q/表.v2.fnl", "表.v2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageCaption(c.path, kSjis), c.caption);
        // The same caption is expected in both runs. The é of the second row has no place in
        // CP932, so a UTF-8 name must not be converted to the run's code page on its way to the
        // caption.
        EXPECT_EQ(PageCaption(c.path, CodePage::FromName("UTF-8")), c.caption);
    }
}

TEST(FindFunctionListFiles, FnlEntriesSortedBytewise)
{
    TempFolder folder;
    // The names are written out of order. Only those ending in .fnl in lower case count: c.FNL,
    // d.fnl.bak and fnl without a dot are left out.
    for (const char* name :
         {"b.fnl", "a.fnl", "B.fnl", "_z.fnl", "c.FNL", "d.fnl.bak", "readme.txt", "fnl"}) {
        folder.Write(name, "");
    }
    // The search goes by name alone, so a folder and a link that leads nowhere are listed as well.
    // They are turned down later, when LoadFunctionListFile answers CannotOpen.
    std::filesystem::create_directory(folder.File("x.fnl"));
    std::filesystem::create_symlink("nowhere", folder.File("y.fnl"));
    // Byte order puts B (0x42) before the underscore (0x5F) and that before a (0x61), whatever the
    // locale's own sorting would be.
    const std::vector<std::string> expected{folder.File("B.fnl"), folder.File("_z.fnl"),
                                            folder.File("a.fnl"), folder.File("b.fnl"),
                                            folder.File("x.fnl"), folder.File("y.fnl")};
    EXPECT_EQ(FindFunctionListFiles(folder.Path()), expected);
    // A slash at the end of the folder's name must not be doubled in the paths.
    EXPECT_EQ(FindFunctionListFiles(folder.Path() + "/"), expected);
    // A folder that is missing, or is in fact a file, gives an empty list and no exception.
    EXPECT_TRUE(FindFunctionListFiles(folder.File("missing")).empty());
    EXPECT_TRUE(FindFunctionListFiles(folder.File("b.fnl")).empty());
}

TEST(LoadFunctionListFile, GoodFileGivesItsPage)
{
    FunctionListPage page;
    ASSERT_EQ(LoadFunctionListFile(kData + "Good_Test_Model.fnl", kEnglish, page),
              LoadStatus::Loaded);
    // The page keeps the path as it was passed in; the caption is derived from it.
    EXPECT_EQ(page.Path, kData + "Good_Test_Model.fnl");
    EXPECT_EQ(page.Caption, "Good Test Model");
    ASSERT_EQ(page.Functions.size(), 3u);
    EXPECT_EQ(ItemText(page.Functions[0]), "Measured value [M1]");
    // The second line is continued across a comment line.
    EXPECT_EQ(ItemText(page.Functions[1]), "Set value, low word [S1]");
    EXPECT_TRUE(page.Functions[1].Flag1 && page.Functions[1].Flag2 && !page.Functions[1].Flag3);
    EXPECT_EQ(ItemText(page.Functions[2]), "Controller Status [x0x1]");

    // The page of the first file is used again without being cleared. A load replaces its
    // contents: two records are expected now, not the earlier three and two more.
    ASSERT_EQ(LoadFunctionListFile(kData + "Model.v2.fnl", kJapanese, page), LoadStatus::Loaded);
    EXPECT_EQ(page.Caption, "Model.v2");
    ASSERT_EQ(page.Functions.size(), 2u);
    EXPECT_EQ(kSjis.ToUtf8(page.Functions[1].Name), "コントローラステータス");

    ASSERT_EQ(LoadFunctionListFile(kData + "Only_Comments.fnl", kEnglish, page),
              LoadStatus::Loaded);
    ASSERT_EQ(page.Functions.size(), 1u);
    EXPECT_EQ(page.Functions[0].Name, "Controller Status");
}

TEST(LoadFunctionListFile, LinesEndedByCrCrLfReadAsCrLf)
{
    // A CR LF file copied once more in text mode: each line ends in CR CR LF, also the continued
    // one, whose backslash stands before both carriage returns.
    TempFolder folder;
    const std::string path = folder.Write(
        "Copied.fnl",
        "\"M1\", \"Measured\\\r\r\n value\", 1, 0, 0\r\r\n\"S1\", \"Set value\", 1, 1, 0\r\r\n");
    FunctionListPage page;
    ASSERT_EQ(LoadFunctionListFile(path, kEnglish, page), LoadStatus::Loaded);
    // The extra carriage returns neither make lines of their own nor hide the backslash that joins
    // the first two lines. The blank in "Measured value" is the one that begins the second line.
    ASSERT_EQ(page.Functions.size(), 3u);
    EXPECT_EQ(ItemText(page.Functions[0]), "Measured value [M1]");
    EXPECT_EQ(ItemText(page.Functions[1]), "Set value [S1]");
    EXPECT_TRUE(page.Functions[1].Flag1 && page.Functions[1].Flag2 && !page.Functions[1].Flag3);
}

TEST(LoadFunctionListFile, TheFlagsOfARecordJoinedByAContinuation)
{
    // A longer file is read first, so that the memory past a joined line may still hold its
    // text (digits that are not zero): the flags come from the joined line and nothing after it.
    struct Case {
        const char* Name;
        const char* Text;
        bool Flag1, Flag2, Flag3;
    };
    // Joining happens before the tokens are read, so digits on either side of the break form one
    // number: 1 and 0 make 10, which is true, while 0 and 0 make 00, which is false. A comment or
    // blank line inside a continuation is skipped: 0, then 1, 0 gives false, true, false, and the
    // 1 1 1 of the comment sets nothing. A backslash on the last line joins nothing.
    const Case cases[] = {
        {"split before the numbers", "\"B1\", \"N\", \\\n0, 0, 0\n", false, false, false},
        {"split after the first", "\"B1\", \"N\", 1,\\\n 0, 0\n", true, false, false},
        {"split after the second", "\"B1\", \"N\", 0, 1, \\\n0\n", false, true, false},
        {"the last number alone", "\"B1\", \"N\", 0, 0,\\\n0\n", false, false, false},
        {"split inside the last number", "\"B1\", \"N\", 0, 0, 0\\\n0\n", false, false, false},
        {"joined digits make a number", "\"B1\", \"N\", 0, 0, 1\\\n0\n", false, false, true},
        {"a comment and a blank line between", "\"B1\", \"N\", 0, \\\n; 1 1 1\n\n1, 0\n", false,
         true, false},
        {"the file ends after the backslash", "\"B1\", \"N\", 0, 0, 0\\\n", false, false, false},
    };
    TempFolder folder;
    // Its first number alone has 300 digits, so the joined line is longer than any of the cases.
    const std::string longer =
        folder.Write("Longer.fnl", "\"A1\",\"N\", " + std::string(300, '1') + "\\\n 1 1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FunctionListPage page;
        // Read again before each case, so that every short line comes straight after the long one.
        ASSERT_EQ(LoadFunctionListFile(longer, kEnglish, page), LoadStatus::Loaded);
        ASSERT_EQ(LoadFunctionListFile(folder.Write("Joined.fnl", c.Text), kEnglish, page),
                  LoadStatus::Loaded);
        ASSERT_EQ(page.Functions.size(), 2u);
        EXPECT_EQ(ItemText(page.Functions[0]), "N [B1]");
        EXPECT_EQ(page.Functions[0].Flag1, c.Flag1);
        EXPECT_EQ(page.Functions[0].Flag2, c.Flag2);
        EXPECT_EQ(page.Functions[0].Flag3, c.Flag3);
    }
}

// A list written in the other of UTF-8 and CP932 shows its names right in either run. The
// CP932 form of the file ends a name in 0x5C (表), which must not join two lines; the double-byte
// identifier of the CP932 file keeps its bytes whatever the run.
TEST(LoadFunctionListFile, TheOtherOfUtf8AndCp932IsConvertedNamesOnly)
{
    const CodePage utf8 = CodePage::FromName("UTF-8");
    // The loader is given a path and the run's language but not the file's encoding, so it has to
    // tell that from the bytes. This text cannot be UTF-8: 0x8C never begins a character there.
    const std::string sjisFile =
        "\"M1\", \"\x8C\xBB\x8D\xDD\x92\x6C\", 1, 0, 0\r\n"  // 現在値
        "\"\x95\x5C\", \"\x95\x5C\", 0, 1, 0\r\n"            // 表
        "\"S1\", \"Set value\", 0, 0, 1\r\n";
    // The second identifier is T1 here because 表 takes three bytes in UTF-8, and an identifier
    // must have two.
    const std::string utf8File =
        "\"M1\", \"現在値\", 1, 0, 0\n\"T1\", \"表\", 0, 1, 0\n"
        "\"S1\", \"Set value\", 0, 0, 1\n";
    struct Case {
        const char* name;
        const std::string& content;
        Language run;
        const char* id;
    } const cases[] = {
        {"cp932 file, utf-8 run", sjisFile, Language{false, utf8}, "\x95\x5C"},
        {"utf-8 file, cp932 run", utf8File, kJapanese, "T1"},
        {"cp932 file, cp932 run", sjisFile, kJapanese, "\x95\x5C"},
        {"utf-8 file, utf-8 run", utf8File, Language{true, utf8}, "T1"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionListPage page;
        ASSERT_EQ(LoadFunctionListFile(folder.Write("Unit.fnl", c.content), c.run, page),
                  LoadStatus::Loaded);
        ASSERT_EQ(page.Functions.size(), 4u);
        // Names come back in the run's code page, so that page, and not the file's, turns them
        // into UTF-8 for the comparison.
        const CodePage& shown = c.run.Page;
        EXPECT_EQ(shown.ToUtf8(page.Functions[0].Name), "現在値");
        // Compared as raw bytes. Converted to UTF-8, the identifier 0x95 0x5C would grow to three
        // bytes and no longer fit.
        EXPECT_EQ(std::string(page.Functions[1].ID, 2), c.id);
        EXPECT_EQ(shown.ToUtf8(page.Functions[1].Name), "表");
        EXPECT_TRUE(page.Functions[1].Flag2);
        EXPECT_EQ(page.Functions[2].Name, "Set value");
        EXPECT_EQ(shown.ToUtf8(page.Functions[3].Name),
                  c.run.UseEnglish ? "Controller Status" : "コントローラステータス");
    }
}

TEST(LoadFunctionListFile, MalformedAndUnreadableFiles)
{
    FunctionListPage page;
    // A marker: a load that fails must leave the caller's page as it was, and a caption that
    // changed would show that it did not.
    page.Caption = "untouched";
    EXPECT_EQ(LoadFunctionListFile(kData + "Bad_Identifier.fnl", kEnglish, page),
              LoadStatus::Malformed);
    EXPECT_EQ(page.Caption, "untouched");

    TempFolder folder;
    // Linux lets a folder be opened for reading and fails only at the read itself. The answer must
    // still be CannotOpen, not Malformed or an empty list.
    std::filesystem::create_directory(folder.File("folder.fnl"));
    std::filesystem::create_symlink("nowhere.fnl", folder.File("dangling.fnl"));
    for (const char* name : {"folder.fnl", "dangling.fnl", "missing.fnl"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadFunctionListFile(folder.File(name), kEnglish, page), LoadStatus::CannotOpen);
    }
    EXPECT_EQ(page.Caption, "untouched");
}

TEST(LoadFunctionListFile, CannotOpenMessageInBothLanguages)
{
    EXPECT_EQ(CannotOpenFileMessage(kEnglish), "Cannot Open File !!");
    // The message is in the run's code page, so the CP932 one is converted before it is compared.
    EXPECT_EQ(kSjis.ToUtf8(CannotOpenFileMessage(kJapanese)), "ファイルが開けません。");
    EXPECT_EQ(CannotOpenFileMessage(Language{false, CodePage::FromName("UTF-8")}),
              "ファイルが開けません。");
}

// The sample files shipped beside the program must all load.
TEST(LoadFunctionListFile, ShippedSamplesLoad)
{
    const std::vector<std::string> files =
        FindFunctionListFiles(std::string(QUORVEL_SOURCE_DIR) + "/data");
    std::vector<std::string> captions;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        FunctionListPage page;
        ASSERT_EQ(LoadFunctionListFile(path, kEnglish, page), LoadStatus::Loaded);
        captions.push_back(page.Caption);
        // At least twelve functions and the added entry.
        EXPECT_GE(page.Functions.size(), 13u);
        EXPECT_EQ(page.Functions.back().Name, "Controller Status");
        // The last record is left out because its first identifier byte is zero by design. Writing
        // i + 1 < size() also avoids size() - 1, which would wrap round to a huge number on an
        // empty list.
        for (std::size_t i = 0; i + 1 < page.Functions.size(); ++i) {
            EXPECT_FALSE(page.Functions[i].Name.empty());
            EXPECT_NE(page.Functions[i].ID[0], '\0');
            // Each pair is compared once. A repeated identifier would be of no use in a page,
            // since a lookup answers with the first record that has it.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(SameFunction(page.Functions[i], page.Functions[j]));
        }
    }
    // This fixes the number of samples and their order, which is that of the file names. A sample
    // added to or renamed in the data folder needs its caption here.
    EXPECT_EQ(captions, (std::vector<std::string>{"Sample Controller A", "Sample Controller B",
                                                  "Sample Temperature Unit C"}));
}

}  // namespace
}  // namespace quorvel
