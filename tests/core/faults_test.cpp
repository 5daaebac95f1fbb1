// Faults that must lose nothing: saving a GSD file or the recent-files list where the folder or
// the file cannot be written, and with the disk refusing writes part way. Every failure is told
// (false and the system's reason) and leaves the old file as it was, with no temporary file
// beside it.
//
// The tests run as root, whom permission bits do not stop; the writes therefore run in a child
// process that gives up root for the unprivileged user "nobody" first.

#include "gsd/Writer.h"
#include "mru/MRUList.h"
#include "support/InChild.h"
#include "support/TempFolder.h"
#include "text/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadFileText;
using test::TempFolder;

using test::FileSizeLimit;
using test::InChild;

// What a write gave: "ok", or "failed: <reason>".
std::string Outcome(bool ok, const std::string& error) { return ok ? "ok" : "failed: " + error; }

// The places a save can meet, each with an old file that must survive:
//   locked/  a folder the user cannot write, holding a file the user cannot write either and
//            one that anyone may write (a save in place could reach that one, but the user has
//            no cache folder for the copy of its old bytes here, so it is not touched either);
//   mine/    the user's own folder, holding a read-only file of the user's.
class UnwritablePlaces {
public:
    UnwritablePlaces()
    {
        fs::permissions(root_.Path(), fs::perms(0755));
        fs::create_directory(Locked());
        fs::create_directory(Mine());
        Put("locked/doc.gsd", 0644);
        Put("locked/open.gsd", 0666);
        Put("locked/Quorvel.ini", 0644);
        Put("mine/readonly.gsd", 0444);
        Put("mine/Quorvel.ini", 0444);
        fs::permissions(Locked(), fs::perms(0555));
        if (::geteuid() == 0) {
            for (const std::string& path :
                 {Mine(), Mine() + "/readonly.gsd", Mine() + "/Quorvel.ini"})
                EXPECT_EQ(::chown(path.c_str(), test::NobodyUser, test::NobodyGroup), 0);
        }
    }
    ~UnwritablePlaces() { fs::permissions(Locked(), fs::perms(0755)); }

    std::string Locked() const { return root_.File("locked"); }
    std::string Mine() const { return root_.File("mine"); }

    // The content every old file starts with.
    static std::string OldContent(const std::string& path)
    {
        return "old content of " + path + "\n[MRUMenu]\n1=/old.gsd\n";
    }

private:
    void Put(const std::string& name, int mode)
    {
        const std::string path = root_.File(name);
        root_.Write(name, OldContent(path));
        fs::permissions(path, fs::perms(mode));
    }
    TempFolder root_;
};

TEST(SaveFaults, AnUnwritableFolderOrFileKeepsTheOldFile)
{
    UnwritablePlaces places;
    struct Case {
        const char* name;
        std::string path;
    } const cases[] = {
        {"file in a folder that cannot be written", places.Locked() + "/doc.gsd"},
        {"writable file in a folder that cannot be written", places.Locked() + "/open.gsd"},
        {"read-only file in the user's folder", places.Mine() + "/readonly.gsd"},
        {"new file in a folder that cannot be written", places.Locked() + "/new.gsd"},
    };
    const std::string content = GSDContent(GsdDocument{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outcome = InChild([&] {
            std::string error;
            return Outcome(WriteFileAtomically(c.path, content, error), error);
        });
        EXPECT_EQ(outcome, "failed: Permission denied");
        if (fs::exists(c.path)) {
            EXPECT_EQ(ReadFileText(c.path), UnwritablePlaces::OldContent(c.path));
        }
    }
    EXPECT_EQ(Names(places.Locked()),
              (std::vector<std::string>{"Quorvel.ini", "doc.gsd", "open.gsd"}));
    EXPECT_EQ(Names(places.Mine()), (std::vector<std::string>{"Quorvel.ini", "readonly.gsd"}));
}

// The recent files when the ini file cannot be written: the addition is refused with the reason,
// the new name stays in memory, and the stored list is untouched.
TEST(SaveFaults, AnUnwritableIniFileKeepsTheStoredList)
{
    UnwritablePlaces places;
    for (const std::string& ini :
         {places.Locked() + "/Quorvel.ini", places.Mine() + "/Quorvel.ini"}) {
        SCOPED_TRACE(ini);
        const std::string outcome = InChild([&] {
            MRUList list(5);
            std::string error;
            if (!LoadMRU(ini, list, error)) return "load " + Outcome(false, error);
            const bool ok = AddMRU(ini, list, "/new.gsd", error) == MRUStore::Done;
            const bool inMemory = list.Files() == std::deque<std::string>{"/new.gsd", "/old.gsd"};
            return Outcome(ok, error) + (inMemory ? "" : ", not in memory");
        });
        EXPECT_EQ(outcome, "failed: Permission denied");
        EXPECT_EQ(ReadFileText(ini), UnwritablePlaces::OldContent(ini));
    }
}

// The disk refuses writes part way: a GSD file and the ini file each bigger than the size limit.
TEST(SaveFaults, ADiskRefusingWritesPartWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::string gsd = folder.Write("DOC.gsd", "the old GSD file\r\n");
    std::string others = "[Other]\n";
    while (others.size() < 8192)
        others += "key" + std::to_string(others.size()) + "=a value kept\n";
    const std::string iniText = others + "[MRUMenu]\n1=/old.gsd\n";
    const std::string ini = folder.Write("Quorvel.ini", iniText);

    GsdDocument document;
    for (int i = 0; i < 25; ++i)
        document.InputParams.push_back(MakeFunctionID('M', static_cast<unsigned char>('0' + i)));
    const std::string content = GSDContent(document);
    ASSERT_GT(content.size(), 1024u);

    const std::string gsdOutcome = InChild(
        [&] {
            std::string error;
            return Outcome(WriteFileAtomically(gsd, content, error), error);
        },
        0, FileSizeLimit(1024));
    EXPECT_EQ(gsdOutcome, "failed: File too large");
    EXPECT_EQ(ReadFileText(gsd), "the old GSD file\r\n");

    const std::string iniOutcome = InChild(
        [&] {
            MRUList list(5);
            std::string error;
            const bool ok = AddMRU(ini, list, "/new.gsd", error) == MRUStore::Done;
            return Outcome(ok, error) +
                   (list.Files().front() == "/new.gsd" ? "" : ", not in memory");
        },
        0, FileSizeLimit(4096));
    EXPECT_EQ(iniOutcome, "failed: File too large");
    EXPECT_EQ(ReadFileText(ini), iniText);
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"DOC.gsd", "Quorvel.ini", "Quorvel.ini.lock"}));
}

}  // namespace
}  // namespace quorvel
