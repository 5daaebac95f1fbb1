/*
 * Feeds byte strings through LineReader and checks the logical lines it hands to a visitor, along
 * with their physical line numbers and the true or false that ForEach returns. Most tests go
 * through one helper that copies each line into a vector. Those that need numbers, an early stop
 * or the raw views build their own reader, because a reader keeps its position between ForEach
 * calls. Small inputs with exact results come first, then large generated ones, then GSD files
 * from a shared folder, where only the shape of the lines is checked.
 */
#include "catalogue/LineReader.h"
#include "tests/SharedData.h"

#include "text/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// In this code page a byte 0x5C can be the second half of a two-byte character, so a line that
// ends in 0x5C is not necessarily continued. The reader has to tell lead bytes from single ones to
// decide.
const CodePage kSjis = CodePage::FromName("CP932");
// In UTF-8 the byte 0x5C is a backslash wherever it stands, so the same content can split
// differently under the two pages.
const CodePage kUtf8 = CodePage::FromName("UTF-8");

using Lines = std::vector<std::string>;

// Every logical line of `content`, copied as it is handed out.
Lines Read(std::string_view content, const CodePage& page = kUtf8)
{
    Lines lines;
    LineReader reader(content, page);
    // The visitor accepts each line, so ForEach must return true, its sign that the content was
    // read to the end.
    EXPECT_TRUE(reader.ForEach([&](std::string_view line, std::size_t) {
        lines.emplace_back(line);
        return true;
    }));
    return lines;
}

// Each row gives raw content and the exact lines expected. For example "  a \", "\t b\" and "  c"
// give "a b  c": the first two pieces lose their leading blanks, while the last keeps its two.
// Expected strings such as "\x95\x5C" "b" are written in two literals because a hex escape would
// otherwise take the b as one more digit.
TEST(LineReader, LogicalLinesFromPhysicalOnes)
{
    struct Case {
        const char* name;
        std::string content;
        Lines expected;
        // A reference, so it must name an object that outlives the table, as the two constants
        // above do. Rows that leave it out are read as UTF-8.
        const CodePage& page = kUtf8;
    } const cases[] = {
        {"LF line ends", "a\nb\n", {"a", "b"}},
        {"CR LF line ends", "a\r\nb\r\n", {"a", "b"}},
        {"every CR before the line feed belongs to the line end", "a\r\r\nb\r\r\r\n", {"a", "b"}},
        {"a CR inside a line is kept", "a\rb\r\n", {"a\rb"}},
        {"last line without a line end", "a\nb", {"a", "b"}},
        {"last line ended by a lone CR", "a\r", {"a"}},
        {"last line ended by CRs", "a\nb\r\r", {"a", "b"}},
        {"empty content", "", {}},
        {"blank lines of blanks, tabs and CRs skipped", "\n \t\r\n\r\n  \na\n", {"a"}},
        {"a CR before the CR LF is blank", "a\n\r\r\nb\r\n", {"a", "b"}},
        {"CRs among blanks are blank", "a\n \r\t\r \nb\n", {"a", "b"}},
        {"a CR before a comment is blank", "\r; note\na\n", {"a"}},
        {"a CR inside a continuation's blank line", "a\\\n\r\r\nb\n", {"ab"}},
        {"leading and trailing blanks of a plain line kept", "  a b  \n", {"  a b  "}},
        {"comment lines skipped, indented ones too", "; x\n \t;y\na;b\n", {"a;b"}},
        {"pieces joined with nothing between", "a\\\nb\\\nc\n", {"abc"}},
        {"every piece but the last loses its leading blanks", "  a \\\n\t b\\\n  c\n", {"a b  c"}},
        {"comment and blank lines inside a continuation", "a\\\n; note\n\n  \t\n   b\n", {"a   b"}},
        {"continuation with CR LF line ends", "a\\\r\nb\r\nc\r\n", {"ab", "c"}},
        {"continuation with CR CR LF line ends", "a\\\r\r\n  b\\\r\r\nc\r\r\n", {"abc"}},
        {"sjis continuation with CR CR LF line ends",
         "\x95\x5C\\\r\r\nb\r\r\n",
         {"\x95\x5C"
          "b"},
         kSjis},
        {"backslash followed by blanks is an ordinary character",
         "a\\ \nb\\\t\n",
         {"a\\ ", "b\\\t"}},
        {"backslash inside a line is ordinary", "a\\b\n", {"a\\b"}},
        {"trailing backslash at the end of the file", "x\na\\\n", {"x", "a"}},
        {"trailing backslash without a line end", "a\\", {"a"}},
        {"continuation then only comments up to the end", "a \\\n; end\n", {"a "}},
        {"a lone backslash adds nothing", "\\\n\\\nb\n", {"b"}},
        {"a lone backslash at the end delivers nothing", "a\n\\\n", {"a"}},
        {"a comment line ending in a backslash continues nothing", "; x\\\nb\n", {"b"}},
        {"NUL bytes are ordinary", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        {"sjis trail 0x5C is no continuation", "\x95\x5C\nb\n", {"\x95\x5C", "b"}, kSjis},
        {"sjis backslash after trail 0x5C continues",
         "\x95\x5C\\\nb\n",
         {"\x95\x5C"
          "b"},
         kSjis},
        {"sjis half-width katakana then backslash continues",
         "\xB1\\\nb\n",
         {"\xB1"
          "b"},
         kSjis},
        {"sjis lowest lead 0x81 with trail 0x5C is no continuation",
         "\x81\x5C\nb\n",
         {"\x81\x5C", "b"},
         kSjis},
        {"sjis lead 0x9F with trail 0x5C is no continuation",
         "\x9F\x5C\nb\n",
         {"\x9F\x5C", "b"},
         kSjis},
        {"sjis lead 0xE0 with trail 0x5C is no continuation",
         "\xE0\x5C\nb\n",
         {"\xE0\x5C", "b"},
         kSjis},
        {"sjis half-width katakana 0xDF then backslash continues",
         "\xDF\\\nb\n",
         {"\xDF"
          "b"},
         kSjis},
        {"sjis 0xA0 then backslash continues",
         "\xA0\\\nb\n",
         {"\xA0"
          "b"},
         kSjis},
        {"the same bytes under UTF-8 end in a backslash",
         "\x95\x5C\nb\n",
         {"\x95"
          "b"},
         kUtf8},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the one check below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.content, c.page), c.expected);
    }
}

