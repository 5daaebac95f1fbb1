/*
 * Checks how a list of command-line parameters becomes a file name, a language, an action and a
 * named problem, and which texts the program prints for them. The first test runs a table of
 * parameter lists through ParseCommandLine and compares four fields of each result. The second
 * checks the usage and version texts and hands parse results straight to CommandLineErrorText, so
 * that parser and message are tested together. No state passes between the tests or between the
 * rows of the table.
 */
#include "text/CommandLine.h"
#include "text/Version.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using Action = CommandLine::Action;

// Deciding the action does not stop the reading: in {"a.gsd", "--help", "/japanese"} the switch
// after --help still makes UseEnglish false. Where several parameters could decide the action, the
// first one counts, so {"--version", "--help"} gives Version.
TEST(ParseCommandLine, FileNameSwitchesAndActions)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* fileName;
        // The slash form matches its nine characters in any case and may run on, as in
        // /japanese-text, but /japanese/a.gsd with its second slash is a path and leaves this
        // true. The long form must match exactly.
        bool useEnglish;
        // Rows that stop after useEnglish rely on these two defaults: a normal run and no problem.
        Action action = Action::Run;
        const char* problem = "";
    } const cases[] = {
        {"no parameters", {}, "", true},
        {"one file", {"a.gsd"}, "a.gsd", true},
        {"the last file wins", {"a.gsd", "b.gsd"}, "b.gsd", true},
        {"switch in small letters", {"/japanese"}, "", false},
        {"switch in capitals", {"/JAPANESE"}, "", false},
        {"switch in mixed case", {"/JaPaNeSe"}, "", false},
        {"more characters after the ninth", {"/japanese-text"}, "", false},
        {"the long form", {"--japanese"}, "", false},
        {"the long form with a file", {"a.gsd", "--japanese"}, "a.gsd", false},
        {"switch before the file", {"/japanese", "a.gsd"}, "a.gsd", false},
        {"switch after the file", {"a.gsd", "/japanese"}, "a.gsd", false},
        {"switch between two files", {"a.gsd", "/Japanese", "b.gsd"}, "b.gsd", false},
        // A "/" parameter that is not the switch is a path on this platform.
        {"the first five characters are a file name", {"/japa"}, "/japa", true},
        {"eight characters are a file name", {"/japanes"}, "/japanes", true},
        {"a file in the root folder", {"/a.gsd"}, "/a.gsd", true},
        {"another slash word is a file name", {"/english"}, "/english", true},
        {"the root folder itself", {"/"}, "/", true},
        {"absolute path is a file name", {"/home/u/a.gsd"}, "/home/u/a.gsd", true},
        {"absolute path with the switch", {"/japanese", "/tmp/x/b.gsd"}, "/tmp/x/b.gsd", false},
        {"absolute path under a folder named japanese",
         {"/japanese/a.gsd"},
         "/japanese/a.gsd",
         true},
        {"root folder file written with two slashes", {"//a.gsd"}, "//a.gsd", true},
        {"without the slash it is a file name", {"japanese"}, "japanese", true},
        {"a single dash is a file name", {"-japanese"}, "-japanese", true},
        {"a dash alone is a file name", {"-"}, "-", true},
        {"empty parameter ignored", {"a.gsd", ""}, "a.gsd", true},
        {"only an empty parameter", {""}, "", true},
        {"file name with blanks", {"My Files/a b.gsd"}, "My Files/a b.gsd", true},
        // "--" ends the switches.
        {"after -- a switch is a file name", {"--", "/japanese"}, "/japanese", true},
        {"after -- an option is a file name", {"--", "--help"}, "--help", true},
        {"-- after the file keeps it", {"a.gsd", "--"}, "a.gsd", true},
        // Help and version end the run; the first of them decides.
        {"help", {"--help"}, "", true, Action::Help},
        {"help beside a file and the switch",
         {"a.gsd", "--help", "/japanese"},
         "a.gsd",
         false,
         Action::Help},
        {"version", {"--version"}, "", true, Action::Version},
        {"help before version", {"--help", "--version"}, "", true, Action::Help},
        {"version before help", {"--version", "--help"}, "", true, Action::Version},
        {"help after an unknown option", {"--bogus", "--help"}, "", true, Action::Error, "--bogus"},
        // Unknown long options are refused by name; the language still counts for the message.
        {"unknown option", {"--bogus"}, "", true, Action::Error, "--bogus"},
        {"the first unknown option is named",
         {"--x", "--japanese", "--y"},
         "",
         false,
         Action::Error,
         "--x"},
        {"an option with a value is unknown too",
         {"--help=x"},
         "",
         true,
         Action::Error,
         "--help=x"},
        {"switches are exact", {"--Japanese"}, "", true, Action::Error, "--Japanese"},
    };
    for (const Case& c : cases) {
        // The trace adds the row's name to a failure; the EXPECT checks let the remaining rows run
        // after one.
        SCOPED_TRACE(c.name);
        const CommandLine result = ParseCommandLine(c.args);
        EXPECT_EQ(result.FileName, c.fileName);
        EXPECT_EQ(result.UseEnglish, c.useEnglish);
        EXPECT_EQ(result.Do, c.action);
        EXPECT_EQ(result.Problem, c.problem);
    }
}

TEST(CommandLineTexts, UsageVersionAndErrorInBothLanguages)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        const std::string usage = UsageText(english);
        // A search with rfind from position 0 can match only at the very start, so 0 means that
        // the text begins with this prefix, and npos that it does not.
        EXPECT_EQ(usage.rfind(english ? "Usage: quorvel " : "使い方: quorvel ", 0), 0u);
        // These words must appear unchanged in both languages.
        for (const char* option : {"--japanese", "/japanese", "--help", "--version", "CP932"})
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        EXPECT_EQ(usage.back(), '\n');
    }
    // One line, the command and the version, whatever the language; the About dialog's line
    // "Version 1.03" is the same version.
    EXPECT_EQ(VersionText("quorvel"), "quorvel 1.0.3\n");
    EXPECT_EQ(VersionText("quorvel-gsd"), "quorvel-gsd 1.0.3\n");
    EXPECT_EQ(VersionLine(), "Version 1.03");

    EXPECT_EQ(CommandLineErrorText(ParseCommandLine({"--bogus"})),
              "quorvel: unknown option: --bogus (see quorvel --help)\n");
    // The message takes its language from the parse result alone: the switch stands after the
    // refused option and still turns the text Japanese.
    EXPECT_EQ(CommandLineErrorText(ParseCommandLine({"--bogus", "/japanese"})),
              "quorvel: 不明なオプションです：--bogus（quorvel --help を参照）\n");
}

}  // namespace
}  // namespace quorvel
