/*
 * Checks that ini text can be read, changed in one place and written back with all other lines
 * intact. Parse or Load fills an IniFile, Read looks values up in it, Write changes or adds one
 * key, and Text or Save gives the result back. StoreIniValue makes such a change directly on a
 * file named by its path. One sample text feeds the lookup, round trip and file tests, so editing
 * it affects all three. The last test covers the conversion of a window's place to and from a
 * single value.
 */
#include "mru/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvel {
namespace {

using test::ReadFileText;
using test::TempFolder;

// The odd lines are deliberate: a key before any section, blanks around names and values, a value
// holding a second equals sign, a key with nothing after it, a line that is no key at all, and key
// 1 given twice.
constexpr const char* kSample =
    "; kept comment\n"
    "top=before any section\n"
    "[Settings]\n"
    "CodePage = CP932\n"
    "\n"
    "[MRUMenu]\n"
    "  1 =  /home/u/a.gsd\n"
    "2=/home/u/b=c.gsd\n"
    ";3=commented out\n"
    "3 =\n"
    "strange line without equals\n"
    "1=second line of key 1\n"
    "\n"
    "[Other]\n"
    "x=1\n";

// An absent key and an empty one are different results: "3 =" reads as an empty string, while key
// 4 reads as nullopt. Only the first equals sign splits a line, so key 2 gives "/home/u/b=c.gsd".
TEST(IniFileRead, NamesIgnoreCaseAndBlanks)
{
    const IniFile ini = IniFile::Parse(kSample);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } const cases[] = {
        {"Settings", "CodePage", "CP932"},
        {"SETTINGS", "codepage", "CP932"},
        {"MRUMenu", "1", "/home/u/a.gsd"},  // the first line of the key wins
        {"mrumenu", "2", "/home/u/b=c.gsd"},
        {"MRUMenu", "3", ""},
        {"MRUMenu", "4", std::nullopt},
        {"MRUMenu", ";3", std::nullopt},
        {"Other", "x", "1"},
        {"Other", "1", std::nullopt},
        {"", "top", "before any section"},
        {"Missing", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.Read(c.section, c.key), c.value);
    }
    // The fallback stands in for an absent key only; a key present with an empty value keeps that
    // value.
    EXPECT_EQ(ini.Read("MRUMenu", "9", "fallback"), "fallback");
    EXPECT_EQ(ini.Read("MRUMenu", "3", "fallback"), "");
}

TEST(IniFileRead, TextRoundTripsUnchanged)
{
    EXPECT_EQ(IniFile::Parse(kSample).Text(), kSample);
    const std::string crlf = "[A]\r\nk=v\r\n\r\n; c\r\n";
    EXPECT_EQ(IniFile::Parse(crlf).Text(), crlf);
    EXPECT_EQ(IniFile::Parse("[A]\nk=v").Text(), "[A]\nk=v\n");  // a last line gets its line end
    EXPECT_EQ(IniFile::Parse("").Text(), "");
    // A byte order mark does not hide the first section.
    const IniFile bom = IniFile::Parse("\xEF\xBB\xBF[MRUMenu]\n1=a\n");
    EXPECT_EQ(bom.Read("MRUMenu", "1"), "a");
    EXPECT_EQ(bom.Text(), "\xEF\xBB\xBF[MRUMenu]\n1=a\n");
}

// Each case compares the whole text, so a change to any neighbouring line fails too. A replaced
// line is rebuilt without its blanks (" 1 = old" becomes "1=new"), and a new key goes before the
// blank line that separates its section from the next.
TEST(IniFileWrite, ReplacesAppendsAndCreates)
{
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } const cases[] = {
        {"replaces the first line of the key", "[M]\n 1 = old\nx=y\n1=other\n", "m", "1", "new",
         "[M]\n1=new\nx=y\n1=other\n"},
        {"appends after the last line of the section", "[M]\n1=a\n\n[N]\nz=1\n", "M", "2", "b",
         "[M]\n1=a\n2=b\n\n[N]\nz=1\n"},
        {"appends to an empty section", "[M]\n[N]\n", "M", "1", "a", "[M]\n1=a\n[N]\n"},
        {"appends at the end of the last section", "[N]\nz=1\n[M]\n1=a", "M", "2", "b",
         "[N]\nz=1\n[M]\n1=a\n2=b\n"},
        {"creates the section at the end", "; c\n[N]\nz=1\n", "MRUMenu", "1", "a",
         "; c\n[N]\nz=1\n[MRUMenu]\n1=a\n"},
        {"creates the first section of an empty file", "", "MRUMenu", "1", "a", "[MRUMenu]\n1=a\n"},
        {"a commented key is not replaced", "[M]\n;1=a\n", "M", "1", "b", "[M]\n;1=a\n1=b\n"},
        {"keeps CR LF line ends", "[M]\r\n1=a\r\n", "M", "1", "b", "[M]\r\n1=b\r\n"},
        {"value kept exactly", "[M]\n", "M", "1", "C:\\R&D\\a b.gsd", "[M]\n1=C:\\R&D\\a b.gsd\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::Parse(c.before);
        ini.Write(c.section, c.key, c.value);
        EXPECT_EQ(ini.Text(), c.after);
        // With key 1 given twice, this holds only because Write changes the same line that Read
        // picks, the first.
        EXPECT_EQ(ini.Read(c.section, c.key), c.value);
    }
}

