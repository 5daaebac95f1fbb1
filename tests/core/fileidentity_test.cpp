// A save keeps the file it saves: its ACL, extended attributes, inode flags, owner, group and
// other hard links, written in place where a new file could not be the same one; the old bytes
// come back when an in-place write fails; a signal that ends the program during a save leaves
// neither a temporary file nor a half-written file.
//
// The tests run as root and make the second user's cases in a child that becomes "nobody".

#include "text/AtomicFile.h"

#include "support/FileFacts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <algorithm>
#include <csignal>
#include <filesystem>

// Fault injection for fsync(): while armed, flushing a file whose path begins with the prefix
// sends the process the chosen signal first, as if it arrived during the save. This program's
// definition stands in for the C library's for every caller, the code under test included.
namespace {
std::string g_signalPrefix;
int g_signalNumber = 0;
}  // namespace

extern "C" int fsync(int fd)
{
    if (g_signalNumber != 0) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[4096];
        const ssize_t length = ::readlink(link, target, sizeof target);
        if (length > 0 &&
            std::string(target, static_cast<std::size_t>(length)).rfind(g_signalPrefix, 0) == 0)
            ::kill(::getpid(), g_signalNumber);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::FactsOf;
using test::FileFacts;
using test::FileSizeLimit;
using test::InChild;
using test::Names;
using test::NobodyGroup;
using test::NobodyUser;
using test::ReadFileText;
using test::TempFolder;

constexpr uid_t Root = 0;
constexpr char kOld[] = "the old content\r\n";
constexpr char kNew[] = "the new content, a little longer than the old\r\n";

// The files under `folder`, its sub-folders' included.
int FilesUnder(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

void Own(const std::string& path, uid_t user, gid_t group, mode_t mode)
{
    ASSERT_EQ(::chown(path.c_str(), user, group), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

std::string Save(const std::string& path, std::string_view content)
{
    std::string error;
    return WriteFileAtomically(path, content, error) ? "ok" : "failed: " + error;
}

// One place for a row: "files/" holds what the row saves, "cache/" is the saver's cache folder
// (XDG_CACHE_HOME), owned by nobody.
class Place {
public:
    Place()
    {
        fs::permissions(root_.Path(), fs::perms(0755));
        fs::create_directory(Files());
        fs::create_directory(Cache());
        Own(Cache(), NobodyUser, NobodyGroup, 0700);
    }
    std::string Files() const { return root_.File("files"); }
    std::string Cache() const { return root_.File("cache"); }
    std::string File(const std::string& name) const { return Files() + "/" + name; }
    std::string Put(const std::string& name, uid_t user, gid_t group, mode_t mode) const
    {
        const std::string path = root_.Write("files/" + name, kOld);
        Own(path, user, group, mode);
        return path;
    }
    // Saves as `saver`, with the cache folder as XDG_CACHE_HOME.
    std::string SaveAs(uid_t saver, const std::string& path,
                       const std::function<bool()>& prepare = {}) const
    {
        return InChild(
            [&] {
                ::setenv("XDG_CACHE_HOME", Cache().c_str(), 1);
                return Save(path, kNew);
            },
            saver, prepare);
    }

private:
    TempFolder root_;
};

// Makes the mount namespace of the calling child its own and mounts `source` on `target` there.
bool MountedOnItsName(const std::string& source, const std::string& target)
{
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

TEST(SaveKeepsTheFile, ItsLinksRightsAndNeighbours)
{
    if (::geteuid() != 0) GTEST_SKIP() << "the second user and the ACLs need root";
    struct Row {
        const char* Name;
        uid_t Saver;
        bool InPlace;  // the way expected: the same inode, or a new one renamed into place
        // Makes the file; returns what to save and, when it differs, the file to look at.
        std::function<std::pair<std::string, std::string>(const Place&)> SetUp;
        bool Mounted = false;
    };
    const Row rows[] = {
        {"an ACL", Root, false,
         [](const Place& p) {
             const std::string path = p.Put("acl.gsd", Root, Root, 0640);
             EXPECT_TRUE(test::SetAcl(path, "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"));
             return std::pair{path, path};
         }},
        {"extended attributes", Root, false,
         [](const Place& p) {
             const std::string path = p.Put("xattr.gsd", Root, Root, 0644);
             EXPECT_EQ(::setxattr(path.c_str(), "user.origin", "kept", 4, 0), 0);
             EXPECT_EQ(::setxattr(path.c_str(), "security.quorvel", "label", 5, 0), 0);
             return std::pair{path, path};
         }},
        {"an ACL on a file of another user", NobodyUser, true,
         [](const Place& p) {
             Own(p.Files(), NobodyUser, NobodyGroup, 0755);
             const std::string path = p.Put("acl.gsd", Root, Root, 0640);
             EXPECT_TRUE(test::SetAcl(path, "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"));
             return std::pair{path, path};
         }},
        {"a second hard link", Root, true,
         [](const Place& p) {
             const std::string path = p.Put("linked.gsd", Root, Root, 0644);
             EXPECT_EQ(::link(path.c_str(), p.File("other-name.gsd").c_str()), 0);
             return std::pair{path, path};
         }},
        {"a file of another user in the saver's folder", NobodyUser, true,
         [](const Place& p) {
             Own(p.Files(), NobodyUser, NobodyGroup, 0755);
             return std::pair{p.Put("shared.gsd", Root, NobodyGroup, 0664), std::string()};
         }},
        {"a read-only folder", NobodyUser, true,
         [](const Place& p) {
             Own(p.Files(), Root, Root, 0755);
             return std::pair{p.Put("mine.gsd", NobodyUser, NobodyGroup, 0644), std::string()};
         }},
        {"a sticky folder of another user", NobodyUser, true,
         [](const Place& p) {
             Own(p.Files(), Root, Root, 01777);
             return std::pair{p.Put("open.gsd", Root, Root, 0666), std::string()};
         }},
        {"a file mounted on its name", Root, true,
         [](const Place& p) {
             const std::string source = p.Put("source.gsd", Root, Root, 0644);
             p.Put("mounted.gsd", Root, Root, 0644);
             return std::pair{p.File("mounted.gsd"), source};
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Place place;
        auto [path, looked] = row.SetUp(place);
        if (looked.empty()) looked = path;
        const FileFacts before = FactsOf(looked);
        const std::vector<std::string> names = Names(place.Files());
        const auto mount = [&] { return MountedOnItsName(looked, path); };
        const std::string outcome =
            place.SaveAs(row.Saver, path, row.Mounted ? std::function<bool()>(mount) : nullptr);
        EXPECT_EQ(outcome, "ok");
        const FileFacts after = FactsOf(looked);
        EXPECT_EQ(ReadFileText(looked), kNew);
        EXPECT_TRUE(after.SameIdentity(before))
            << "before: " << before.Describe() << "\nafter:  " << after.Describe();
        EXPECT_EQ(after.Inode == before.Inode, row.InPlace) << "the way taken";
        if (before.Links > 1) {
            EXPECT_EQ(ReadFileText(place.File("other-name.gsd")), kNew);
        }
        EXPECT_EQ(Names(place.Files()), names) << "a temporary file or copy was left";
        EXPECT_EQ(FilesUnder(place.Cache()), 0) << "a copy was left in the cache folder";
    }
}

// Inode flags set with chattr: carried to the new file, which only a file system that keeps
// them can show.
TEST(SaveKeepsTheFile, ItsInodeFlags)
{
    Place place;
    const std::string path = place.Put("flags.gsd", ::geteuid(), ::getegid(), 0644);
    if (!test::AddFlags(path, FS_NOATIME_FL | FS_NODUMP_FL))
        GTEST_SKIP() << "the file system of the temporary folder takes no chattr flags";
    const FileFacts before = FactsOf(path);
    ASSERT_EQ(before.Flags & (FS_NOATIME_FL | FS_NODUMP_FL), FS_NOATIME_FL | FS_NODUMP_FL);
    EXPECT_EQ(Save(path, kNew), "ok");
    EXPECT_EQ(ReadFileText(path), kNew);
    EXPECT_EQ(FactsOf(path).Flags, before.Flags);
}

// A write in place that fails puts the old bytes back; without a place for the copy of the old
// bytes the file is not touched at all.
TEST(SaveKeepsTheFile, AFailedWriteInPlaceLeavesTheOldBytes)
{
    if (::geteuid() != 0) GTEST_SKIP() << "the second user needs root";
    Place place;
    const std::string linked = place.Put("linked.gsd", NobodyUser, NobodyGroup, 0644);
    ASSERT_EQ(::link(linked.c_str(), place.File("other-name.gsd").c_str()), 0);
    Own(place.Files(), NobodyUser, NobodyGroup, 0755);
    const std::string big(64 * 1024, 'x');

    const std::string tooLarge = InChild(
        [&] {
            ::setenv("XDG_CACHE_HOME", place.Cache().c_str(), 1);
            return Save(linked, big);
        },
        NobodyUser, FileSizeLimit(8192));
    EXPECT_EQ(tooLarge, "failed: File too large");
    EXPECT_EQ(ReadFileText(linked), kOld);
    EXPECT_EQ(ReadFileText(place.File("other-name.gsd")), kOld);
    EXPECT_EQ(Names(place.Files()), (std::vector<std::string>{"linked.gsd", "other-name.gsd"}));

    // A read-only folder and no cache folder: no copy, no write.
    Own(place.Files(), Root, Root, 0755);
    const std::string noCopy = InChild([&] {
        ::unsetenv("XDG_CACHE_HOME");
        ::setenv("HOME", "/nonexistent", 1);
        return Save(linked, kNew);
    });
    EXPECT_EQ(noCopy, "failed: Permission denied");
    EXPECT_EQ(ReadFileText(linked), kOld);
    EXPECT_EQ(FilesUnder(place.Cache()), 0);
}

// The handler a program that ends on a signal installs: the save's cleanup, then the signal's
// usual end.
extern "C" void EndOnSignal(int signalNumber)
{
    DiscardSaveInProgress();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

TEST(SaveKeepsTheFile, ASignalDuringTheSaveLeavesNoTemporaryFile)
{
    struct Row {
        const char* Name;
        int Signal;
        bool Linked;           // a second hard link: the save is written in place
        bool AtTheFileItself;  // the signal comes at the file's own flush, else at the temporary's
        const char* Content;   // what the file holds afterwards
    } const rows[] = {
        {"interrupt while the temporary file is flushed", SIGINT, false, false, kOld},
        {"terminate while the copy of the old bytes is flushed", SIGTERM, true, false, kOld},
        {"hang-up while the file is written in place", SIGHUP, true, true, kNew},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TempFolder folder;
        const std::string path = folder.Write("doc.gsd", kOld);
        if (row.Linked) {
            ASSERT_EQ(::link(path.c_str(), folder.File("other.gsd").c_str()), 0);
        }
        const std::vector<std::string> names = Names(folder.Path());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, EndOnSignal);
            g_signalPrefix = row.AtTheFileItself ? path : folder.File(".");
            g_signalNumber = row.Signal;
            Save(path, kNew);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.Signal)
            << "the child ended with status " << status;
        EXPECT_EQ(ReadFileText(path), row.Content);
        EXPECT_EQ(Names(folder.Path()), names);
    }
}

}  // namespace
}  // namespace quorvel
