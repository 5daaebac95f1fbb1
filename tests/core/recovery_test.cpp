// The recovery file's content, its ownership by a running copy, and the identity of a file on
// disk that tells another program's write.
#include "support/TempFolder.h"

#include "gsd/Recovery.h"
#include "text/AtomicFile.h"
#include "text/FileIdentity.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace quorvel;
using quorvel::test::Names;
using quorvel::test::TempFolder;

namespace {

}  // namespace

TEST(RecoveryText, RoundTripsAndRefusesOtherFiles)
{
    struct Case {
        const char* Name;
        RecoveryRecord Record;
    };
    const Case cases[] = {
        {"plain", {"/home/u/t.gsd", 1700000000, "#Profibus_DP\r\nModel_Name = \"A\"\r\n"}},
        {"new document, empty text", {"", 0, ""}},
        {"name with line ends and percent signs",
         {"/a/b\n%0A%\r.gsd", 42, "text\n\nwith an empty line\n"}},
        {"name with bytes outside UTF-8", {"/a/\xff\x83\x5c.gsd", 1, "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = RecoveryText(c.Record);
        RecoveryRecord read;
        ASSERT_TRUE(ParseRecoveryText(text, read));
        EXPECT_EQ(read.FileName, c.Record.FileName);
        EXPECT_EQ(read.Time, c.Record.Time);
        EXPECT_EQ(read.Content, c.Record.Content);
    }
    const std::string good = RecoveryText({"/t.gsd", 5, "body"});
    for (const std::string& bad : {std::string(), std::string("#Profibus_DP\r\n"),
                                   good.substr(0, good.find("\n\n")),  // cut short
                                   std::string("Quorvel recovery file 1\nFile=/t.gsd\n\nbody"),
                                   std::string("Quorvel recovery file 1\nTime=5x\n\nbody")}) {
        RecoveryRecord read;
        EXPECT_FALSE(ParseRecoveryText(bad, read)) << bad;
    }
}

// A running copy's file is its own while it lives: it is never offered; once the copy is gone
// (here: its object, as a crash leaves the file and lock behind), the file is offered, newest
// first, to one copy at a time.
TEST(RecoveryFiles, OwnedWhileTheCopyRunsOfferedAfter)
{
    TempFolder folder;
    const std::string recovery = folder.Path() + "/state/quorvel/recovery/";
    auto own = std::make_unique<OwnRecoveryFile>(recovery);
    EXPECT_TRUE(own->Path().empty());
    std::string error;
    ASSERT_TRUE(own->Write({"/mine.gsd", 100, "mine"}, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(own->Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(recovery.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(own->Write({"/mine.gsd", 101, "mine again"}, error)) << error;

    // Files left by copies that ended, one of them older; and files that are none.
    std::ofstream(recovery + "9-old.recovery") << RecoveryText({"/old.gsd", 50, "old"});
    std::ofstream(recovery + "9-new.recovery") << RecoveryText({"/new.gsd", 200, "new"});
    std::ofstream(recovery + "9-bad.recovery") << "not one of ours";
    std::ofstream(recovery + "notes.txt") << RecoveryText({"/x.gsd", 300, "x"});

    {
        const auto found = FindUnownedRecoveries(recovery);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0]->Record().FileName, "/new.gsd");
        EXPECT_EQ(found[1]->Record().FileName, "/old.gsd");
        // Claimed: a second copy starting now is offered nothing.
        EXPECT_TRUE(FindUnownedRecoveries(recovery).empty());
        found[1]->Delete();
    }
    const auto after = FindUnownedRecoveries(recovery);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]->Record().Content, "new");

    // The copy ends as the user chose: its file and lock go; nothing else.
    const std::string mine = own->Path();
    own.reset();
    EXPECT_FALSE(std::filesystem::exists(mine));
    EXPECT_FALSE(std::filesystem::exists(mine + ".lock"));
    EXPECT_TRUE(std::filesystem::exists(recovery + "9-new.recovery"));
    EXPECT_FALSE(std::filesystem::exists(recovery + "9-old.recovery"));
    EXPECT_FALSE(std::filesystem::exists(recovery + "9-old.recovery.lock"));
}

TEST(RecoveryFiles, RemoveKeepsTheLockAndAFolderThatCannotBeMadeFails)
{
    TempFolder folder;
    OwnRecoveryFile own(folder.Path() + "/");
    std::string error;
    ASSERT_TRUE(own.Write({"", 1, "x"}, error)) << error;
    const std::string path = own.Path();
    own.Remove();
    EXPECT_FALSE(own.Exists());
    EXPECT_EQ(Names(folder.Path()),
              std::vector<std::string>{path.substr(path.rfind('/') + 1) + ".lock"});
    EXPECT_TRUE(FindUnownedRecoveries(folder.Path() + "/").empty());

    folder.Write("file", "");
    OwnRecoveryFile blocked(folder.File("file") + "/recovery/");
    EXPECT_FALSE(blocked.Write({"", 1, "x"}, error));
    EXPECT_EQ(error, "Not a directory");
    OwnRecoveryFile nowhere("");
    EXPECT_FALSE(nowhere.Write({"", 1, "x"}, error));
}

// Every way another program changes a file changes its identity; reading it does not.
TEST(FileIdentity, ChangesWithEveryWriteAndReplace)
{
    TempFolder folder;
    const std::string path = folder.Write("t.gsd", "first");
    const FileIdentity first = IdentityOf(path);
    EXPECT_TRUE(first.Exists);
    EXPECT_EQ(first.Size, 5);
    std::string read;
    std::ifstream(path) >> read;
    EXPECT_EQ(IdentityOf(path), first);

    // The same size written in place: only the time tells (to the nanosecond).
    const timespec earlier[2] = {{0, UTIME_OMIT}, {first.ModifiedSeconds, 1}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), earlier, 0), 0);
    const FileIdentity touched = IdentityOf(path);
    EXPECT_NE(touched, first);
    EXPECT_EQ(touched.Inode, first.Inode);

    // A replace by rename, as every safe save does: a new inode.
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "other", error)) << error;
    const FileIdentity replaced = IdentityOf(path);
    EXPECT_NE(replaced.Inode, first.Inode);
    EXPECT_NE(replaced, touched);

    ASSERT_EQ(::unlink(path.c_str()), 0);
    EXPECT_FALSE(IdentityOf(path).Exists);
    EXPECT_EQ(IdentityOf(path), FileIdentity{});
}