TEST(IniFileFiles, LoadAndSave)
{
    TempFolder folder;
    std::string error;
    IniFile ini = IniFile::Parse("[Stale]\nk=v\n");
    // An absent file loads successfully as an empty one, and the stale section must not survive
    // the load.
    ASSERT_TRUE(ini.Load(folder.File("absent.ini"), error));
    EXPECT_EQ(ini.Text(), "");

    const std::string path = folder.Write("Quorvel.ini", kSample);
    ASSERT_TRUE(ini.Load(path, error));
    ini.Write("MRUMenu", "4", "/home/u/d.gsd");
    ASSERT_TRUE(ini.Save(path, error)) << error;
    IniFile again;
    ASSERT_TRUE(again.Load(path, error));
    EXPECT_EQ(again.Read("MRUMenu", "4"), "/home/u/d.gsd");
    EXPECT_EQ(again.Read("Settings", "CodePage"), "CP932");
    // Sixteen characters cover the 15 of the first line with its line end, plus the "t" of "top",
    // so both the comment and the start of the next line are checked.
    EXPECT_EQ(ReadFileText(path).substr(0, 16), "; kept comment\nt");

    std::filesystem::create_directory(folder.File("folder.ini"));
    EXPECT_FALSE(ini.Load(folder.File("folder.ini"), error));
    EXPECT_EQ(error, "Is a directory");
    // Save does not create the folder that should hold the file. Both expected messages are the
    // system's own wording for these errors.
    EXPECT_FALSE(ini.Save(folder.File("missing/Quorvel.ini"), error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(IniFileFiles, StoreIniValueChangesOneKeyAndKeepsTheRest)
{
    TempFolder folder;
    std::string error;
    const std::string path = folder.Write("Quorvel.ini", kSample);
    // The lower case section name must find the existing [Settings], and the blanks inside the
    // path must come back.
    ASSERT_TRUE(StoreIniValue(path, "settings", LastFolderKey, "/home/u/My GSD files", error))
        << error;
    IniFile ini;
    ASSERT_TRUE(ini.Load(path, error));
    EXPECT_EQ(ini.Read("Settings", "LastFolder"), "/home/u/My GSD files");
    EXPECT_EQ(ini.Read("Settings", "CodePage"), "CP932");
    EXPECT_EQ(ini.Read("MRUMenu", "1"), "/home/u/a.gsd");
    EXPECT_EQ(ReadFileText(path).substr(0, 16), "; kept comment\nt");

    // An absent file is made; values that an ini line cannot give back leave the file alone.
    ASSERT_TRUE(StoreIniValue(folder.File("new.ini"), "Settings", "LastFolder", "/tmp", error));
    EXPECT_EQ(ReadFileText(folder.File("new.ini")), "[Settings]\nLastFolder=/tmp\n");
    const std::string before = ReadFileText(path);
    // A line break would cut the value in two, so "/a\nb" would read back as "/a". A leading blank
    // would be dropped on reading, turning " /lead" into "/lead".
    for (const char* bad : {"/a\nb", "/a\rb", " /lead", "\t/tab"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(StoreIniValue(path, "Settings", "LastFolder", bad, error));
        EXPECT_EQ(ReadFileText(path), before);
    }
    EXPECT_FALSE(
        StoreIniValue(folder.File("missing/Quorvel.ini"), "Settings", "LastFolder", "/x", error));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The window's place goes into one key and comes back as it was; anything else reads as no
// place, so that a damaged value costs only the remembered place.
TEST(IniWindowPlace, RoundTripsAndRefusesAnythingElse)
{
    // Left may be negative, as on a screen to the left of the main one.
    for (const WindowPlace& place :
         {WindowPlace{0, 0, 612, 457}, WindowPlace{-1680, 25, 900, 700}}) {
        const std::optional<WindowPlace> back = ParseWindowPlace(WindowPlaceValue(place));
        // Stops the test here, since the lines below use the optional's content.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Left, place.Left);
        EXPECT_EQ(back->Top, place.Top);
        EXPECT_EQ(back->Width, place.Width);
        EXPECT_EQ(back->Height, place.Height);
    }
    EXPECT_EQ(WindowPlaceValue({10, -20, 30, 40}), "10,-20,30,40");
    // Refused are a wrong count of numbers, an empty or non-numeric part, blanks at either end, a
    // width or height that is not above zero, and a number too large for 32 bits. Negative numbers
    // are refused for the size but not for the position.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,3,x", "1,,3,4", " 1,2,3,4", "1,2,0,4",
                            "1,2,3,-4", "1,2,3,4 ", "99999999999,2,3,4"}) {
        EXPECT_FALSE(ParseWindowPlace(bad).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace quorvel
