// quorvel-gsd diff: two files compared by their documents, and git's diff driver over show.

#include "MiniJson.h"
#include "ToolRun.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string_view>

namespace clitest {
namespace {

// base.gsd: description "Test", C = 2, D = 1, input M1 S1 A1, output S2 B1. The changed one
// moves M1 to the end, adds X1 (no page lists it, so it is given by its bytes) and drops B1.
const std::vector<std::string> WriteChanged = {
    "write",          "changed.gsd", "--description", "Test2",  "--controllers", "2",
    "--dynamic-data", "1",           "--input",       "S1",     "--input",       "A1",
    "--input",        "M1",          "--input",       "0x5831", "--output",      "S2"};

// Runs diff in both directions over one pair, then over a pair that differs in settings alone, and
// compares whole outputs, so an extra section or a changed order fails too. Status 1 means the
// documents differ.
TEST(Diff, OneLinePerDifferenceGroupedBySectionInBothLanguages)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    // WriteChanged leaves changed.gsd in the work folder; the comparisons below need it, so a
    // failed write ends the test here.
    ASSERT_EQ(program.Run(WriteChanged).Status, 0);

    const RunResult english = program.Run({"diff", "base.gsd", "changed.gsd"});
    EXPECT_EQ(english.Status, 1);
    EXPECT_EQ(english.Err, "");
    // S1 and A1 slide from 2 and 3 to 1 and 2 when M1 goes last, yet just M1 is told as moved. A
    // "~" line gives both positions, "+" the one in the second file, "-" the one in the first.
    // There is no section for the data bytes, because 20 + 15 and 24 + 11 both make 35.
    EXPECT_EQ(english.Out,
              "--- base.gsd\n"
              "+++ changed.gsd\n"
              "@@ Description @@\n"
              "-Test\n"
              "+Test2\n"
              "@@ The Data to be read from a Controller Statically @@\n"
              "~1 -> 3  M1  Measured value\n"
              "+4  X1  Unknown Function Number...\n"
              "@@ The Data to be written into a Controller Statically @@\n"
              "-2  B1  Beta alarm\n"
              "@@ Number of Input Bytes @@\n"
              "-20\n"
              "+24\n"  // 2*2*4 + 6*1 + 2
              "@@ Number of Output Bytes @@\n"
              "-15\n"
              "+11\n");  // 2*2*1 + 6*1 + 1; the data length stays 35

    // With the operands swapped each sign turns round: 3 -> 1 for M1, X1 removed, B1 added.
    // Headings and the text for the unknown function are translated, while the names of known
    // functions stay as they are.
    const RunResult japanese = program.Run({"--japanese", "diff", "changed.gsd", "base.gsd"});
    EXPECT_EQ(japanese.Status, 1);
    EXPECT_EQ(japanese.Out,
              "--- changed.gsd\n"
              "+++ base.gsd\n"
              "@@ 説明 @@\n"
              "-Test2\n"
              "+Test\n"
              "@@ コントローラから静的に読み出すデータ @@\n"
              "~3 -> 1  M1  Measured value\n"
              "-4  X1  不明な機能番号\n"
              "@@ コントローラに静的に書き込むデータ @@\n"
              "+2  B1  Beta alarm\n"
              "@@ 読み出しに使用するバイト数 @@\n"
              "-24\n"
              "+20\n"
              "@@ 書き込みに使用するバイト数 @@\n"
              "-11\n"
              "+15\n");