// Each logical line carries the number of the physical line it begins on: skipped lines count,
// a continuation is numbered by its first piece.
TEST(LineReader, LineNumbersOfLogicalLines)
{
    const std::string content =
        "; comment\r\n"            // 1
        "\r\n"                     // 2
        "a=1\r\n"                  // 3
        "Module=\"x\" 0x10\\\r\n"  // 4, continued
        "; inside\r\n"             // 5
        "  ,0x30\r\n"              // 6
        "b\n"                      // 7
        "last";                    // 8, no line end
    Lines lines;
    std::vector<std::size_t> numbers;
    LineReader reader(content, kUtf8);
    reader.ForEach([&](std::string_view line, std::size_t number) {
        lines.emplace_back(line);
        numbers.push_back(number);
        return true;
    });
    EXPECT_EQ(lines, (Lines{"a=1", "Module=\"x\" 0x10  ,0x30", "b", "last"}));
    // The joined line carries 4, where it begins, and the next one carries 7, so the lines used up
    // by the continuation are still counted.
    EXPECT_EQ(numbers, (std::vector<std::size_t>{3, 4, 7, 8}));
    EXPECT_EQ(Read(content), lines);
}

// A visit that says stop ends the reading there (a function list is refused at its first bad
// line); reading again goes on after that line, with the same numbers.
TEST(LineReader, StopsWhereTheVisitSaysAndGoesOnAfterIt)
{
    const std::string content = "a\n;\nbad\\\n joined\nc\nd\\\n";
    LineReader reader(content, kUtf8);
    Lines lines;
    std::vector<std::size_t> numbers;
    // Makes a visitor that records each line and stops after the one equal to `last`, which is
    // therefore recorded too. `last` is captured by value because the parameter is gone once the
    // inner lambda is returned.
    const auto upTo = [&](std::string_view last) {
        return [&, last](std::string_view line, std::size_t number) {
            lines.emplace_back(line);
            numbers.push_back(number);
            return line != last;
        };
    };
    EXPECT_FALSE(reader.ForEach(upTo("bad joined")));
    EXPECT_EQ(lines, (Lines{"a", "bad joined"}));
    EXPECT_FALSE(reader.ForEach(upTo("d")));  // the text pending at the end is a line too
    // Nothing is left to read, so this returns true without a visit; a further visit would add to
    // `lines` and fail the next check.
    EXPECT_TRUE(reader.ForEach(upTo("")));
    EXPECT_EQ(lines, (Lines{"a", "bad joined", "c", "d"}));
    EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 3, 5, 6}));
}

