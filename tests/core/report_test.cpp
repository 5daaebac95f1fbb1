/*
 * Checks the configuration report from its data to its rendered text. Small documents are built in
 * memory and turned into a report of sections, blocks and rows, whose texts are compared cell by
 * cell; the bytes the report explains are also held against those in the written GSD content, so
 * that the two cannot drift apart. Rendering to HTML and Markdown is tested on a report put
 * together by hand, apart from the building. The facts about the file on disk and the SHA-256
 * digest are tested on their own at the end.
 */
#include "gsd/Report.h"

#include "gsd/Writer.h"
#include "support/TempFolder.h"
#include "text/Sha256.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace quorvel {
namespace {

// Each id must give two bytes. One that holds a zero byte has to be passed as a std::string with
// its length, because a plain literal would end at the zero.
GsdDocument Doc(std::vector<std::string> in, std::vector<std::string> out, int C, int D,
                std::string description = "ZEL-K")
{
    GsdDocument d;
    for (const std::string& id : in) d.InputParams.push_back(MakeFunctionID(id[0], id[1]));
    for (const std::string& id : out) d.OutputParams.push_back(MakeFunctionID(id[0], id[1]));
    d.ConnectedControllers = C;
    d.NumberOfDemandData = D;
    d.Description = std::move(description);
    return d;
}

// The bytes "0xHH" of the written line that starts with `key`, continuations joined.
std::vector<unsigned char> WrittenBytes(const std::string& content, const std::string& key)
{
    // The pattern is a backslash followed by CR LF, the mark of a continued line; with it removed,
    // the whole value stands on one line.
    std::string joined = std::regex_replace(content, std::regex("\\\\\r\n"), "");
    // The line end is part of the search, so the key matches only at the start of a line; the 1
    // steps past it.
    const std::size_t start = joined.find("\n" + key) + 1;
    std::string line = joined.substr(start, joined.find("\r\n", start) - start);
    // The Module line carries a quoted name before its bytes. Starting at the last quote keeps a
    // "0x41" inside the name from being read as a byte.
    if (key == "Module=") line = line.substr(line.rfind('"'));
    std::vector<unsigned char> bytes;
    const std::regex hex("0x([0-9A-F]{2})");
    for (std::sregex_iterator it(line.begin(), line.end(), hex), end; it != end; ++it)
        bytes.push_back(static_cast<unsigned char>(std::stoi((*it)[1], nullptr, 16)));
    return bytes;
}

TEST(ReportBytes, AreTheBytesTheWriterWrites)
{
    // Nine input functions at two controllers make 18 words and ten requests of 3 words make 30,
    // so both groups need more than one identifier byte. The ids 0x8A 0x01 and 0x00 0x01 show
    // whether a byte is sign-extended or taken for the end of a string.
    const std::vector<std::pair<const char*, GsdDocument>> cases = {
        {"empty", Doc({}, {}, 1, 0)},
        {"both directions and requests", Doc({"M1", "S1", "A1"}, {"S2", "B1"}, 2, 1)},
        {"16 and 17 words",
         Doc({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"}, {"B1"}, 2, 10)},
        {"high bytes and zero", Doc({"\x8A\x01"}, {std::string("\x00\x01", 2)}, 31, 3)},
    };
    for (const auto& [name, document] : cases) {
        SCOPED_TRACE(name);
        const std::string content = GSDContent(document);
        EXPECT_EQ(ModuleIdentifierBytes(document), WrittenBytes(content, "Module="));
        EXPECT_EQ(UserPrmDataBytes(document), WrittenBytes(content, "User_Prm_Data="));
    }
}

// at() throws when the section does not exist, which fails the test instead of reading past the
// end.
const ReportSection& Section(const Report& report, std::size_t index)
{
    return report.Sections.at(index);
}

// Sections and blocks are addressed by position: 0 is the file, 1 the device, 3 the lengths, 4 and
// 5 the input and output functions, 6 the module bytes, 7 the parameter bytes. A section put in
// between shifts the numbers here and in the tests below.
TEST(Report, ExplainsEveryByteOfTheDocument)
{
    GsdDocument document =
        Doc({"M1", "S1", "Q9"}, {"S2", std::string("\x00\x01", 2)}, 2, 1, "Line 1");
    // The id 0x00 0x01 is an empty string when read as text, so its name is made with "CS"
    // instead.
    for (FunctionID_t* f :
         {&document.InputParams[0], &document.InputParams[1], &document.InputParams[2],
          &document.OutputParams[0], &document.OutputParams[1]})
        f->Name = std::string("Name of ") + (f->ID[0] ? f->ID : "CS");
    // M1 and the id 0x00 0x01 are on both pages, S1 only on the second and Q9 on none. M1 is shown
    // with the first page alone, so "every page" belongs to the id 0x00 0x01 and not to being
    // listed everywhere.
    const DequeFunctionID first = {MakeFunctionID('M', '1'), MakeFunctionID(0, 1)};
    const DequeFunctionID second = {MakeFunctionID('M', '1'), MakeFunctionID('S', '1'),
                                    MakeFunctionID('S', '2'), MakeFunctionID(0, 1)};
    // The pages point at the two deques, which must live until the report is built.
    const std::vector<ReportPage> pages = {{"Page A", &first}, {"Page B", &second}};
    ReportFileFacts file;
    file.Saved = true;
    file.Name = "st1.gsd";
    const Report report = BuildReport(document, file, pages, Language{});

    EXPECT_EQ(report.Title, "Configuration report: Line 1");
    EXPECT_EQ(report.Language, "en");
    ASSERT_EQ(report.Sections.size(), 8u);
    EXPECT_EQ(Section(report, 0).Blocks.at(0).Rows.at(0),
              (std::vector<std::string>{"Name", "st1.gsd"}));
    const auto& device = Section(report, 1).Blocks.at(0).Rows;
    EXPECT_EQ(device.at(0).at(1), "TOVANE INSTRUMENT INC.");
    EXPECT_EQ(device.at(1).at(1), "Line 1");
    EXPECT_EQ(device.at(2).at(1), "0x05AA");
    EXPECT_EQ(Section(report, 1).Blocks.size(), 1u) << "a portable description warns of nothing";

    // 2 × 2 × 3 + 6 × 1 + 2 = 20 in, 2 × 2 × 2 + 6 + 1 = 15 out.
    const auto& lengths = Section(report, 3).Blocks.at(0).Rows;
    // The cells are the bytes, the same in bits (20 × 8 = 160) and the sum: 2 bytes × 2
    // controllers × 3 functions, 6 bytes for the one request, 2 fixed bytes.
    EXPECT_EQ(lengths.at(0), (std::vector<std::string>{"Input length (Max_Input_Len)", "20", "160",
                                                       "2 × 2 × 3 + 6 × 1 + 2"}));
    EXPECT_EQ(lengths.at(1).at(1), "15");
    // Input and output together: 20 + 15.
    EXPECT_EQ(lengths.at(2).at(1), "35");
    EXPECT_EQ(lengths.at(3).at(1), "5");
    EXPECT_EQ(Section(report, 3).Blocks.size(), 1u);

    const auto& inputs = Section(report, 4).Blocks.at(0).Rows;
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs.at(0),
              (std::vector<std::string>{"1", "M1", "0x4D 0x31", "Name of M1", "Page A"}));
    EXPECT_EQ(inputs.at(1).at(4), "Page B") << "the first page that lists it";
    EXPECT_EQ(inputs.at(2).at(4), "") << "a function no page lists";
    const auto& outputs = Section(report, 5).Blocks.at(0).Rows;
    // An id without printable characters is spelled by its byte values.
    EXPECT_EQ(outputs.at(1),
              (std::vector<std::string>{"2", "x0x1", "0x00 0x01", "Name of CS", "every page"}));

    const auto& module = Section(report, 6).Blocks.at(0).Rows;
    ASSERT_EQ(module.size(), 5u);
    EXPECT_EQ(module.at(0), (std::vector<std::string>{"1", "0x10", "1 byte of input: fixed"}));
    // One byte in each direction. With the input byte of 0x10 it makes up the fixed 2 bytes in and
    // 1 byte out of the lengths.
    EXPECT_EQ(module.at(1).at(1), "0x30");
    // The low digit holds the length less one: 5 stands for 6 words.
    EXPECT_EQ(module.at(2), (std::vector<std::string>{"3", "0x55",
                                                      "6 words of input: the input functions (2 "
                                                      "controllers × 3 functions)"}));
    // Four words of output: 2 controllers × 2 functions.
    EXPECT_EQ(module.at(3).at(1), "0x63");
    EXPECT_EQ(module.at(4).at(2),
              "3 words of input and of output: the dynamic data requests (1 × "
              "3 words)");

    const auto& prm = Section(report, 7).Blocks.at(1).Rows;
    // Four leading bytes and two for each of the five functions: 4 + 2 × 5 = 14. Rows are numbered
    // from 0, so the functions begin at row 4 and the second output function ends at row 13.
    ASSERT_EQ(prm.size(), 14u);
    EXPECT_EQ(prm.at(3), (std::vector<std::string>{
                             "3", "0x02", "number of connected controllers, low byte: 2"}));
    EXPECT_EQ(prm.at(4),
              (std::vector<std::string>{
                  "4", "0x4D", "input function 1 (M1 Name of M1): first identifier byte"}));
    EXPECT_EQ(prm.at(13),
              (std::vector<std::string>{
                  "13", "0x01", "output function 2 (x0x1 Name of CS): second identifier byte"}));
    EXPECT_EQ(Section(report, 7).Blocks.at(0).Rows.at(0).at(1), "14");
}

TEST(Report, LongGroupsAreCountedAcrossTheirBytes)
{
    // 17 input words: 0x5F (words 1 to 16) and 0x50 (word 17); 10 requests: 0x7F, 0x7D.
    GsdDocument document = Doc({}, {}, 17, 10);
    document.InputParams.push_back(MakeFunctionID('A', '1'));
    const Report report = BuildReport(document, ReportFileFacts{}, {}, Language{});
    const auto& module = report.Sections.at(6).Blocks.at(0).Rows;
    // Two fixed bytes, two for the input words and two for the requests; without output functions
    // there is no byte for them.
    ASSERT_EQ(module.size(), 6u);
    EXPECT_EQ(module.at(2).at(2),
              "16 words of input: the input functions (17 controllers × 1 "
              "function), words 1 to 16 of 17");
    // The prefix reaches just past the colon to pin the singular "word"; the range is still
    // written as "17 to 17".
    EXPECT_EQ(module.at(3).at(2).substr(0, 18), "1 word of input: t");
    EXPECT_NE(module.at(3).at(2).find("words 17 to 17 of 17"), std::string::npos);
    // 10 × 3 = 30 words: the first byte takes 16, and the low digit D (13) stands for the
    // remaining 14.
    EXPECT_EQ(module.at(5).at(1), "0x7D");
    EXPECT_NE(module.at(5).at(2).find("words 17 to 30 of 30"), std::string::npos);
}

TEST(Report, MarksWhatNeedsAttention)
{
    // Never saved; a description other tools misread; past the input limit (2 × 31 × 3 > 160).
    const GsdDocument document = Doc({"A1", "A2", "A3"}, {}, 31, 0, "O'Brien");
    // Default file facts stand for a document that was never saved, and the first section then
    // opens with the warning itself instead of rows.
    const Report report = BuildReport(document, ReportFileFacts{}, {}, Language{});
    const ReportBlock& file = report.Sections.at(0).Blocks.at(0);
    EXPECT_TRUE(file.Warning);
    EXPECT_NE(file.Text.find("Not saved"), std::string::npos);
    ASSERT_EQ(report.Sections.at(1).Blocks.size(), 2u);
    EXPECT_TRUE(report.Sections.at(1).Blocks.at(1).Warning);
    // The wording of DescriptionPortabilityWarnings, made a sentence with a capital and a full
    // stop.
    EXPECT_EQ(report.Sections.at(1).Blocks.at(1).Text,
              "The description holds \"'\": some configuration tools drop the model name and the "
              "module name.");
    // The lengths are still listed; the warning follows them as a second block.
    ASSERT_EQ(report.Sections.at(3).Blocks.size(), 2u);
    EXPECT_TRUE(report.Sections.at(3).Blocks.at(1).Warning);

    // Saved, and changed since: the file's facts and a warning after them.
    ReportFileFacts changed;
    changed.Saved = true;
    changed.Name = "st1.gsd";
    EXPECT_EQ(BuildReport(document, changed, {}, Language{}).Sections.at(0).Blocks.size(), 1u);
    changed.ChangedSinceSaved = true;
    // Kept in a variable because blocks refers into it; a reference into a temporary report would
    // dangle.
    const Report changedReport = BuildReport(document, changed, {}, Language{});
    const auto& blocks = changedReport.Sections.at(0).Blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks.at(0).Rows.at(0).at(1), "st1.gsd");
    EXPECT_TRUE(blocks.at(1).Warning);
    // rfind from position 0 finds the text only at the very start.
    EXPECT_EQ(blocks.at(1).Text.rfind("Changed since it was saved", 0), 0u);
}

TEST(Report, JapaneseTextsAndADescriptionOfTheCodePage)
{
    const Language japanese{false, CodePage::FromName("CP932")};
    // "ライン" in CP932.
    const GsdDocument document = Doc({"M1"}, {}, 1, 0, "\x83\x89\x83\x43\x83\x93");
    // The description is given in CP932 bytes, two for each character, and has to come out as
    // UTF-8 in the title.
    const Report report = BuildReport(document, ReportFileFacts{}, {}, japanese);
    EXPECT_EQ(report.Language, "ja");
    EXPECT_EQ(report.Title, "構成レポート：ライン");
    EXPECT_EQ(report.Sections.at(6).Title, "Module 節：識別子バイト");
    EXPECT_EQ(report.Sections.at(6).Blocks.at(0).Rows.at(2).at(2),
              "入力 1 ワード：入力機能（1 台 × 1 機能）");
    EXPECT_EQ(report.Sections.at(7).Blocks.at(1).Rows.at(3).at(2),
              "接続コントローラ台数（下位バイト）：1 台");
    // The function has no name here, so the brackets hold the id alone.
    EXPECT_EQ(report.Sections.at(7).Blocks.at(1).Rows.at(4).at(2),
              "入力機能 1（M1）：識別子の第1バイト");
}

TEST(ReportRendering, HtmlAndMarkdownCarryEveryBlockEscaped)
{
    Report report;
    report.Title = "Configuration report: A<B>&\"C\"";
    report.Language = "en";
    ReportBlock facts;
    facts.BlockKind = ReportBlock::Kind::Facts;
    facts.Rows = {{"Key", "a|b"}};
    ReportBlock table;
    table.BlockKind = ReportBlock::Kind::Table;
    table.Header = {"Byte", "Meaning"};
    table.Rows = {{"0x10", "1 < 2"}};
    // Shorter than the row on purpose: a column without an entry is plain text, so only "0x10" is
    // marked as code.
    table.CodeColumns = {true};
    ReportBlock warning;
    warning.Text = "Not saved";
    warning.Warning = true;
    report.Sections = {{"File", {facts, table, warning}}};

    const std::string html = ReportHtml(report);
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // All four of <, >, & and the double quote are replaced; the '|' below needs nothing in HTML.
    EXPECT_NE(html.find("<h1>Configuration report: A&lt;B&gt;&amp;&quot;C&quot;</h1>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Key</th><td>a|b</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>Byte</th><th>Meaning</th></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td class=\"code\">0x10</td><td>1 &lt; 2</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<p class=\"warning\">Not saved</p>"), std::string::npos);

    // In Markdown it is the '|' that is escaped, as it would end a table cell, while <, > and &
    // stay as they are.
    EXPECT_EQ(ReportMarkdown(report),
              "# Configuration report: A<B>&\"C\"\n\n"
              "## File\n\n"
              "- **Key**: a\\|b\n\n"
              "| Byte | Meaning |\n| --- | --- |\n| `0x10` | 1 < 2 |\n\n"
              "**Warning:** Not saved\n\n");
    // The label of a warning follows the report's language at rendering; the block's own text is
    // not translated.
    report.Language = "ja";
    EXPECT_NE(ReportMarkdown(report).find("**注意：** Not saved"), std::string::npos);
}

TEST(ReportFile, FactsOfAFile)
{
    test::TempFolder folder;
    const std::string path = folder.Write("st1.gsd", "abc");
    const ReportFileFacts facts = FileFactsOf(path, "abc");
    EXPECT_TRUE(facts.Saved);
    EXPECT_EQ(facts.Name, "st1.gsd");
    EXPECT_EQ(facts.FullPath, path);
    EXPECT_EQ(facts.Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Only the shape is checked, because the value depends on the clock and the time zone.
    EXPECT_TRUE(std::regex_match(
        facts.ModificationTime, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}")))
        << facts.ModificationTime;

    // A file that is not there leaves the time empty.
    const ReportFileFacts missing = FileFactsOf(folder.File("gone.gsd"), "");
    EXPECT_EQ(missing.ModificationTime, "");
    // A byte that is not valid UTF-8 is spelled out in the name.
    EXPECT_EQ(FileFactsOf(folder.File("n\xFF.gsd"), "").Name, "n\\xFF.gsd");
}

TEST(Sha256, KnownDigestsAcrossTheBlockBoundaries)
{
    // Padding adds one byte and an 8-byte length to blocks of 64: 55 + 1 + 8 just fills one block,
    // 56 spills into a second, and 119 = 64 + 55 just fills two.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"a", "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The length names the failing case, since a text may be a million characters long.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Sha256Hex(text), digest) << text.size();
}

}  // namespace
}  // namespace quorvel
