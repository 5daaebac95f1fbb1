// quorvel-gsd's command line: the usage text and the one-line usage errors.

#include "ToolRun.h"

namespace clitest {
namespace {

// Each row of the table is one run of the tool, and the whole of both streams is compared. Status
// 2 marks a wrong command line, as against the 1 that a file which cannot be opened gives, so a
// row that got as far as its file would fail here.
TEST(Usage, ErrorsAreOneLineAndExitTwo)
{
    struct Case {
        const char* Name;
        // The words after the program's name, handed to Run unchanged; the empty list of the first
        // row is a call with no words at all.
        std::vector<std::string> Args;
        // The message without its common tail, which the loop appends before comparing.
        const char* Err;
    };
    // Holds the only newline of the expected text, so equality also proves that nothing follows
    // the first line. For {"frob"} the full text is "quorvel-gsd: unknown command: frob (see
    // quorvel-gsd --help)\n".
    const std::string see = " (see quorvel-gsd --help)\n";
    // The number rows sit just outside each range: 0 and 32 for 1 to 31, -1 and 11 for 0 to 10.
    // The -1 row also shows that the word after an option is taken as its value even when it
    // begins with a dash.
    const Case cases[] = {
        {"nothing", {}, "quorvel-gsd: no command given"},
        {"unknown command", {"frob"}, "quorvel-gsd: unknown command: frob"},
        {"control bytes of an argument escaped",
         {"fr\x1B[2Job"},
         "quorvel-gsd: unknown command: fr\\x1B[2Job"},
        {"unknown option", {"check", "--quick", "a.gsd"}, "quorvel-gsd: unknown option: --quick"},
        {"unknown option of one letter", {"check", "--x"}, "quorvel-gsd: unknown option: --x"},
        {"value on a flag",
         {"show", "--json=yes", "a.gsd"},
         "quorvel-gsd: unknown option: --json=yes"},
        {"check without file", {"check"}, "quorvel-gsd: check needs at least one FILE"},
        {"show two files", {"show", "a.gsd", "b.gsd"}, "quorvel-gsd: show needs exactly one FILE"},
        {"write without file",
         {"write", "--controllers", "2"},
         "quorvel-gsd: write needs exactly one FILE"},
        {"list with file", {"list", "a.gsd"}, "quorvel-gsd: list takes no FILE"},
        {"missing value",
         {"write", "a.gsd", "--input"},
         "quorvel-gsd: option --input needs a value"},
        {"missing folder", {"list", "--fnl-dir"}, "quorvel-gsd: option --fnl-dir needs a value"},
        {"option of another command",
         {"check", "a.gsd", "--json"},
         "quorvel-gsd: option --json does not apply to check"},
        {"strict on show",
         {"show", "a.gsd", "--strict"},
         "quorvel-gsd: option --strict does not apply to show"},
        {"--json belongs to show and diff only",
         {"report", "a.gsd", "--json"},
         "quorvel-gsd: option --json does not apply to report"},
        {"portable on write",
         {"write", "a.gsd", "--portable"},
         "quorvel-gsd: option --portable does not apply to write"},
        {"text on show",
         {"show", "a.gsd", "--text"},
         "quorvel-gsd: option --text does not apply to show"},
        {"-o on diff",
         {"diff", "a.gsd", "b.gsd", "-o", "x.md"},
         "quorvel-gsd: option -o does not apply to diff"},
        {"-o without a value", {"report", "a.gsd", "-o"}, "quorvel-gsd: option -o needs a value"},
        {"diff one file", {"diff", "a.gsd"}, "quorvel-gsd: diff needs exactly two FILEs"},
        {"diff three files",
         {"diff", "a.gsd", "b.gsd", "c.gsd"},
         "quorvel-gsd: diff needs exactly two FILEs"},
        {"report two files",
         {"report", "a.gsd", "b.gsd"},
         "quorvel-gsd: report needs exactly one FILE"},
        {"write option on show",
         {"show", "a.gsd", "--input", "M1"},
         "quorvel-gsd: option --input does not apply to show"},
        // A value that is no number and one out of range are the same usage error.
        {"not a number",
         {"write", "a.gsd", "--controllers", "two"},
         "quorvel-gsd: option --controllers needs a number from 1 to 31: two"},
        {"controllers above",
         {"write", "a.gsd", "--controllers", "32"},
         "quorvel-gsd: option --controllers needs a number from 1 to 31: 32"},
        {"controllers below",
         {"write", "a.gsd", "--controllers", "0"},
         "quorvel-gsd: option --controllers needs a number from 1 to 31: 0"},
        {"number with rest",
         {"write", "a.gsd", "--dynamic-data", "1x"},
         "quorvel-gsd: option --dynamic-data needs a number from 0 to 10: 1x"},
        {"requests above",
         {"write", "a.gsd", "--dynamic-data", "11"},
         "quorvel-gsd: option --dynamic-data needs a number from 0 to 10: 11"},
        {"requests below",
         {"write", "a.gsd", "--dynamic-data", "-1"},
         "quorvel-gsd: option --dynamic-data needs a number from 0 to 10: -1"},
        {"identifier of three",
         {"write", "a.gsd", "--input", "M12"},
         "quorvel-gsd: an ID is two identifier characters or 0x and four hexadecimal digits: M12"},
        {"hex too short",
         {"write", "a.gsd", "--output", "0x001"},
         "quorvel-gsd: an ID is two identifier characters or 0x and four hexadecimal digits: "
         "0x001"},
        {"hex not hex",
         {"write", "a.gsd", "--output", "0x00G1"},
         "quorvel-gsd: an ID is two identifier characters or 0x and four hexadecimal digits: "
         "0x00G1"},
    };
    // One folder serves all rows, so a file left behind by any of them is still there for the
    // check after the loop.
    ProgramFolder program;
    for (const Case& c : cases) {
        const RunResult result = program.Run(c.Args);
        EXPECT_EQ(result.Status, 2) << c.Name;
        EXPECT_EQ(result.Out, "") << c.Name;
        EXPECT_EQ(result.Err, c.Err + see) << c.Name;
    }
    // Several write rows name a.gsd and are wrong only in an option's value. The file must be
    // absent after them too, so the values have to be checked before anything is written.
    EXPECT_FALSE(fs::exists(program.Work("a.gsd")));

    // The option stands after the unknown command, yet the error is in Japanese: the language must
    // be settled before the first error is reported.
    const RunResult japanese = program.Run({"frob", "--japanese"});
    EXPECT_EQ(japanese.Status, 2);
    // The Japanese tail has its own wording and full-width brackets, so the line is spelled out
    // instead of using the English tail.
    EXPECT_EQ(japanese.Err, "quorvel-gsd: 不明なコマンドです：frob（quorvel-gsd --help を参照）\n");
    const RunResult range = program.Run({"--japanese", "write", "a.gsd", "--controllers", "32"});
    EXPECT_EQ(range.Status, 2);
    EXPECT_EQ(range.Err,
              "quorvel-gsd: オプション --controllers には 1 から 31 の数値を指定して"
              "ください：32（quorvel-gsd --help を参照）\n");
}

// A request for help or the version wins over what would otherwise be a usage error: "check
// --help" and "check --version" name no FILE and still exit 0.
TEST(Usage, HelpAndTheEndOfOptions)
{
    ProgramFolder program;
    // The first element names its type because the loop deduces the list's element type from it;
    // bare braces alone would not compile.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"check", "--help"}, {"-h"}}) {
        const RunResult help = program.Run(args);
        EXPECT_EQ(help.Status, 0);
        EXPECT_EQ(help.Err, "");
        // rfind with position 0 can match only at the start, so the result 0 means that the help
        // begins with this line.
        EXPECT_EQ(
            help.Out.rfind("Usage: quorvel-gsd [--japanese] [--fnl-dir DIR] COMMAND ...\n", 0), 0u);
        for (const char* command :
             {"  check [--strict] [--portable] FILE...", "  show FILE [--json]", "  write FILE",
              "  list", "  diff [--json] [--text] A B", "  report FILE [-o OUT.html|OUT.md]"})
            EXPECT_NE(help.Out.find(command), std::string::npos) << command;
    }
    const RunResult japanese = program.Run({"--help", "--japanese"});
    EXPECT_EQ(japanese.Out.rfind("使い方: quorvel-gsd", 0), 0u);

    // --version answers wherever it stands, on one line, the same in both languages.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"check", "--version"},
                                                 {"--version", "frob"},
                                                 {"--japanese", "--version"}}) {
        // With "--version frob" the unknown command is not reported.
        const RunResult version = program.Run(args);
        EXPECT_EQ(version.Status, 0);
        EXPECT_EQ(version.Err, "");
        // Compared in full, so this text has to change together with the tool's version.
        EXPECT_EQ(version.Out, "quorvel-gsd 1.0.3\n");
    }

    // After "--" a word that looks like an option is a file name.
    const RunResult afterEnd = program.Run({"check", "--", "--japanese"});
    // Status 1, not 2: the command line is accepted and the failure is that of opening a file.
    EXPECT_EQ(afterEnd.Status, 1);
    // The message is in English, which shows that the word did not switch the language as well. It
    // is on standard output, where check reports on its files; show gives the same reason on
    // standard error.
    EXPECT_EQ(afterEnd.Out, "--japanese: Cannot Open File !! (No such file or directory)\n");
}

}  // namespace
}  // namespace clitest