    // Settings alone, and the data length when both directions grow.
    ASSERT_EQ(program
                  .Run({"write", "three.gsd", "--description", "Test", "--controllers", "3",
                        "--dynamic-data", "1", "--input", "M1", "--input", "S1", "--input", "A1",
                        "--output", "S2", "--output", "B1"})
                  .Status,
              0);
    // The function lists are equal here, so neither gets a section. With C = 3 the input is 3*2*3
    // + 6*1 + 2 = 26 and the output 3*2*2 + 6*1 + 1 = 19. Their sum goes from 35 to 45, so this
    // time the data bytes are listed.
    const RunResult settings = program.Run({"diff", "base.gsd", "three.gsd"});
    EXPECT_EQ(settings.Status, 1);
    EXPECT_EQ(settings.Out,
              "--- base.gsd\n+++ three.gsd\n"
              "@@ Connected Controllers @@\n-2\n+3\n"
              "@@ Number of Input Bytes @@\n-20\n+26\n"
              "@@ Number of Output Bytes @@\n-15\n+19\n"
              "@@ Number of Data Bytes @@\n-35\n+45\n");
}

// Pins what "same" means for diff: equal documents give status 0 and no output, however their text
// is laid out. A difference in the text is told on request, with --text, and still leaves the
// status at 0.
TEST(Diff, LineEndsAndContinuationBreaksAreTheSameDocument)
{
    ProgramFolder program;
    const std::string base = BaseFile();
    WriteFile(program.Work("base.gsd"), base);
    WriteFile(program.Work("copy.gsd"), base);
    // LF only, the user parameter data on one line, a comment: other text, the same document.
    std::string other = std::regex_replace(base, std::regex("\r\n"), "\n");
    // Must follow the CRLF replacement: the pattern wants a backslash directly before the line
    // feed, and a carriage return between them would stop it from matching. The comma that opens
    // the next line is kept, so the joined list still has its separator.
    other = std::regex_replace(other, std::regex("\\\\\n,"), ",");
    other = "; kept in version control\n" + other;
    ASSERT_NE(other, base);
    WriteFile(program.Work("other.gsd"), other);

    // copy.gsd has the same bytes and other.gsd another text. Without --text the two cases look
    // alike to the caller.
    for (const char* file : {"copy.gsd", "other.gsd"}) {
        const RunResult quiet = program.Run({"diff", "base.gsd", file});
        EXPECT_EQ(quiet.Status, 0) << file;
        EXPECT_EQ(quiet.Out, "") << file;
        EXPECT_EQ(quiet.Err, "") << file;
    }
    // What git's textconv compares: show prints the same text for the same document.
    EXPECT_EQ(program.Run({"show", "other.gsd"}).Out, program.Run({"show", "base.gsd"}).Out);

    const RunResult same = program.Run({"diff", "--text", "base.gsd", "copy.gsd"});
    EXPECT_EQ(same.Status, 0);
    EXPECT_EQ(same.Out, "") << "the same bytes: nothing to say";
    // The message goes to standard output and the status stays 0, so a script that goes by the
    // status gets the same answer with --text as without it.
    const RunResult text = program.Run({"diff", "--text", "base.gsd", "other.gsd"});
    EXPECT_EQ(text.Status, 0);
    EXPECT_EQ(text.Out,
              "base.gsd and other.gsd differ in their text only: they hold the same "
              "document\n");
    const RunResult japanese =
        program.Run({"--japanese", "diff", "--text", "base.gsd", "other.gsd"});
    EXPECT_EQ(japanese.Out, "base.gsd と other.gsd はテキストだけが異なり、内容は同じです\n");
}

// Checks the --json form on the pair from the first test, so the numbers must agree with the text
// output there: M1 from 1 to 3, X1 added, B1 removed, input bytes 24.
TEST(Diff, JsonGivesTheSameAsAnObject)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    ASSERT_EQ(program.Run(WriteChanged).Status, 0);
    const RunResult result = program.Run({"diff", "--json", "base.gsd", "changed.gsd"});
    EXPECT_EQ(result.Status, 1);
    const std::optional<Json> json = ParseJson(result.Out);
    ASSERT_TRUE(json) << result.Out;
    // Comparing vectors pins the order of the keys as well as their names. The full set is there
    // although some values did not change.
    EXPECT_EQ(json->Keys(),
              (std::vector<std::string>{"before", "after", "same", "same_text", "description",
                                        "connected_controllers", "dynamic_data", "input", "output",
                                        "input_bytes", "output_bytes", "data_bytes"}));
    EXPECT_EQ((*json)["before"].Text, "base.gsd");
    EXPECT_FALSE((*json)["same"].Boolean);
    EXPECT_EQ((*json)["description"]["after"].Text, "Test2");
    // A value that is equal in both files is null instead of a before and after pair; C is 2 in
    // both.
    EXPECT_EQ((*json)["connected_controllers"].Type, Json::Kind::Null);
    const Json& input = (*json)["input"];
    // Two items, M1 and X1: as in the text form, the shift of S1 and A1 is no change of its own.
    // This is an ASSERT because the lines below index into the items.
    ASSERT_EQ(input.Items.size(), 2u);
    EXPECT_EQ(input.Items[0]["change"].Text, "moved");
    EXPECT_EQ(input.Items[0]["before"].Number, 1);
    EXPECT_EQ(input.Items[0]["after"].Number, 3);
    EXPECT_EQ(input.Items[0]["id"].Text, "M1");
    EXPECT_EQ(input.Items[0]["name"].Text, "Measured value");
    EXPECT_EQ(input.Items[1]["change"].Text, "added");
    // An added function has no position in the first file, so its "before" is null, not 0.
    EXPECT_EQ(input.Items[1]["before"].Type, Json::Kind::Null);
    // X1 was given as 0x5831, and its first byte 0x58 is 'X'. The bytes identify a function that
    // has no known name.
    EXPECT_EQ(input.Items[1]["id_bytes"].Items.at(0).Number, 'X');
    EXPECT_EQ((*json)["output"].Items.at(0)["change"].Text, "removed");
    EXPECT_EQ((*json)["input_bytes"]["after"].Number, 24);
    // Null although both parts changed, since the sum is 35 before and after.
    EXPECT_EQ((*json)["data_bytes"].Type, Json::Kind::Null);

