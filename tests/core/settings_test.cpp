// The settings of a run: the user's ini file over the program folder's, and a file that cannot
// be read.
#include "support/TempFolder.h"

#include "mru/Places.h"
#include "mru/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvel;
using quorvel::test::TempFolder;

TEST(RunSettings, TheUsersFileOverTheProgramFolders)
{
    struct Case {
        const char* Name;
        const char* User;      // null: no such file
        const char* Program;   // null: no such file
        const char* CodePage;  // expected, null for none
        const char* WebPage;
        const char* RecentFrom;  // "user", "program" or ""
    };
    // Single settings merge key by key, while the list of recent files comes whole from one file:
    // in the third case the user's one entry hides both of the program folder's. An entry with an
    // empty value, 1=, does not make a list.
    const Case cases[] = {
        {"only the program folder's", nullptr,
         "[Settings]\nCodePage=CP932\nWebPage=https://p/\n[MRUMenu]\n1=/p.gsd\n", "CP932",
         "https://p/", "program"},
        {"the user's setting wins, the other stands", "[Settings]\nCodePage=UTF-8\n",
         "[Settings]\nCodePage=CP932\nWebPage=https://p/\n", "UTF-8", "https://p/", ""},
        {"the user's recent files win whole", "[MRUMenu]\n1=/u.gsd\n",
         "[MRUMenu]\n1=/p.gsd\n2=/q.gsd\n", nullptr, nullptr, "user"},
        {"an empty list of the user's is none", "[MRUMenu]\n1=\n", "[MRUMenu]\n1=/p.gsd\n", nullptr,
         nullptr, "program"},
        {"neither file", nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, so that no ini file of the case before is still there. Both
        // paths are filled in even when a file is not written, which makes null a missing file and
        // not a missing path.
        TempFolder folder;
        const ProgramPlaces places{folder.File("user.ini"), {}, folder.File("program.ini"), {}};
        if (c.User) folder.Write("user.ini", c.User);
        if (c.Program) folder.Write("program.ini", c.Program);
        const RunSettings settings = RunSettings::Load(places);
        // A missing file is no error, so it must not be listed.
        EXPECT_TRUE(settings.Unreadable().empty());
        // Keeps a setting that is absent apart from one that is empty, and keeps null away from
        // the std::string constructor, which must not get it.
        const auto expect = [](const std::optional<std::string>& got, const char* want) {
            if (want) {
                EXPECT_EQ(got, std::optional<std::string>(want));
            } else {
                EXPECT_EQ(got, std::nullopt);
            }
        };
        expect(settings.Read("Settings", "CodePage"), c.CodePage);
        // The files spell these names Settings and WebPage, so this also checks that the lookup
        // ignores case.
        expect(settings.Read("settings", "webpage"), c.WebPage);
        const std::string from = c.RecentFrom;
        EXPECT_EQ(settings.RecentFilesPath(), from == "user"      ? places.IniPath
                                              : from == "program" ? places.DefaultsIniPath
                                                                  : "");
    }

    // A program folder that is the run's own has no defaults under it.
    TempFolder folder;
    folder.Write("Quorvel.ini", "[Settings]\nCodePage=CP932\n");
    // The temporary folder is writable, so the ini file in it is the run's own, and the setting
    // below can come only from that file.
    const ProgramPlaces own = PlacesFor(folder.Path() + "/");
    EXPECT_TRUE(own.DefaultsIniPath.empty());
    EXPECT_EQ(RunSettings::Load(own).Read("Settings", "CodePage"), "CP932");
}

// A file that exists but cannot be read counts as empty and is listed once, with the system's
// reason; the other file still counts.
TEST(RunSettings, AFileThatCannotBeReadIsListed)
{
    TempFolder folder;
    folder.Write("program.ini", "[Settings]\nCodePage=CP932\n");
    // A directory under the file's name exists but cannot be read as a file, and that holds for
    // root too, whom permission bits would not stop.
    std::filesystem::create_directory(folder.File("user.ini"));
    const ProgramPlaces places{folder.File("user.ini"), {}, folder.File("program.ini"), {}};
    const RunSettings settings = RunSettings::Load(places);
    ASSERT_EQ(settings.Unreadable().size(), 1u);
    EXPECT_EQ(settings.Unreadable()[0].Path, places.IniPath);
    EXPECT_EQ(settings.Unreadable()[0].Reason, "Is a directory");
    EXPECT_EQ(settings.Read("Settings", "CodePage"), "CP932");

    std::string problem;
    const Language english = SettleLanguage(true, "UTF-8", problem);
    const Language japanese = SettleLanguage(false, "UTF-8", problem);
    // Only the sentence around them follows the language; the path and the system's reason go in
    // as they are.
    EXPECT_EQ(UnreadableSettingsMessage("/a/Quorvel.ini", "Permission denied", english),
              "cannot read the settings file /a/Quorvel.ini: Permission denied");
    EXPECT_EQ(UnreadableSettingsMessage("/a/Quorvel.ini", "Permission denied", japanese),
              "設定ファイル /a/Quorvel.ini を読み込めません: Permission denied");
}

TEST(PlacesFor, DefaultsAndRecoveryFolders)
{
    struct Case {
        const char* Name;
        bool Writable;
        const char* State;
        const char* Home;
        const char* Defaults;
        const char* Recovery;
    };
    // The second case adds quorvel/recovery/ to /s; the third passes over rel, which is not
    // absolute, and falls back to .local/state in the home folder. With no absolute home either,
    // the last case expects both paths empty, although the program folder is read-only.
    const Case cases[] = {
        {"writable: no defaults", true, nullptr, "/home/u", "",
         "/home/u/.local/state/quorvel/recovery/"},
        {"read-only: the program folder's file as defaults", false, "/s", "/home/u",
         "/opt/q/Quorvel.ini", "/s/quorvel/recovery/"},
        {"relative state variable: the default", false, "rel", "/home/u", "/opt/q/Quorvel.ini",
         "/home/u/.local/state/quorvel/recovery/"},
        {"no usable home: no recovery folder", false, nullptr, "relative", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaceFacts facts{"/opt/q/", c.Writable, nullptr, nullptr, c.Home};
        facts.XdgStateHome = c.State;
        const ProgramPlaces places = PlacesFor(facts);
        EXPECT_EQ(places.DefaultsIniPath, c.Defaults);
        EXPECT_EQ(places.RecoveryFolder, c.Recovery);
    }
}