TEST(LineReader, LongLinesAndLongContinuationsInLinearTime)
{
    // A quadratic join or copy would run for hours at these sizes; the test time-out catches it.
    const std::string longLine(10 << 20, 'x');
    Lines lines = Read(longLine + "\r\nb");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), longLine.size());
    EXPECT_EQ(lines[1], "b");

    std::string pieces;
    constexpr std::size_t kPieces = 1 << 20;
    // Each piece gives two bytes to the join: its two leading blanks and its backslash are
    // dropped.
    for (std::size_t i = 0; i < kPieces; ++i) pieces += "  ab\\\n";
    lines = Read(pieces + "c\n", kSjis);
    ASSERT_EQ(lines.size(), 1u);
    // 1,048,576 pieces of "ab" and the closing "c" make 2,097,153 bytes.
    EXPECT_EQ(lines[0].size(), 2 * kPieces + 1);
    EXPECT_EQ(lines[0].substr(0, 4), "abab");

    std::string many;
    constexpr std::size_t kLines = 1 << 20;
    for (std::size_t i = 0; i < kLines; ++i) many += "\"M1\", \"Name\", 1, 0, 0\r\n";
    lines = Read(many, kSjis);
    ASSERT_EQ(lines.size(), kLines);
    EXPECT_EQ(lines.back(), "\"M1\", \"Name\", 1, 0, 0");
}

TEST(LineReader, ViewsStayValidAndMatchTheOwnedLines)
{
    // Lines across the reader's 64-byte steps, longer than a step, and enough joined lines to
    // fill several blocks of its arena, one of them longer than a block.
    std::string content;
    // Lengths run from 0 to 129, so line ends fall on either side of the 64-byte boundaries.
    // Length 0 gives a blank line, which is not delivered.
    for (int i = 0; i < 3000; ++i) {
        content += std::string(static_cast<std::size_t>(i % 130), 'a') + "\r\n";
        if (i % 3 == 0) content += "  ; comment\r\r\n\n";
        content += "\"M" + std::to_string(i) + "\", \\\r\r\n   \"continued " + std::to_string(i) +
                   "\", 1, 0, 0\n";
    }
    // The lone ";" is a comment inside the continuation and adds nothing, so "end" joins directly
    // to the y's, and the content ends without a line end.
    content +=
        "long=" + std::string(200000, 'x') + "\\\n" + std::string(100000, 'y') + "\\\n;\nend";
    // The content is plain ASCII, so both pages must give the same lines.
    for (const CodePage* page : {&kUtf8, &kSjis}) {
        Lines owned;
        std::vector<std::string_view> views;
        LineReader reader(content, *page);
        EXPECT_TRUE(reader.ForEach([&](std::string_view line, std::size_t) {
            owned.emplace_back(line);
            // The view is kept past its visit while the copy above fixes what it showed at that
            // moment. A joined line whose storage was reused or moved later would differ from its
            // copy.
            views.push_back(line);
            return true;
        }));
        // Compared only now that every line has been read: the joined ones live in the arena.
        ASSERT_EQ(views.size(), owned.size());
        for (std::size_t i = 0; i < views.size(); ++i) ASSERT_EQ(views[i], owned[i]) << i;
        EXPECT_EQ(owned.back(),
                  "long=" + std::string(200000, 'x') + std::string(100000, 'y') + "end");
        // A reader that has reached the end stays there: calling it again succeeds and visits
        // nothing.
        EXPECT_TRUE(reader.ForEach([](std::string_view, std::size_t) {
            ADD_FAILURE() << "a line after the last";
            return true;
        }));
    }
}

// Real GSD files of other makers: long continued module lines, CR LF, Latin-1 bytes.
TEST(LineReader, ForeignGsdFilesGiveCleanLogicalLines)
{
    const std::filesystem::path corpus = testdata::ForeignGsdFolder();
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << testdata::SharedDataMissing(corpus);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string content;
        int errorNumber = 0;
        ASSERT_TRUE(ReadFileContent(entry.path().string(), content, errorNumber));
        // The bytes need not be valid text in either page; the checks below concern only line
        // structure and must hold under both.
        for (const CodePage* page : {&kUtf8, &kSjis}) {
            const Lines lines = Read(content, *page);
            EXPECT_FALSE(lines.empty());
            for (const std::string& line : lines) {
                // Must come before line.back() below, which is undefined on an empty string.
                ASSERT_FALSE(line.empty());
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
                EXPECT_NE(line.back(), '\r') << line;
                const std::size_t first = line.find_first_not_of(" \t\r");
                // Ends the test before line[first] could be indexed with npos.
                ASSERT_NE(first, std::string::npos) << "blank line delivered";
                EXPECT_NE(line[first], ';') << line;
            }
        }
        ++files;
    }
    // Without this an empty folder would pass with nothing checked.
    EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace quorvel