    // Unlike the text form, --json prints an object for equal files too, with an empty array for a
    // list without changes.
    const RunResult same = program.Run({"diff", "--json", "base.gsd", "base.gsd"});
    EXPECT_EQ(same.Status, 0);
    const std::optional<Json> sameJson = ParseJson(same.Out);
    ASSERT_TRUE(sameJson);
    EXPECT_TRUE((*sameJson)["same"].Boolean);
    EXPECT_TRUE((*sameJson)["same_text"].Boolean);
    EXPECT_TRUE((*sameJson)["input"].Items.empty());
}

// Status 2 keeps trouble apart from the answers 0 (same) and 1 (different). The cases are a
// refused file, a file that cannot be opened and an output that cannot be written.
TEST(Diff, TroubleIsStatusTwoWithTheReason)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    std::string bad = BaseFile();
    // The 16 replaced characters are exactly "Max_Input_Len=20", and 161 is one above the limit.
    // If BaseFile ever lost that text, find would give npos and replace would throw.
    bad.replace(bad.find("Max_Input_Len=20"), 16, "Max_Input_Len=161");
    WriteFile(program.Work("bad.gsd"), bad);

    // The first file is good and the second is not: standard output must stay empty, with no
    // half-printed comparison.
    const RunResult refused = program.Run({"diff", "base.gsd", "bad.gsd"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err, "bad.gsd:52: Max_Input_Len exceeds 160.\n");
    const RunResult missing = program.Run({"diff", "missing.gsd", "base.gsd"});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Err, "missing.gsd: Cannot Open File !! (No such file or directory)\n");
    const RunResult japanese = program.Run({"--japanese", "diff", "base.gsd", "missing.gsd"});
    EXPECT_EQ(japanese.Status, 2);
    // Just the file name in front and the full-width bracket are compared; the wording of the
    // reason is left open.
    EXPECT_EQ(japanese.Err.rfind("missing.gsd: ", 0), 0u) << japanese.Err;
    EXPECT_NE(japanese.Err.find("（"), std::string::npos) << japanese.Err;

    // An answer that does not reach its reader is trouble, whether it was "the same" or
    // "different": never 0 or 1. The same document without --json prints nothing, so nothing
    // is lost.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    RunOptions full;
    // Writes to /dev/full fail with "no space left on device", which stands in for a reader that
    // never gets the answer.
    full.StandardOutput = "/dev/full";
    std::string other = BaseFile();
    other.replace(other.find("\"Test\""), 6, "\"Other\"");
    WriteFile(program.Work("other.gsd"), other);
    struct Case {
        std::vector<std::string> Args;
        int Status;
    };
    const Case cases[] = {
        {{"diff", "base.gsd", "other.gsd"}, 2},
        {{"diff", "--json", "base.gsd", "other.gsd"}, 2},
        {{"diff", "--json", "base.gsd", "base.gsd"}, 2},
        {{"diff", "base.gsd", "base.gsd"}, 0},
    };
    for (const Case& c : cases) {
        const RunResult lost = program.Run(c.Args, full);
        const std::string name = c.Args[1] + " " + c.Args.back();
        EXPECT_EQ(lost.Status, c.Status) << name;
        // The row that expects 0 has nothing to print, so it must not complain about the output
        // either.
        EXPECT_EQ(lost.Err, c.Status == 0 ? "" : "quorvel-gsd: cannot write to standard output\n")
            << name;
    }
    // The counterpart to the rows above: with a working output the same pair gives 1, so the 2
    // came from the failed write.
    EXPECT_EQ(program.Run({"diff", "base.gsd", "other.gsd"}).Status, 1);
}

