// The warnings of check and write about description characters other tools misread, and
// check --portable.

#include "ToolRun.h"

namespace clitest {
namespace {

// These tails start after the "file:line: " prefix, so that a test can put its own file name and
// line in front. Each ends with its line feed, and two of them joined form the whole expected
// error output.
const std::string Apostrophe =
    "warning: the description holds \"'\": some configuration tools drop the model name and the "
    "module name\n";
const std::string Semicolon =
    "warning: the description holds \";\": some configuration tools take it for the start of a "
    "comment and cut the name there\n";

// A doubtful character in the description is no error for write: the file is saved with the text
// unchanged, the status is 0 and the warning goes to standard error.
TEST(Portable, WriteWarnsAndWritesAllTheSame)
{
    ProgramFolder program;
    const RunResult result = program.Run({"write", "st1.gsd", "--description", "O'Brien;A"});
    EXPECT_EQ(result.Status, 0);
    // One warning for each kind of misreading, both with the line of the model name.
    EXPECT_EQ(result.Err, "st1.gsd:4: " + Apostrophe + "st1.gsd:4: " + Semicolon);
    const std::string written = ReadFile(program.Work("st1.gsd"));
    // Line 4 is the model name.
    std::size_t start = 0;
    for (int line = 1; line < 4; ++line) start = written.find('\n', start) + 1;
    EXPECT_EQ(written.substr(start, written.find('\r', start) - start),
              "Model_Name = \"O'Brien;A\"");

    // For standard output the warning names the file "-" and still counts the lines of the written
    // document.
    const RunResult toOutput = program.Run({"write", "-", "--description", "a@b"});
    EXPECT_EQ(toOutput.Status, 0);
    EXPECT_EQ(toOutput.Err,
              "-:4: warning: the description holds \"@\": some configuration tools "
              "drop the model name and the module name\n");

    // The punctuation that must pass without a warning. A new rule that catches one of these
    // characters shows up here as error output.
    const RunResult portable =
        program.Run({"write", "st2.gsd", "--description", "L1 (A/B)<x>[y]{z}!$%&?^|=#,:.-+*"});
    EXPECT_EQ(portable.Status, 0);
    EXPECT_EQ(portable.Err, "");

    const RunResult japanese =
        program.Run({"--japanese", "write", "st3.gsd", "--description", "a'"});
    EXPECT_EQ(japanese.Status, 0);
    EXPECT_EQ(japanese.Err,
              "st3.gsd:4: 警告：説明に \"'\" があります：一部の構成ツールはモデル名と"
              "モジュール名を読み飛ばします\n");
}

// The same description is judged twice: plain check lets it pass with warnings, and --portable
// turns it into a failure.
TEST(Portable, CheckWarnsAndPortableMakesItAFailure)
{
    ProgramFolder program;
    WriteFile(program.Work("good.gsd"), BaseFile());
    ASSERT_EQ(program.Run({"write", "odd.gsd", "--description", "O'Brien;A"}).Status, 0);
    // The model name further down: the warning names its line.
    WriteFile(program.Work("moved.gsd"), "; a comment\n\n" + ReadFile(program.Work("odd.gsd")));

    const RunResult check = program.Run({"check", "good.gsd", "odd.gsd", "moved.gsd"});
    EXPECT_EQ(check.Status, 0);
    EXPECT_EQ(check.Out, "good.gsd: OK\nodd.gsd: OK\nmoved.gsd: OK\n");
    EXPECT_EQ(check.Err, "odd.gsd:4: " + Apostrophe + "odd.gsd:4: " + Semicolon +
                             "moved.gsd:6: " + Apostrophe + "moved.gsd:6: " + Semicolon);

    // One failing file makes the status 1, but good.gsd is still reported as OK. The failure line
    // lists the characters once more, in one line.
    const RunResult portable = program.Run({"check", "--portable", "good.gsd", "odd.gsd"});
    EXPECT_EQ(portable.Status, 1);
    EXPECT_EQ(portable.Out,
              "good.gsd: OK\n"
              "odd.gsd:4: the description holds characters that some configuration tools "
              "misread: \"'\", \";\"\n");
    // --portable adds to the warnings and does not replace them: error output equals that of the
    // plain check, cut off before the first line about moved.gsd.
    EXPECT_EQ(portable.Err, check.Err.substr(0, check.Err.find("moved.gsd")));
    EXPECT_EQ(program.Run({"check", "--portable", "good.gsd"}).Status, 0);

    const RunResult japanese = program.Run({"--japanese", "check", "--portable", "odd.gsd"});
    EXPECT_EQ(japanese.Status, 1);
    EXPECT_EQ(japanese.Out,
              "odd.gsd:4: 説明に、一部の構成ツールが正しく読めない文字があります：\"'\"、\";\"\n");
}

// Which characters are doubtful depends on the bytes in the file, so the file's own encoding
// decides and not the language of the run.
TEST(Portable, TheFileIsJudgedInItsOwnCodePage)
{
    ProgramFolder program;
    // U+30BD in CP932 is 0x83 0x5C: a tool that reads bytes sees a backslash at the end.
    ASSERT_EQ(program.Run({"--japanese", "write", "sjis.gsd", "--description", "Aソ"}).Status, 0);
    ASSERT_NE(ReadFile(program.Work("sjis.gsd")).find("\"A\x83\x5C\""), std::string::npos);

    // The run is English and the file is CP932. Its one character has three effects, joined with
    // semicolons in a single warning; the last of them applies because the character ends the
    // description.
    const RunResult check = program.Run({"check", "sjis.gsd"});
    EXPECT_EQ(check.Status, 0);
    EXPECT_EQ(
        check.Err,
        "sjis.gsd:4: warning: the description holds \"ソ\": some configuration tools drop the "
        "model name and the module name; tools that read the file in another character "
        "encoding show other characters; at the end, some configuration tools read it as "
        "a line continuation and join the next line to the name\n");

    // A UTF-8 description in a CP932 run: the character that the run's code page cannot hold is
    // told by its bytes.
    ASSERT_EQ(program.Run({"write", "utf8.gsd", "--description", "Mü"}).Status, 0);
    const RunResult japanese = program.Run({"--japanese", "check", "utf8.gsd"});
    EXPECT_EQ(japanese.Status, 0);
    // 0xC3 0xBC is ü in UTF-8. Just the start of the message is compared, up to the bytes in their
    // escaped form.
    EXPECT_EQ(japanese.Err.rfind("utf8.gsd:4: 警告：説明に \"\\xC3\\xBC\" があります：", 0), 0u)
        << japanese.Err;
}

}  // namespace
}  // namespace clitest
