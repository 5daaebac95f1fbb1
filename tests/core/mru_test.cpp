/*
 * Exercises the recent files list, its menu captions and messages, and the lock beside its ini
 * file, using real files in temporary folders. The table tests put an ini text on disk, load or
 * merge it into an MRUList, add or remove a name, and then compare the list in memory, the file
 * byte for byte and the number of times the file was replaced. The lock tests, where they need a
 * second process, fork one and learn through pipes or exit codes how it fared. Order matters
 * throughout: a counter is made after the starting text is written, and a lock spans the read, the
 * merge and the write.
 */
#include "mru/MRUList.h"

#include "support/ReplacementCounter.h"
#include "support/TempFolder.h"
#include "text/FileLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvel {
namespace {

using test::ReadFileText;
using test::ReplacementCounter;
using test::TempFolder;
using Files = std::deque<std::string>;

// Fills a list of capacity 5 exactly, so a new name must push one out, while a name already here
// only changes the order.
constexpr const char* kFive =
    "[MRUMenu]\n1=/d/f1.gsd\n2=/d/f2.gsd\n3=/d/f3.gsd\n4=/d/f4.gsd\n5=/d/f5.gsd\n";
// Four entries more than a list of capacity 5 takes, to show that the list reads and writes its
// own keys only and keys 6 to 9 come through unchanged.
constexpr const char* kNine =
    "[MRUMenu]\n1=/d/f1.gsd\n2=/d/f2.gsd\n3=/d/f3.gsd\n4=/d/f4.gsd\n5=/d/f5.gsd\n"
    "6=/d/f6.gsd\n7=/d/f7.gsd\n8=/d/f8.gsd\n9=/d/f9.gsd\n";

// One run of the recent files as the menu does it: load at creation, then one addition.
TEST(MRUList, RecentFilesScenarios)
{
    // `loaded` is the list after LoadMRU, `after` the list once `add` went through AddMRU, and
    // `stored` the whole ini text then, so line ends, the byte order mark and foreign sections
    // count too. Stored names are taken in key order and each goes to the back: for the stored
    // duplicate a, b, a the second a moves the first one, which gives b, a.
    struct Case {
        const char* name;
        int maxCount;
        const char* before;  // ini content, nullptr for no file
        Files loaded;
        const char* add;
        Files after;
        const char* stored;
    } const cases[] = {
        {"first start without an ini file",
         5,
         nullptr,
         {},
         "/d/a.gsd",
         {"/d/a.gsd"},
         "[MRUMenu]\n1=/d/a.gsd\n"},
        {"a sixth file pushes out the oldest",
         5,
         kFive,
         {"/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd", "/d/f5.gsd"},
         "/d/f6.gsd",
         {"/d/f6.gsd", "/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd"},
         "[MRUMenu]\n1=/d/f6.gsd\n2=/d/f1.gsd\n3=/d/f2.gsd\n4=/d/f3.gsd\n5=/d/f4.gsd\n"},
        {"a file already at 3 moves to the top",
         5,
         kFive,
         {"/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd", "/d/f5.gsd"},
         "/d/f3.gsd",
         {"/d/f3.gsd", "/d/f1.gsd", "/d/f2.gsd", "/d/f4.gsd", "/d/f5.gsd"},
         "[MRUMenu]\n1=/d/f3.gsd\n2=/d/f1.gsd\n3=/d/f2.gsd\n4=/d/f4.gsd\n5=/d/f5.gsd\n"},
        {"names differing in case are two entries",
         5,
         "[MRUMenu]\n1=/d/A.gsd\n",
         {"/d/A.gsd"},
         "/d/a.gsd",
         {"/d/a.gsd", "/d/A.gsd"},
         "[MRUMenu]\n1=/d/a.gsd\n2=/d/A.gsd\n"},
        {"capacity 0 holds one entry, key 2 is never deleted",
         0,
         "[MRUMenu]\n1=/d/x.gsd\n2=/d/y.gsd\n",
         {"/d/x.gsd"},
         "/d/z.gsd",
         {"/d/z.gsd"},
         "[MRUMenu]\n1=/d/z.gsd\n2=/d/y.gsd\n"},
        {"capacity 10 holds nine",
         10,
         "[MRUMenu]\n1=/d/f1.gsd\n2=/d/f2.gsd\n3=/d/f3.gsd\n4=/d/f4.gsd\n"
         "5=/d/f5.gsd\n6=/d/f6.gsd\n7=/d/f7.gsd\n8=/d/f8.gsd\n9=/d/f9.gsd\n10=/d/f10.gsd\n",
         {"/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd", "/d/f5.gsd", "/d/f6.gsd", "/d/f7.gsd",
          "/d/f8.gsd", "/d/f9.gsd"},
         "/d/n.gsd",
         {"/d/n.gsd", "/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd", "/d/f5.gsd", "/d/f6.gsd",
          "/d/f7.gsd", "/d/f8.gsd"},
         "[MRUMenu]\n1=/d/n.gsd\n2=/d/f1.gsd\n3=/d/f2.gsd\n4=/d/f3.gsd\n5=/d/f4.gsd\n6=/d/"
         "f5.gsd\n7=/d/f6.gsd\n"
         "8=/d/f7.gsd\n9=/d/f8.gsd\n10=/d/f10.gsd\n"},
        {"keys 6 to 9 left alone with capacity 5",
         5,
         kNine,
         {"/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd", "/d/f5.gsd"},
         "/d/n.gsd",
         {"/d/n.gsd", "/d/f1.gsd", "/d/f2.gsd", "/d/f3.gsd", "/d/f4.gsd"},
         "[MRUMenu]\n1=/d/n.gsd\n2=/d/f1.gsd\n3=/d/f2.gsd\n4=/d/f3.gsd\n5=/d/f4.gsd\n"
         "6=/d/f6.gsd\n7=/d/f7.gsd\n8=/d/f8.gsd\n9=/d/f9.gsd\n"},
        {"a gap in the keys ends the list",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n3=/d/c.gsd\n",
         {"/d/a.gsd"},
         "/d/b.gsd",
         {"/d/b.gsd", "/d/a.gsd"},
         "[MRUMenu]\n1=/d/b.gsd\n3=/d/c.gsd\n2=/d/a.gsd\n"},
        {"an empty key 1 is an empty list",
         5,
         "[MRUMenu]\n1=\n2=/d/b.gsd\n",
         {},
         "/d/x.gsd",
         {"/d/x.gsd"},
         "[MRUMenu]\n1=/d/x.gsd\n2=/d/b.gsd\n"},
        {"a stored duplicate appears once",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n2=/d/b.gsd\n3=/d/a.gsd\n",
         {"/d/b.gsd", "/d/a.gsd"},
         "/d/c.gsd",
         {"/d/c.gsd", "/d/b.gsd", "/d/a.gsd"},
         "[MRUMenu]\n1=/d/c.gsd\n2=/d/b.gsd\n3=/d/a.gsd\n"},
        {"other sections and letter case of names kept",
         5,
         "; settings\n[Settings]\nCodePage=CP932\n[mrumenu]\n1=/d/a.gsd\n[After]\nk=v\n",
         {"/d/a.gsd"},
         "/d/R&D/b.gsd",
         {"/d/R&D/b.gsd", "/d/a.gsd"},
         "; "
         "settings\n[Settings]\nCodePage=CP932\n[mrumenu]\n1=/d/R&D/b.gsd\n2=/d/"
         "a.gsd\n[After]\nk=v\n"},
        // Names that no ini line can hold are not listed, so they can neither come back changed
        // nor break the file into lines of their own.
        {"a name with a line feed is not listed",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n",
         {"/d/a.gsd"},
         "/d/x\n[Settings]\nCodePage=CP932\n.gsd",
         {"/d/a.gsd"},
         "[MRUMenu]\n1=/d/a.gsd\n"},
        {"a name ending in a carriage return is not listed",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n",
         {"/d/a.gsd"},
         "/d/b.gsd\r",
         {"/d/a.gsd"},
         "[MRUMenu]\n1=/d/a.gsd\n"},
        {"a relative name beginning with a blank is not listed",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n",
         {"/d/a.gsd"},
         " b.gsd",
         {"/d/a.gsd"},
         "[MRUMenu]\n1=/d/a.gsd\n"},
        {"a byte order mark before the first section",
         5,
         "\xEF\xBB\xBF[MRUMenu]\n1=/d/a.gsd\n[Settings]\nCodePage=CP932\n",
         {"/d/a.gsd"},
         "/d/b.gsd",
         {"/d/b.gsd", "/d/a.gsd"},
         "\xEF\xBB\xBF[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n[Settings]\nCodePage=CP932\n"},
        {"a byte order mark before another section",
         5,
         "\xEF\xBB\xBF[Settings]\r\nCodePage=CP932\r\n",
         {},
         "/d/b.gsd",
         {"/d/b.gsd"},
         "\xEF\xBB\xBF[Settings]\r\nCodePage=CP932\r\n[MRUMenu]\r\n1=/d/b.gsd\r\n"},
        // A line that opens a bracket and never closes it is no section: the keys after it stay
        // in the section before it.
        {"a [ line without ] inside the section",
         5,
         "[MRUMenu]\n1=/d/a.gsd\n[broken\n2=/d/c.gsd\n[After]\nk=v\n",
         {"/d/a.gsd", "/d/c.gsd"},
         "/d/b.gsd",
         {"/d/b.gsd", "/d/a.gsd", "/d/c.gsd"},
         "[MRUMenu]\n1=/d/b.gsd\n[broken\n2=/d/a.gsd\n3=/d/c.gsd\n[After]\nk=v\n"},
        {"a [ line without ] before the section",
         5,
         "\xEF\xBB\xBF[broken\n1=/d/x.gsd\n[MRUMenu\n1=/d/y.gsd\n[MRUMenu]\n1=/d/a.gsd\n",
         {"/d/a.gsd"},
         "/d/b.gsd",
         {"/d/b.gsd", "/d/a.gsd"},
         "\xEF\xBB\xBF[broken\n1=/d/x.gsd\n[MRUMenu\n1=/d/y.gsd\n[MRUMenu]\n1=/d/b.gsd\n2=/d/"
         "a.gsd\n"},
        {"blanks inside and at the end of a name are kept",
         5,
         nullptr,
         {},
         "my dir/b.gsd ",
         {"my dir/b.gsd "},
         "[MRUMenu]\n1=my dir/b.gsd \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string ini = folder.File("Quorvel.ini");
        // With no starting text the file does not exist at all, and LoadMRU below must still
        // succeed and leave the list empty.
        if (c.before) folder.Write("Quorvel.ini", c.before);
        MRUList list(c.maxCount);
        std::string error;
        ASSERT_TRUE(LoadMRU(ini, list, error)) << error;
        EXPECT_EQ(list.Files(), c.loaded);
        // Made only after the starting text is on disk, so that the count covers nothing but what
        // AddMRU and SaveMRU write.
        ReplacementCounter replaced(folder.Path(), "Quorvel.ini");
        // Done is expected even for the three names that no ini line can hold: leaving such a name
        // out is not reported as a failure.
        ASSERT_EQ(AddMRU(ini, list, c.add, error), MRUStore::Done) << error;
        EXPECT_EQ(list.Files(), c.after);
        EXPECT_EQ(ReadFileText(ini), c.stored);
        // One atomic write when the stored list changes, none when it does not.
        const bool changed = std::string(c.stored) != (c.before ? c.before : "");
        // Taking the count also starts it afresh, so the 0 expected after SaveMRU below holds even
        // where 1 is taken here.
        EXPECT_EQ(replaced.Take(), changed ? 1 : 0);
        // Writing the same list again changes nothing and writes nothing.
        ASSERT_EQ(SaveMRU(ini, list, error), MRUStore::Done) << error;
        EXPECT_EQ(ReadFileText(ini), c.stored);
        EXPECT_EQ(replaced.Take(), 0);
    }
}

TEST(MRUList, CapacityIsClampedToOneToNine)
{
    // The first pair spells out its type so that the bare pairs after it can take the same one.
    // Values are tried on both sides of each limit: 0 becomes 1 and 10 becomes 9, while 1, 5 and 9
    // pass through.
    for (const auto& [given, clamped] :
         {std::pair{-5, 1}, {0, 1}, {1, 1}, {5, 5}, {9, 9}, {10, 9}, {1000, 9}}) {
        EXPECT_EQ(MRUList(given).MaxCount(), clamped) << given;
    }
}

TEST(MRUList, MergeMovesStoredNamesBehindNamesHeldOnlyInMemory)
{
    // Capacity 3 leaves room for one stored name beside the two in memory, so the first merge
    // pushes nothing out and the second one has to.
    MRUList list(3);
    list.AddToFront("/m/old.gsd");
    list.AddToFront("/m/new.gsd");
    // The stored name goes behind both names in memory, which are newer than anything this list
    // has read from the file so far.
    EXPECT_TRUE(list.MergeStored(IniFile::Parse("[MRUMenu]\n1=/s/one.gsd\n")));
    EXPECT_EQ(list.Files(), (Files{"/m/new.gsd", "/m/old.gsd", "/s/one.gsd"}));

    // While full, each further stored name pushes out the front entry; the stored order wins.
    EXPECT_TRUE(list.MergeStored(IniFile::Parse("[MRUMenu]\n1=/m/old.gsd\n2=/s/two.gsd\n")));
    // Traced from new, old, one: the stored old moves to the back (new, one, old), then two is
    // appended to a full list and pushes out new, leaving one, old, two.
    EXPECT_EQ(list.Files(), (Files{"/s/one.gsd", "/m/old.gsd", "/s/two.gsd"}));

    // Reading starts at key 1 and stops at the first key that is missing, so a text with only key
    // 2 offers nothing, just like an empty text. The merge then returns false and the list stays
    // as it was.
    EXPECT_FALSE(list.MergeStored(IniFile::Parse("[MRUMenu]\n2=/s/x.gsd\n")));
    EXPECT_FALSE(list.MergeStored(IniFile::Parse("")));
    EXPECT_EQ(list.Files(), (Files{"/s/one.gsd", "/m/old.gsd", "/s/two.gsd"}));

    IniFile ini;
    // Storing into an empty IniFile has to create the section as well as the keys, numbered from 1
    // in list order.
    list.Store(ini);
    EXPECT_EQ(ini.Text(), "[MRUMenu]\n1=/s/one.gsd\n2=/m/old.gsd\n3=/s/two.gsd\n");
}

TEST(MRUList, AnotherInstancesAdditionIsKept)
{
    TempFolder folder;
    const std::string ini = folder.File("Quorvel.ini");
    // Two lists stand for two running programs that share one ini file. Both load before anything
    // is stored, so each starts out empty.
    MRUList first(5);
    MRUList second(5);
    std::string error;
    ASSERT_TRUE(LoadMRU(ini, first, error));
    ASSERT_TRUE(LoadMRU(ini, second, error));
    ASSERT_EQ(AddMRU(ini, first, "/d/a.gsd", error), MRUStore::Done);
    ASSERT_EQ(AddMRU(ini, second, "/d/b.gsd", error),
              MRUStore::Done);  // knew nothing of a.gsd until now
    // The first list still holds only a.gsd here. AddMRU merges the stored b, a before it adds,
    // which gives b, a in memory and then c, b, a.
    ASSERT_EQ(AddMRU(ini, first, "/d/c.gsd", error), MRUStore::Done);
    EXPECT_EQ(first.Files(), (Files{"/d/c.gsd", "/d/b.gsd", "/d/a.gsd"}));
    EXPECT_EQ(ReadFileText(ini), "[MRUMenu]\n1=/d/c.gsd\n2=/d/b.gsd\n3=/d/a.gsd\n");
    // The second list last saw b, a. The merge brings it to c, b, a, and adding a.gsd again moves
    // that name to the top instead of listing it twice.
    ASSERT_EQ(AddMRU(ini, second, "/d/a.gsd", error), MRUStore::Done);
    EXPECT_EQ(second.Files(), (Files{"/d/a.gsd", "/d/c.gsd", "/d/b.gsd"}));
}

// Other keys set along with an addition go into the same write; one that the file holds already,
// or that no ini line can hold, costs nothing.
TEST(MRUList, SettingsStoredWithAnAdditionShareItsWrite)
{
    TempFolder folder;
    const std::string ini = folder.Write("Quorvel.ini", "[MRUMenu]\n1=/d/a.gsd\n");
    MRUList list(5);
    std::string error;
    ASSERT_TRUE(LoadMRU(ini, list, error));
    ReplacementCounter replaced(folder.Path(), "Quorvel.ini");
    // The steps run in this order on one file and one list, each starting from what the step
    // before it left. That is why the second step changes only the key and the third changes
    // nothing.
    const struct {
        const char* name;
        const char* add;
        std::vector<IniSetting> settings;
        int writes;
        const char* stored;
    } steps[] = {
        {"a new name and a new key",
         "/d/b.gsd",
         {{"Settings", "LastFolder", "/d"}},
         1,
         "[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n[Settings]\nLastFolder=/d\n"},
        {"the same name, a changed key",
         "/d/b.gsd",
         {{"Settings", "LastFolder", "/e"}},
         1,
         "[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n[Settings]\nLastFolder=/e\n"},
        {"nothing changes",
         "/d/b.gsd",
         {{"Settings", "LastFolder", "/e"}},
         0,
         "[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n[Settings]\nLastFolder=/e\n"},
        {"a value no line can hold",
         "/d/b.gsd",
         {{"Settings", "LastFolder", "/f\n[X]"}},
         0,
         "[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n[Settings]\nLastFolder=/e\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The wait has to be written out to reach the settings argument behind it; calls elsewhere
        // leave out both. A setting whose value holds a line feed is dropped while the call still
        // returns Done, so /e stays stored in the last step.
        ASSERT_EQ(AddMRU(ini, list, step.add, error, MRULockWait, step.settings), MRUStore::Done)
            << error;
        EXPECT_EQ(replaced.Take(), step.writes);
        EXPECT_EQ(ReadFileText(ini), step.stored);
    }
}

// A name taken out is gone from the file too, whichever entry it was, another copy's additions
// stay, and the entry that moved up is not read back twice.
TEST(MRUList, ANameRemovedIsGoneFromTheStoredListInOneWrite)
{
    // The names behind the removed one move up, and the key left over at the end is emptied, not
    // deleted. Removing the last of a, b, c gives 1=a, 2=b and an empty 3; had key 3 kept its
    // value, c would be back at the next load.
    const struct {
        const char* name;
        const char* stored;
        const char* remove;
        int writes;
        const char* after;
        Files listed;
    } cases[] = {
        {"the first of three", "[MRUMenu]\n1=/d/a.gsd\n2=/d/b.gsd\n3=/d/c.gsd\n", "/d/a.gsd", 1,
         "[MRUMenu]\n1=/d/b.gsd\n2=/d/c.gsd\n3=\n", Files{"/d/b.gsd", "/d/c.gsd"}},
        {"the last of three", "[MRUMenu]\n1=/d/a.gsd\n2=/d/b.gsd\n3=/d/c.gsd\n", "/d/c.gsd", 1,
         "[MRUMenu]\n1=/d/a.gsd\n2=/d/b.gsd\n3=\n", Files{"/d/a.gsd", "/d/b.gsd"}},
        {"the only one, other keys kept", "[MRUMenu]\n1=/d/a.gsd\n[Settings]\nLastFolder=/d\n",
         "/d/a.gsd", 1, "[MRUMenu]\n1=\n[Settings]\nLastFolder=/d\n", Files{}},
        {"a name not listed", "[MRUMenu]\n1=/d/a.gsd\n", "/d/x.gsd", 0, "[MRUMenu]\n1=/d/a.gsd\n",
         Files{"/d/a.gsd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string ini = folder.Write("Quorvel.ini", c.stored);
        MRUList list(5);  // knows nothing of the stored names yet: they are merged first
        std::string error;
        ReplacementCounter replaced(folder.Path(), "Quorvel.ini");
        ASSERT_EQ(RemoveMRU(ini, list, c.remove, error), MRUStore::Done) << error;
        // Removing a name that is not listed writes nothing, yet the stored names have been
        // merged, so the list holds them afterwards.
        EXPECT_EQ(replaced.Take(), c.writes);
        EXPECT_EQ(ReadFileText(ini), c.after);
        EXPECT_EQ(list.Files(), c.listed);
        // A fresh list reads the file by the usual way in, which shows that the emptied key ends
        // the list and is not taken as an entry with no name.
        MRUList reread(5);
        ASSERT_TRUE(LoadMRU(ini, reread, error));
        EXPECT_EQ(reread.Files(), c.listed);
    }
}

TEST(MRUList, FailuresKeepTheNameInMemoryAndTheFileIntact)
{
    TempFolder folder;
    // A folder in the place of the ini file is there but cannot be read as a file, which makes
    // loading fail with an error other than a missing file, the case that LoadMRU accepts.
    std::filesystem::create_directory(folder.File("folder.ini"));
    MRUList list(5);
    std::string error;
    EXPECT_FALSE(LoadMRU(folder.File("folder.ini"), list, error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_EQ(AddMRU(folder.File("folder.ini"), list, "/d/a.gsd", error), MRUStore::Failed);
    EXPECT_EQ(error, "Is a directory");
    // After Failed the name stays in the list, so the menu can show it although it was not stored.
    // InUse differs: there the list is left unchanged.
    EXPECT_EQ(list.Files(), Files{"/d/a.gsd"});
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder.ini")));
    EXPECT_EQ(SaveMRU(folder.File("folder.ini"), list, error), MRUStore::Failed);

    // Cleared so that the message checked next can only come from the next call.
    error.clear();
    // No lock file can be made in a missing folder either, but that alone does not count as in
    // use: the outcome is Failed, with the system's own message.
    EXPECT_EQ(AddMRU(folder.File("missing/Quorvel.ini"), list, "/d/b.gsd", error),
              MRUStore::Failed);
    EXPECT_EQ(error, "No such file or directory");
    // Both names are present, newest first, although neither ever reached a file.
    EXPECT_EQ(list.Files(), (Files{"/d/b.gsd", "/d/a.gsd"}));
}

TEST(MRUList, WriteErrorInBothLanguagesKeepsThePathBytes)
{
    // The hex escape ends at the slash, which is no hex digit, so the name holds the single byte
    // 0xFF. That byte is never valid in UTF-8, and the message must carry it unchanged instead of
    // replacing it.
    const std::string path = "/home/u/bad\xff/Quorvel.ini";
    EXPECT_EQ(RecentFilesWriteError(path, "Permission denied", true),
              "Cannot write the recent files list to " + path + ": Permission denied");
    EXPECT_EQ(RecentFilesWriteError(path, "Permission denied", false),
              "最近使ったファイルの一覧を " + path + " に書き込めません：Permission denied");
}

TEST(MRUCaption, AmpersandsDoubledAndUndone)
{
    // A caption is '&', the position and a blank, then the name with each '&' doubled, because a
    // menu takes a single one as the mark of an access key. So "&&a&" at position 9 becomes "&9
    // &&&&a&&".
    struct Case {
        int position;
        const char* name;
        const char* caption;
    } const cases[] = {
        {1, "R&D/x.gsd", "&1 R&&D/x.gsd"},
        {5, "/home/u/a.gsd", "&5 /home/u/a.gsd"},
        {9, "&&a&", "&9 &&&&a&&"},
        {2, "", "&2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(MRUCaption(c.position, c.name), c.caption);
        // The way back must give the very name that went in, including the empty one, as the
        // caption is all that FileNameFromMRUCaption gets.
        EXPECT_EQ(FileNameFromMRUCaption(c.caption), c.name);
    }
    // Taken from the caption alone: a single '&' is dropped and keeps the character after it.
    EXPECT_EQ(FileNameFromMRUCaption("&1 a&b&"), "ab");
    // A caption too short to hold a name gives an empty name.
    EXPECT_EQ(FileNameFromMRUCaption("&1"), "");
    EXPECT_EQ(FileNameFromMRUCaption(""), "");
}

TEST(MRUList, InUseNoticeInBothLanguages)
{
    // The first member of Language selects English when true and Japanese when false. The code
    // page is the same in both calls, so only the language can make the texts differ.
    EXPECT_EQ(MRUInUseMessage(Language{true, CodePage::FromName("UTF-8")}),
              "The recent files list is in use by another program and was not updated.");
    EXPECT_EQ(MRUInUseMessage(Language{false, CodePage::FromName("UTF-8")}),
              "最近使ったファイルの一覧は他のプログラムが使用中のため、更新されませんでした。");
}

// Runs `work` in `count` child processes at once; true when every child exited with 0.
template <typename Work>
bool RunInChildren(int count, Work work)
{
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child < 0) return false;
        // The child must end here and not return into the test runner. With _exit it runs neither
        // exit handlers nor the destructors of the objects that fork copied, such as the caller's
        // folder.
        if (child == 0) ::_exit(work(i) ? 0 : 1);
        children.push_back(child);
    }
    bool ok = true;
    for (pid_t child : children) {
        int status = 0;
        // `ok` comes last in the chain so that waitpid runs for every child, even after an earlier
        // one has failed. Put first, it would skip the call and leave children unwaited.
        ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
             WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}

std::string NameOf(int writer, int n)
{
    // NameOf(1, 7) gives "/d/b-7.gsd". The first five characters, here "/d/b-", tell the writer,
    // which the consistency test below relies on.
    return "/d/" + std::string(1, static_cast<char>('a' + writer)) + "-" + std::to_string(n) +
           ".gsd";
}

// Additions per writer, far more than the nine entries a list can hold, so names are pushed out
// again and again while both writers run.
constexpr int kAdditions = 50;

// Under the lock, every read-merge-write sees the one before it: the stored list is exactly the
// nine names added last, in the order in which the writers took the lock.
TEST(FileLock, SerialisesReadMergeWriteAcrossProcesses)
{
    TempFolder folder;
    const std::string ini = folder.File("Quorvel.ini");
    // Records the order in which the writers held the lock, which nothing else in the test could
    // tell afterwards.
    const std::string log = folder.File("order.log");
    const bool ok = RunInChildren(2, [&](int writer) {
        MRUList list(9);
        for (int n = 0; n < kAdditions; ++n) {
            // Held to the end of the loop body, over reading, merging, writing and logging. Were
            // the log line written after the lock was gone, the other writer could get in between
            // and the log would no longer match the file.
            FileLock lock(ini);
            if (!lock.Locked()) return false;
            IniFile file;
            std::string error;
            if (!file.Load(ini, error)) return false;
            // Once nine names are stored, the merge leaves exactly those in their stored order,
            // whatever this writer's list held before. The addition that follows then drops the
            // oldest.
            list.MergeStored(file);
            list.AddToFront(NameOf(writer, n));
            list.Store(file);
            if (!file.Save(ini, error)) return false;
            // O_APPEND puts each line at the current end of the file, so the two processes add to
            // one log without overwriting each other.
            const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
            const std::string line = NameOf(writer, n) + "\n";
            const bool logged = fd >= 0 && ::write(fd, line.data(), line.size()) ==
                                               static_cast<ssize_t>(line.size());
            ::close(fd);
            if (!logged) return false;
        }
        return true;
    });
    ASSERT_TRUE(ok);
    std::vector<std::string> order;
    std::istringstream logLines(ReadFileText(log));
    for (std::string line; std::getline(logLines, line);) order.push_back(line);
    // Two writers with 50 additions each make 100 lines. Stopping here on any other count also
    // keeps the index below from going under zero.
    ASSERT_EQ(order.size(), 2u * kAdditions);
    std::string expected = "[MRUMenu]\n";
    // Key 1 gets the last line of the log, index 99, and key 9 gets index 91. No name occurs twice
    // in the log, so the last nine lines are nine separate entries.
    for (int key = 1; key <= 9; ++key)
        expected += std::to_string(key) + "=" + order[order.size() - key] + "\n";
    EXPECT_EQ(ReadFileText(ini), expected);
}

TEST(FileLock, ConcurrentAdditionsLeaveAConsistentList)
{
    TempFolder folder;
    const std::string ini = folder.File("Quorvel.ini");
    // The same race as above, but with the locking left to AddMRU: the writers take no lock
    // themselves and rely on each call to cover its own read, merge and write.
    ASSERT_TRUE(RunInChildren(2, [&](int writer) {
        MRUList list(9);
        std::string error;
        if (!LoadMRU(ini, list, error)) return false;
        for (int n = 0; n < kAdditions; ++n) {
            if (AddMRU(ini, list, NameOf(writer, n), error) != MRUStore::Done) return false;
        }
        return true;
    }));
    IniFile file;
    std::string error;
    ASSERT_TRUE(file.Load(ini, error));
    MRUList stored(9);
    ASSERT_TRUE(stored.MergeStored(file));
    ASSERT_EQ(stored.Files().size(), 9u);
    // No torn file: it holds the section and nine keys, nothing else.
    IniFile clean;
    // Written from the list just read, this text is what an undamaged file must look like; a
    // leftover key or half a line would make the two differ.
    stored.Store(clean);
    EXPECT_EQ(ReadFileText(ini), clean.Text());
    // The last addition of all is at the top, and each writer's names present are its newest
    // ones without a hole: a lost update would leave one.
    const std::string top = stored.Files().front();
    // Each writer adds its names in rising order, so the last addition of all is number 49 of one
    // writer or the other.
    EXPECT_TRUE(top == NameOf(0, kAdditions - 1) || top == NameOf(1, kAdditions - 1)) << top;
    for (int writer = 0; writer < 2; ++writer) {
        int expectedNext = kAdditions - 1;
        for (const std::string& name : stored.Files()) {
            if (name.substr(0, 5) != NameOf(writer, 0).substr(0, 5)) continue;
            // Going down the list, a writer's numbers must fall by one each time. With a-49, b-49,
            // a-48 both writers pass; with a-49, a-47 the second name fails, as 48 was expected.
            EXPECT_EQ(name, NameOf(writer, expectedNext)) << "writer " << writer;
            --expectedNext;
        }
    }
}

// Another process holding the lock file, as any program that can open it could: it locks it
// and keeps it until told to let go (a byte on `release`, or that pipe closing).
class OtherHolder {
public:
    // Returns once the child has reported whether it got the lock, so a test can rely on Held() at
    // once without sleeping.
    explicit OtherHolder(const std::string& lockPath)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        // The child closes its own copy of release[1]: with that open, the parent's closing of the
        // pipe would not end the read below and the child would never exit.
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CREAT, 0644);
            // The lock call blocks, and the answer is sent only after it returns, so a 'y' in the
            // parent means that the lock is held already.
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1) ::_exit(2);
            char ignored;
            (void)::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 'n';
        // A child that dies before answering leaves the pipe at its end. The read then gives 0
        // instead of 1, and the holder counts as not holding.
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~OtherHolder() { Release(); }

    // Tells what the constructor found; Release does not change it.
    bool Held() const { return held_; }

    // Lets go, and waits for the holder to end.
    void Release()
    {
        // True after an earlier Release, so the destructor may follow an explicit call, and also
        // when no child could be made.
        if (child_ <= 0) return;
        ::close(release_);
        // The lock goes away when the child ends and its descriptor is closed. Waiting for that
        // end means the lock is free by the time Release returns.
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    // Process id of the holder, -1 when there is none to wait for.
    pid_t child_ = -1;
    // The parent's write end of the release pipe. Closing it is the signal to let go; no byte is
    // sent.
    int release_ = -1;
    bool held_ = false;
};

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A holder that never lets go is waited for a bounded time; the file and the list are then
// left as they were, and nothing is written.
TEST(FileLock, AHolderThatKeepsTheLockIsWaitedForABoundedTime)
{
    TempFolder folder;
    const std::string ini =
        folder.Write("Quorvel.ini", "[Settings]\nCodePage=CP932\n[MRUMenu]\n1=/d/a.gsd\n");
    MRUList list(5);
    std::string error;
    ASSERT_TRUE(LoadMRU(ini, list, error));
    OtherHolder holder(ini + ".lock");
    ASSERT_TRUE(holder.Held());
    ReplacementCounter replaced(folder.Path(), "Quorvel.ini");

    const Clock::time_point start = Clock::now();
    {
        // Busy tells a lock held by someone else from one that could not be set up; Locked is
        // false in both cases.
        FileLock lock(ini, milliseconds(150));
        EXPECT_TRUE(lock.Busy());
        EXPECT_FALSE(lock.Locked());
    }
    EXPECT_EQ(AddMRU(ini, list, "/d/b.gsd", error, milliseconds(150)), MRUStore::InUse);
    EXPECT_EQ(SaveMRU(ini, list, error, milliseconds(150)), MRUStore::InUse);
    const Clock::duration waited = Clock::now() - start;
    // Three waits of 150 ms one after another make at least 450 ms. The upper limit is wide, to
    // allow for a slow machine while still catching a wait without end.
    EXPECT_GE(waited, milliseconds(450));
    EXPECT_LT(waited, milliseconds(2000));
    // With InUse the new name is not kept in memory either, unlike after Failed, so the list still
    // agrees with the file.
    EXPECT_EQ(list.Files(), Files{"/d/a.gsd"});
    EXPECT_EQ(ReadFileText(ini), "[Settings]\nCodePage=CP932\n[MRUMenu]\n1=/d/a.gsd\n");
    EXPECT_EQ(replaced.Take(), 0);

    // Once it lets go, the next addition goes through as usual.
    holder.Release();
    EXPECT_EQ(AddMRU(ini, list, "/d/b.gsd", error, milliseconds(150)), MRUStore::Done);
    EXPECT_EQ(ReadFileText(ini), "[Settings]\nCodePage=CP932\n[MRUMenu]\n1=/d/b.gsd\n2=/d/a.gsd\n");
}

// A holder that lets go within the wait is waited for, not given up on.
TEST(FileLock, AHolderThatLetsGoWithinTheWaitIsWaitedFor)
{
    TempFolder folder;
    const std::string ini = folder.File("Quorvel.ini");
    auto holder = std::make_unique<OtherHolder>(ini + ".lock");
    ASSERT_TRUE(holder->Held());
    // Lets go from a second thread because this one is blocked inside AddMRU. The default wait of
    // AddMRU has to be longer than these 300 ms for the test to pass.
    std::thread letGo([&] {
        std::this_thread::sleep_for(milliseconds(300));
        holder->Release();
    });
    MRUList list(5);
    std::string error;
    const Clock::time_point start = Clock::now();
    // EXPECT and not ASSERT, since leaving the test here would destroy a thread that has not been
    // joined, which ends the whole program.
    EXPECT_EQ(AddMRU(ini, list, "/d/a.gsd", error), MRUStore::Done) << error;
    // Asks for 250 and not 300 ms because the thread may have begun its sleep before `start` was
    // taken.
    EXPECT_GE(Clock::now() - start, milliseconds(250));
    letGo.join();
    EXPECT_EQ(ReadFileText(ini), "[MRUMenu]\n1=/d/a.gsd\n");
}

// Only the owner may open the lock file, so no other user can hold it: a lock file the program
// makes or owns is its owner's only (0600); another user's is left as it is.
TEST(FileLock, TheLockFileIsTheOwnersOnly)
{
    struct Case {
        const char* Name;
        int Before;  // the lock file's mode before, -1 for none
        uid_t Owner;
        mode_t After;
    };
    std::vector<Case> cases = {
        {"made by the program", -1, ::geteuid(), 0600},
        {"an own lock file readable by the group", 0640, ::geteuid(), 0600},
        {"an own lock file open to all", 0666, ::geteuid(), 0600},
    };
    // Giving a file to another user takes root's rights, so this case is added only then. Its mode
    // must stay 0666, yet the lock is still taken.
    if (::geteuid() == 0) cases.push_back({"another user's lock file", 0666, 65534, 0666});
    TempFolder folder;
    // With the mask at 0 the mode found on a new lock file is the one the program asked for. A
    // mask of 077 would turn even 0666 into 0600 and hide a wrong mode.
    const mode_t oldMask = ::umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string ini = folder.File(std::string(c.Name) + ".ini");
        if (c.Before >= 0) {
            folder.Write(std::string(c.Name) + ".ini.lock", "");
            ASSERT_EQ(::chmod((ini + ".lock").c_str(), static_cast<mode_t>(c.Before)), 0);
            ASSERT_EQ(::chown((ini + ".lock").c_str(), c.Owner, c.Owner == 0 ? 0 : 65534), 0);
        }
        {
            FileLock lock(ini);
            EXPECT_TRUE(lock.Locked());
        }
        // Looked at after the lock has been released: the lock file stays in the folder and keeps
        // its narrowed mode.
        struct stat info {};
        ASSERT_EQ(::stat((ini + ".lock").c_str(), &info), 0);
        // The mask drops the bits for the file type, which st_mode holds along with the
        // permissions.
        EXPECT_EQ(info.st_mode & 07777, c.After);
        EXPECT_EQ(info.st_uid, c.Owner);
    }
    ::umask(oldMask);
}

// A lock file replaced by a link (to another file of the user, or dangling) is never followed:
// it counts as held by another, so the bounded wait follows, and the file it names is neither
// narrowed, locked nor made.
TEST(FileLock, ALockFileThatIsALinkCountsAsInUseAndTouchesNothing)
{
    TempFolder folder;
    const std::string other = folder.Write("notes.txt", "the user's other file\n");
    ::chmod(other.c_str(), 0644);
    // Targets are relative, so the links lead to names in the same temporary folder.
    struct Case {
        const char* Name;
        const char* Target;
    } const cases[] = {
        {"a link to another file", "notes.txt"},
        {"a dangling link", "made-by-the-lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string ini = folder.File(std::string(c.Name) + ".ini");
        std::filesystem::create_symlink(c.Target, ini + ".lock");
        const Clock::time_point start = Clock::now();
        {
            // The link cannot go away during the wait, so the full 150 ms pass before the lock is
            // reported as busy.
            FileLock lock(ini, milliseconds(150));
            EXPECT_TRUE(lock.Busy());
            EXPECT_FALSE(lock.Locked());
        }
        EXPECT_GE(Clock::now() - start, milliseconds(150));
        MRUList list(5);
        std::string error;
        EXPECT_EQ(AddMRU(ini, list, "/d/a.gsd", error, milliseconds(150)), MRUStore::InUse);
        // The link itself must survive, neither deleted nor replaced by a regular lock file.
        EXPECT_TRUE(std::filesystem::is_symlink(ini + ".lock"));
        EXPECT_FALSE(std::filesystem::exists(ini)) << "the ini file was written";
    }
    struct stat info {};
    ASSERT_EQ(::stat(other.c_str(), &info), 0);
    // A lock file of the user's own would have been narrowed to 0600, so a mode still at 0644
    // shows that the link was not followed for that step.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadFileText(other), "the user's other file\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("made-by-the-lock")));
    // The other file was not locked either.
    const int fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB answers at once: the call succeeds only if no other open of this file holds a lock
    // at this point.
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

// Written by the signal handler and read by normal code in the same process, for which volatile
// sig_atomic_t is the type the standard provides.
volatile std::sig_atomic_t g_interruptions = 0;
volatile std::sig_atomic_t g_tickFd = -1;  // each interruption writes one byte here

// A signal whose handler is installed without SA_RESTART interrupts a blocking lock call
// (EINTR); the wait must go on until the lock is free, take it, and then return.
TEST(FileLock, SignalsDuringTheWaitNeitherLoseTheLockNorHoldItUp)
{
    TempFolder folder;
    const std::string ini = folder.File("Quorvel.ini");
    const int holder = ::open((ini + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    // The parent holds the lock itself, so it alone decides when the child's wait may end.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    int toChild[2];
    int fromChild[2];
    int ticks[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    // Non-blocking, so that the handler's write can never hang on a full pipe and stall the very
    // wait under test.
    ASSERT_EQ(::pipe2(ticks, O_NONBLOCK), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // fork shares the parent's open lock file with its lock, so the child closes its copy and
    // competes through the one that FileLock opens. It also closes the pipe ends it does not use,
    // so that its last read ends when the parent closes toChild.
    if (child == 0) {
        ::close(holder);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(ticks[0]);
        // Set before the handler is installed, as the first signal already writes to it.
        g_tickFd = ticks[1];
        // A tick written after the parent has closed its end would otherwise kill the child before
        // it could finish.
        std::signal(SIGPIPE, SIG_IGN);
        struct sigaction action {};
        action.sa_handler = [](int) {
            g_interruptions = g_interruptions + 1;
            [[maybe_unused]] const ssize_t ignored = ::write(g_tickFd, "t", 1);
        };
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR
        ::sigaction(SIGUSR1, &action, nullptr);
        // The timer is made in the child, because a forked process does not inherit its parent's
        // timers.
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGUSR1;
        timer_t timer{};
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) ::_exit(2);
        // The interval and the first expiry are both 5,000,000 ns, which is 5 ms.
        const itimerspec every5ms{{0, 5'000'000}, {0, 5'000'000}};
        ::timer_settime(timer, 0, &every5ms, nullptr);
        {
            FileLock lock(ini);
            ::timer_delete(timer);
            // 'N' is tested first: without an interruption, a lock taken would say nothing about
            // EINTR. Otherwise 'L' stands for a lock taken and 'U' for a wait that returned
            // without one.
            const char report = g_interruptions == 0 ? 'N' : lock.Locked() ? 'L' : 'U';
            if (::write(fromChild[1], &report, 1) != 1) ::_exit(3);
            // Held until the parent has looked.
            char done = 0;
            // A late signal can interrupt this read too, so EINTR tries again. The loop ends when
            // the parent closes its end of the pipe, and only then is the lock let go.
            while (::read(toChild[0], &done, 1) < 0 && errno == EINTR) {
            }
        }
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(ticks[1]);

    // The child waits, interrupted every 5 ms: the lock comes free after twenty interruptions,
    // unless the child has given up before.
    int seen = 0;
    pollfd waiting[2] = {{ticks[0], POLLIN, 0}, {fromChild[0], POLLIN, 0}};
    // Stops early if the child reports or closes its pipe before the lock was freed, or if nothing
    // happens for 20 seconds.
    while (seen < 20 && ::poll(waiting, 2, 20'000) > 0 && waiting[1].revents == 0) {
        char buffer[64];
        const ssize_t n = ::read(ticks[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // One byte is one interruption, and a single read may collect several, so the byte count
        // is added and not 1.
        seen += static_cast<int>(n);
    }
    ASSERT_EQ(::flock(holder, LOCK_UN), 0);
    pollfd reply{fromChild[0], POLLIN, 0};
    const bool answered = ::poll(&reply, 1, 20'000) == 1;
    char report = 0;
    // An answer that cannot be read becomes 0, which fails the check for 'L' below.
    if (answered && ::read(fromChild[0], &report, 1) != 1) report = 0;
    // While the child says it holds the lock, nobody else gets it.
    const int other = ::open((ini + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    // A separate open of the file conflicts even with locks in related processes. EWOULDBLOCK
    // tells a lock that is held from any other error.
    const bool othersLockedOut = ::flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(other);
    // Without this, a child stuck in its wait would block the waitpid below for ever.
    if (!answered) ::kill(child, SIGKILL);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(ticks[0]);
    ::close(holder);
    int status = 0;
    ::waitpid(child, &status, 0);

    // The checks come after the clean-up because a failed ASSERT leaves the test at once, which
    // would otherwise leave the child and the pipes behind.
    ASSERT_TRUE(answered) << "the lock was never returned (a wait that does not end)";
    EXPECT_NE(report, 'N') << "the wait was never interrupted: the test proves nothing";
    EXPECT_EQ(report, 'L') << "the lock was not taken after an interrupted wait";
    EXPECT_TRUE(othersLockedOut);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileLock, WithoutALockFileTheWorkGoesOn)
{
    TempFolder folder;
    // The folder does not exist, so no lock file can be made in it. The constructor must still
    // return, with Locked() false, and leave it to the caller whether to go on.
    FileLock missing(folder.File("missing/Quorvel.ini"));
    EXPECT_FALSE(missing.Locked());
    FileLock held(folder.File("Quorvel.ini"));
    EXPECT_TRUE(held.Locked());
    EXPECT_TRUE(std::filesystem::exists(folder.File("Quorvel.ini.lock")));
}

}  // namespace
}  // namespace quorvel