// git with the diff driver and the difftool set up as the manual page tells.
TEST(Diff, GitShowsTheDocumentsThroughTheTextconvAndTheDifftool)
{
    std::string git;
    const char* path = std::getenv("PATH");
    // Walks PATH until the first folder with an executable git. With "/a:/b" the first pass takes
    // "/a" and removes three characters, colon included; the second takes "/b", where std::min
    // stops the removal at the end of the string. An empty entry is skipped, but its colon is
    // still removed, so the loop always moves on.
    for (std::string_view rest = path != nullptr ? path : ""; git.empty() && !rest.empty();) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
        if (!folder.empty() && access((std::string(folder) + "/git").c_str(), X_OK) == 0)
            git = std::string(folder) + "/git";
    }
    if (git.empty()) GTEST_SKIP() << "git is not installed";
    ProgramFolder program;
    const std::string tool = (program.Folder() / "quorvel-gsd").string();
    const std::string repo = program.Work("repo");
    fs::create_directory(repo);
    RunOptions inRepo;
    inRepo.WorkingFolder = repo;
    const auto runGit = [&](std::vector<std::string> args) {
        // The -c options must stand before the subcommand, so they go in at the front. They hold
        // for one git run and leave the user's configuration alone. git fills in $LOCAL and
        // $REMOTE when it starts the difftool.
        args.insert(args.begin(),
                    {"-c", "user.name=Test", "-c", "user.email=test@example.org", "-c",
                     "core.autocrlf=false", "-c", "diff.gsd.textconv=" + tool + " show", "-c",
                     "difftool.gsd.cmd=" + tool + " diff \"$LOCAL\" \"$REMOTE\""});
        return clitest::Run(git, args, inRepo);
    };
    ASSERT_EQ(runGit({"init", "-q"}).Status, 0);
    // Ties *.gsd to the driver named gsd; without this line git would not use diff.gsd.textconv
    // for the file.
    WriteFile(repo + "/.gitattributes", "*.gsd diff=gsd\n");
    WriteFile(repo + "/st1.gsd", BaseFile());
    ASSERT_EQ(runGit({"add", "."}).Status, 0);
    ASSERT_EQ(runGit({"commit", "-q", "-m", "first"}).Status, 0);
    inRepo.WorkingFolder = repo;
    // Saves the committed document again without B1 and does not stage it, so git diff finds the
    // change between index and working tree. The output shrinks from 15 to 2*2*1 + 6*1 + 1 = 11
    // bytes.
    ASSERT_EQ(clitest::Run(tool,
                           {"write", "st1.gsd", "--description", "Test", "--controllers", "2",
                            "--dynamic-data", "1", "--input", "M1", "--input", "S1", "--input",
                            "A1", "--output", "S2"},
                           inRepo)
                  .Status,
              0);

    const RunResult diff = runGit({"diff", "--no-color"});
    // git diff gives 0 even when it finds differences, unless --exit-code is asked for.
    EXPECT_EQ(diff.Status, 0) << diff.Err;
    // The leading "-" is git's own; the rest is a line as show prints it.
    EXPECT_NE(diff.Out.find("-  B1  Beta alarm\n"), std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find("-Number of Output Bytes: 15\n+Number of Output Bytes: 11\n"),
              std::string::npos)
        << diff.Out;
    // The keyword stands in the raw file, so finding it would mean that git compared the file text
    // and not the output of show.
    EXPECT_EQ(diff.Out.find("User_Prm_Data"), std::string::npos) << "the text, not the document";

    // Here git hands both versions to quorvel-gsd diff, so the section format of the first test is
    // expected. The status is not checked.
    const RunResult difftool = runGit({"difftool", "--no-prompt", "--tool=gsd"});
    EXPECT_NE(difftool.Out.find("@@ The Data to be written into a Controller Statically @@\n"
                                "-2  B1  Beta alarm\n"),
              std::string::npos)
        << difftool.Out << difftool.Err;
}

}  // namespace
}  // namespace clitest
