// quorvel-gsd report: the configuration report of a file as HTML or Markdown.

#include "ToolRun.h"

#include "text/Sha256.h"

namespace clitest {
namespace {

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Without -o the report goes to standard output as HTML. The test looks for chosen pieces that
// show the derived values, so the layout around them may change freely.
TEST(Report, HtmlOnStandardOutputExplainsTheFile)
{
    // base.gsd: description "Test", C = 2, D = 1, input M1 S1 A1, output S2 B1.
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    const RunResult result = program.Run({"report", "base.gsd"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    const std::string& html = result.Out;
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    // Worked values for this file: input length 2*2*3 + 6*1 + 2 = 20; 2 controllers × 3 functions
    // = 6 words; 1 × 3 = 3 words of dynamic data. The hash is taken from the same BaseFile() text
    // that was written above. 0x31 is the character '1', the second one of B1.
    for (const std::string& part : std::vector<std::string>{
             std::string("<h1>Configuration report: Test</h1>"),
             "<tr><th>Name</th><td>base.gsd</td></tr>",
             "<tr><th>Full path</th><td>" + program.Work("base.gsd") + "</td></tr>",
             "<tr><th>SHA-256</th><td>" + quorvel::Sha256Hex(BaseFile()) + "</td></tr>",
             std::string("<tr><th>Connected controllers</th><td>2</td></tr>"),
             "<tr><td>Input length (Max_Input_Len)</td><td>20</td><td>160</td>",
             // The page of each function: the first page that lists it.
             "<tr><td>1</td><td class=\"code\">M1</td><td class=\"code\">0x4D 0x31</td>"
             "<td>Measured value</td><td>Alpha Unit</td></tr>",
             "<td>Beta alarm</td><td>Beta</td></tr>",
             "<td class=\"code\">0x55</td><td>6 words of input: the input functions (2 "
             "controllers × 3 functions)</td>",
             "<td class=\"code\">0x72</td><td>3 words of input and of output: the dynamic data "
             "requests (1 × 3 words)</td>",
             "<tr><td>13</td><td class=\"code\">0x31</td><td>output function 2 (B1 Beta alarm): "
             "second identifier byte</td></tr>",
         })
        EXPECT_TRUE(Holds(html, part)) << part;

    // The language of the run changes the lang attribute, the title and the explanations, while
    // the description "Test" is taken over as it is.
    const RunResult japanese = program.Run({"--japanese", "report", "base.gsd"});
    EXPECT_EQ(japanese.Status, 0);
    EXPECT_TRUE(Holds(japanese.Out, "<html lang=\"ja\">"));
    EXPECT_TRUE(Holds(japanese.Out, "<h1>構成レポート：Test</h1>"));
    EXPECT_TRUE(Holds(japanese.Out, "<td>入力 6 ワード：入力機能（2 台 × 3 機能）</td>"));
}

// The ending of the -o name selects the format; with -o nothing is printed on standard output.
TEST(Report, MarkdownAndHtmlFilesByTheirName)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());

    const RunResult markdown = program.Run({"report", "base.gsd", "-o", "out.md"});
    EXPECT_EQ(markdown.Status, 0);
    EXPECT_EQ(markdown.Out, "");
    const std::string md = ReadFile(program.Work("out.md"));
    EXPECT_EQ(md.rfind("# Configuration report: Test\n\n## File\n\n- **Name**: base.gsd\n", 0), 0u)
        << md;
    EXPECT_TRUE(Holds(md,
                      "| 3 | `0x55` | 6 words of input: the input functions (2 controllers × "
                      "3 functions) |\n"));

    // The option may stand before the input file, and the ending is recognised in capitals too.
    // The next check compares two separate runs byte for byte, so a report must not hold anything
    // that changes between runs, such as the time.
    EXPECT_EQ(program.Run({"report", "-o", "OUT.HTML", "base.gsd"}).Status, 0);
    EXPECT_EQ(ReadFile(program.Work("OUT.HTML")), program.Run({"report", "base.gsd"}).Out);

    // An unknown ending is a usage error with status 2, unlike the status 1 of a failed report,
    // and no file may be left behind.
    const RunResult text = program.Run({"report", "base.gsd", "-o", "out.txt"});
    EXPECT_EQ(text.Status, 2);
    EXPECT_TRUE(Holds(text.Err, "must end in .html or .md: out.txt")) << text.Err;
    EXPECT_FALSE(fs::exists(program.Work("out.txt")));
}

// A failed report gives status 1, where diff gives 2 for the same bad file.
TEST(Report, ARefusedFileGivesItsReasonAndNoReport)
{
    ProgramFolder program;
    std::string bad = BaseFile();
    bad.replace(bad.find("Max_Input_Len=20"), 16, "Max_Input_Len=161");
    WriteFile(program.Work("bad.gsd"), bad);
    WriteFile(program.Work("old.md"), "kept");

    // The target already exists. It must keep its content, so the input has to be accepted before
    // the output file is touched.
    const RunResult refused = program.Run({"report", "bad.gsd", "-o", "old.md"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "bad.gsd:52: Max_Input_Len exceeds 160.\n");
    EXPECT_EQ(ReadFile(program.Work("old.md")), "kept");

    const RunResult missing = program.Run({"report", "missing.gsd"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Out, "");
    EXPECT_EQ(missing.Err, "missing.gsd: Cannot Open File !! (No such file or directory)\n");

    WriteFile(program.Work("base.gsd"), BaseFile());
    // The folder no/such does not exist. The compared text ends at the bracket, which leaves the
    // system's reason open.
    const RunResult unwritable = program.Run({"report", "base.gsd", "-o", "no/such/out.md"});
    EXPECT_EQ(unwritable.Status, 1);
    EXPECT_TRUE(Holds(unwritable.Err, "no/such/out.md: cannot write the report ("))
        << unwritable.Err;
}

}  // namespace
}  // namespace clitest
