// Where the ini file and the function list files live: the program folder when it can be
// written, the user's XDG folders beside it when it cannot.

#include "mru/Places.h"
#include "catalogue/FunctionList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>

namespace quorvel {
namespace {

using test::TempFolder;

// The facts are passed in by hand, so no row depends on the environment or the rights of the
// process that runs the tests.
TEST(PlacesFor, ProgramFolderOrTheUsersFolders)
{
    struct Case {
        const char* Name;
        bool Writable;
        // Null stands for a variable that is not set. An empty or a relative value counts the
        // same: "" and "rel/data" both lead to the folders under home.
        const char* ConfigHome;
        const char* DataHome;
        const char* Home;
        std::string Ini;
        // Order counts: the program folder comes first, and as FindFunctionListFiles lets the
        // later folder win, a user's list hides the program's list of the same name.
        std::vector<std::string> Lists;
    };
    const std::string program = "/opt/q/lib/quorvel/";
    // A trailing '/' in a variable is not doubled: "/c/" and "/d" give "/c/quorvel/Quorvel.ini"
    // and "/d/quorvel/".
    const Case cases[] = {
        {"writable: everything in the program folder",
         true,
         "/c",
         "/d",
         "/home/u",
         program + "Quorvel.ini",
         {program}},
        {"read-only, no XDG variables: the defaults under home",
         false,
         nullptr,
         nullptr,
         "/home/u",
         "/home/u/.config/quorvel/Quorvel.ini",
         {program, "/home/u/.local/share/quorvel/"}},
        {"read-only, XDG variables",
         false,
         "/c/",
         "/d",
         "/home/u",
         "/c/quorvel/Quorvel.ini",
         {program, "/d/quorvel/"}},
        {"empty and relative variables stand for the defaults",
         false,
         "",
         "rel/data",
         "/home/u/",
         "/home/u/.config/quorvel/Quorvel.ini",
         {program, "/home/u/.local/share/quorvel/"}},
        {"no usable home: the program folder",
         false,
         nullptr,
         "",
         "relative",
         program + "Quorvel.ini",
         {program}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ProgramPlaces places =
            PlacesFor(PlaceFacts{program, c.Writable, c.ConfigHome, c.DataHome, c.Home});
        EXPECT_EQ(places.IniPath, c.Ini);
        EXPECT_EQ(places.FunctionListFolders, c.Lists);
    }
    // The program folder is given a trailing '/' when it has none.
    EXPECT_EQ(PlacesFor(PlaceFacts{"/p", true}).IniPath, "/p/Quorvel.ini");
}

// This overload finds out the facts itself. A fresh temporary folder can be written, so the result
// holds whatever the XDG variables are set to.
TEST(PlacesFor, ThisProcessUsesTheWritableFolderItIsGiven)
{
    TempFolder folder;
    const ProgramPlaces places = PlacesFor(folder.Path() + "/");
    EXPECT_EQ(places.IniPath, folder.File("Quorvel.ini"));
    EXPECT_EQ(places.FunctionListFolders, std::vector<std::string>{folder.Path() + "/"});
}

// A package's folder below /usr is never written, even by a process that could (root).
TEST(PlacesFor, AProgramFolderBelowUsrIsNeverWritten)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned; afterwards
    // saved only tells whether the variable was set.
    const std::string before = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/config", 1);
    // EXPECT rather than ASSERT: an early return would leave the changed variable to later tests
    // in this process.
    EXPECT_EQ(PlacesFor("/usr/").IniPath, "/config/quorvel/Quorvel.ini");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(ProgramFolder, IsTheExecutablesFolder)
{
    const std::string folder = ProgramFolder();
    // back() and front() need a non-empty string, so the test stops here otherwise.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "core_places_test"));
    EXPECT_EQ(ProgramIniPath(), folder + "Quorvel.ini");
}

TEST(MakeIniFolder, MakesTheMissingFoldersOwnerOnly)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(MakeIniFolder(folder.File("a/b/Quorvel.ini"), error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("a/b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakeIniFolder(folder.File("a/b/Quorvel.ini"), error))
        << "existing folders are fine";
    // A plain file in the middle of the path: no folder can be made below it.
    folder.Write("file", "");
    EXPECT_FALSE(MakeIniFolder(folder.File("file/x/Quorvel.ini"), error));
    EXPECT_EQ(error, "Not a directory");
}

// Names sort by byte, so 'B' and 'C' come before 'a'. Both folders hold a.fnl and the user's is
// kept; a folder that does not exist adds nothing.
TEST(FindFunctionListFiles, SeveralFoldersSortedByNameTheLaterFolderWinning)
{
    TempFolder program;
    TempFolder user;
    program.Write("B.fnl", "");
    program.Write("a.fnl", "");
    user.Write("a.fnl", "");
    user.Write("C.fnl", "");
    EXPECT_EQ(
        FindFunctionListFiles(
            std::vector<std::string>{program.Path(), user.Path() + "/", user.File("missing")}),
        (std::vector<std::string>{program.File("B.fnl"), user.File("C.fnl"), user.File("a.fnl")}));
}

}  // namespace
}  // namespace quorvel
