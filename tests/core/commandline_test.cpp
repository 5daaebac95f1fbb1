#include "text/CommandLine.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(ParseCommandLine, FileNameAndLanguageSwitch)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* fileName;
        bool useEnglish;
    } const cases[] = {
        {"no parameters", {}, "", true},
        {"one file", {"a.gsd"}, "a.gsd", true},
        {"the last file wins", {"a.gsd", "b.gsd"}, "b.gsd", true},
        {"switch in small letters", {"/japanese"}, "", false},
        {"switch in capitals", {"/JAPANESE"}, "", false},
        {"switch in mixed case", {"/JaPaNeSe"}, "", false},
        {"more characters after the ninth", {"/japanese-text"}, "", false},
        {"the first five characters only", {"/japa"}, "", true},
        {"eight characters", {"/japanes"}, "", true},
        {"other switches ignored", {"/english", "/x", "/"}, "", true},
        {"switch before the file", {"/japanese", "a.gsd"}, "a.gsd", false},
        {"switch after the file", {"a.gsd", "/japanese"}, "a.gsd", false},
        {"switch between two files", {"a.gsd", "/Japanese", "b.gsd"}, "b.gsd", false},
        {"without the slash it is a file name", {"japanese"}, "japanese", true},
        {"a dash is no switch", {"-japanese"}, "-japanese", true},
        {"empty parameter ignored", {"a.gsd", ""}, "a.gsd", true},
        {"only an empty parameter", {""}, "", true},
        {"file name with blanks", {"My Files/a b.gsd"}, "My Files/a b.gsd", true},
        {"absolute path is a file name", {"/home/u/a.gsd"}, "/home/u/a.gsd", true},
        {"absolute path with the switch", {"/japanese", "/tmp/x/b.gsd"}, "/tmp/x/b.gsd", false},
        {"absolute path under a folder named japanese", {"/japanese/a.gsd"}, "/japanese/a.gsd", true},
        {"root folder file written with two slashes", {"//a.gsd"}, "//a.gsd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine result = ParseCommandLine(c.args);
        EXPECT_EQ(result.FileName, c.fileName);
        EXPECT_EQ(result.UseEnglish, c.useEnglish);
    }
}

}  // namespace
}  // namespace quorvel
