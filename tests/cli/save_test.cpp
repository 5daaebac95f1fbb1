// quorvel-gsd write keeps what lies around the file it saves: the system's own guards on links,
// the file's ACL, owner and other hard links, a folder it may not write; a signal that ends the
// tool during a save leaves no temporary file and gives the signal's usual status.

#include "../core/support/FileFacts.h"
#include "../core/support/TempFolder.h"
#include "ToolRun.h"

#include "text/AtomicFile.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <algorithm>

namespace clitest {
namespace {

using quorvel::test::FactsOf;
using quorvel::test::FileFacts;
using quorvel::test::Names;
using quorvel::test::NobodyGroup;
using quorvel::test::NobodyUser;

const std::string Old = "the old file\n";

// A program folder that the second user may run the tool from.
class SharedProgramFolder : public ProgramFolder {
public:
    SharedProgramFolder() { fs::permissions(Folder(), fs::perms(0755)); }
    std::string Put(const std::string& name, uid_t user, gid_t group, mode_t mode) const
    {
        WriteFile(Work(name), Old);
        EXPECT_EQ(chown(Work(name).c_str(), user, group), 0);
        EXPECT_EQ(chmod(Work(name).c_str(), mode), 0);
        return Work(name);
    }
    void WorkFolder(uid_t user, mode_t mode) const
    {
        EXPECT_EQ(chown((Folder() / "work").c_str(), user, user), 0);
        EXPECT_EQ(chmod((Folder() / "work").c_str(), mode), 0);
    }
};

TEST(Save, TheFileKeepsItsAclOwnerAndLinks)
{
    if (geteuid() != 0) GTEST_SKIP() << "the second user and the ACLs need root";
    struct Row {
        const char* Name;
        uid_t Saver;
        std::function<std::string(const SharedProgramFolder&)> SetUp;  // the file's name
    };
    const Row rows[] = {
        {"an ACL", 0,
         [](const SharedProgramFolder& p) {
             p.Put("acl.gsd", 0, 0, 0640);
             EXPECT_TRUE(quorvel::test::SetAcl(p.Work("acl.gsd"),
                                               "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"));
             return std::string("acl.gsd");
         }},
        {"a second hard link", 0,
         [](const SharedProgramFolder& p) {
             p.Put("linked.gsd", 0, 0, 0644);
             EXPECT_EQ(link(p.Work("linked.gsd").c_str(), p.Work("other.gsd").c_str()), 0);
             return std::string("linked.gsd");
         }},
        {"a file of another user", NobodyUser,
         [](const SharedProgramFolder& p) {
             p.WorkFolder(NobodyUser, 0755);
             p.Put("shared.gsd", 0, NobodyGroup, 0664);
             return std::string("shared.gsd");
         }},
        {"a read-only folder", NobodyUser,
         [](const SharedProgramFolder& p) {
             p.WorkFolder(0, 0755);
             p.Put("mine.gsd", NobodyUser, NobodyGroup, 0644);
             return std::string("mine.gsd");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SharedProgramFolder program;
        const fs::path cache = program.Folder() / "cache";
        fs::create_directory(cache);
        ASSERT_EQ(chown(cache.c_str(), NobodyUser, NobodyGroup), 0);
        const std::string name = row.SetUp(program);
        const FileFacts before = FactsOf(program.Work(name));
        const std::vector<std::string> names = Names(program.Folder() / "work");

        RunOptions options;
        options.User = row.Saver;
        options.Environment = {{"XDG_CACHE_HOME", cache.string()}};
        const RunResult result = program.Run({"write", name, "--input", "M1"}, options);
        EXPECT_EQ(result.Status, 0) << result.Err;
        const FileFacts after = FactsOf(program.Work(name));
        EXPECT_TRUE(after.SameIdentity(before))
            << "before: " << before.Describe() << "\nafter:  " << after.Describe();
        EXPECT_NE(ReadFile(program.Work(name)), Old);
        if (before.Links > 1) {
            EXPECT_EQ(ReadFile(program.Work("other.gsd")), ReadFile(program.Work(name)));
        }
        EXPECT_EQ(Names(program.Folder() / "work"), names);
    }
}

// Switches the kernel's guard on links in sticky folders on (Debian's default) for one scope,
// when it is off and may be switched.
class ProtectedSymlinks {
public:
    ProtectedSymlinks()
    {
        old_ = ReadFile(kPath);
        if (old_ == "1\n") {
            on_ = true;
        } else {
            std::ofstream(kPath) << "1\n";
            on_ = ReadFile(kPath) == "1\n";
        }
    }
    ~ProtectedSymlinks()
    {
        if (!old_.empty() && old_ != "1\n") std::ofstream(kPath) << old_;
    }
    bool On() const { return on_; }

private:
    static constexpr const char* kPath = "/proc/sys/fs/protected_symlinks";
    std::string old_;
    bool on_ = false;
};

// Another user plants a link in a shared sticky folder: the save fails where writing through
// the link fails, with the same reason, and the file it points to is untouched.
TEST(Save, ALinkPlantedInAStickyFolderMeetsTheSystemsGuard)
{
    if (geteuid() != 0) GTEST_SKIP() << "planting the link as another user needs root";
    const ProtectedSymlinks guard;
    if (!guard.On()) GTEST_SKIP() << "fs.protected_symlinks cannot be switched on here";
    SharedProgramFolder program;
    const fs::path shared = program.Folder() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const std::string victim = program.Put("victim.txt", 0, 0, 0644);
    const std::string planted = (shared / "x.gsd").string();
    ASSERT_EQ(quorvel::test::InChild(
                  [&] { return symlink(victim.c_str(), planted.c_str()) == 0 ? "ok" : "no link"; }),
              "ok");
    const int direct = open(planted.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_LT(direct, 0) << "the system's guard does not hold here";
    ASSERT_EQ(errno, EACCES);
    const ino_t inode = FactsOf(victim).Inode;

    std::string error;
    EXPECT_FALSE(quorvel::WriteFileAtomically(planted, "new", error));
    EXPECT_EQ(error, "Permission denied");
    const RunResult result = program.Run({"write", planted, "--input", "M1"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, planted + ": Cannot Save File !! (Permission denied)\n");

    EXPECT_EQ(ReadFile(victim), Old);
    EXPECT_EQ(FactsOf(victim).Inode, inode);
    EXPECT_EQ(Names(shared), std::vector<std::string>{"x.gsd"});
}

// Runs the tool under ptrace and sends it `signal` as it enters its first fsync (the temporary
// file's, before the rename); the exit status as the shell gives it, -1 when the tool never
// flushed, -2 when this system permits no ptrace.
int RunSignalledAtTheFirstFlush(const ProgramFolder& program, const std::vector<std::string>& args,
                                int signal)
{
    const std::string exe = (program.Folder() / "quorvel-gsd").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir((program.Folder() / "work").c_str()) != 0) _exit(126);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
        raise(SIGSTOP);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) return -2;  // no ptrace here
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool sent = false;
    long deliver = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, deliver);
        deliver = 0;
        if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            if (!sent && ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
                info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_fsync) {
                kill(pid, signal);
                sent = true;
            }
        } else if (WSTOPSIG(status) != SIGTRAP) {
            deliver = WSTOPSIG(status);  // the signal goes on to the tool
        }
    }
    if (!sent) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Save, ASignalDuringASaveEndsTheToolAsUsualAndLeavesNoTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        ProgramFolder program;
        WriteFile(program.Work("doc.gsd"), Old);
        const int status =
            RunSignalledAtTheFirstFlush(program, {"write", "doc.gsd", "--input", "M1"}, signal);
        if (status == -2) GTEST_SKIP() << "ptrace is not permitted here";
        EXPECT_EQ(status, 128 + signal);
        EXPECT_EQ(ReadFile(program.Work("doc.gsd")), Old);
        EXPECT_EQ(Names(program.Folder() / "work"), std::vector<std::string>{"doc.gsd"});
    }
}

// A working folder longer than PATH_MAX: a relative name is saved in it.
TEST(Save, ARelativeNameInAVeryDeepWorkingFolder)
{
    ProgramFolder program;
    const std::string step(250, 'd');
    std::string deep = (program.Folder() / "work").string();
    for (int i = 0; i < 20; ++i) deep += "/" + step;
    ASSERT_GT(deep.size(), static_cast<std::size_t>(PATH_MAX));
    // Made and removed step by step: the whole path is too long for one call.
    const int start = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_TRUE(ChangeFolder((program.Folder() / "work").string()));
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(chdir(step.c_str()), 0);
    }
    ASSERT_EQ(fchdir(start), 0);

    RunOptions options;
    options.WorkingFolder = deep;
    const RunResult result = program.Run({"write", "x.gsd", "--input", "M1"}, options);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_FALSE(fs::exists("/x.gsd"));

    ASSERT_TRUE(ChangeFolder(deep));
    EXPECT_EQ(unlink("x.gsd"), 0) << "the file is not in the working folder";
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(chdir(".."), 0);
        ASSERT_EQ(rmdir(step.c_str()), 0);
    }
    ASSERT_EQ(fchdir(start), 0);
    close(start);
}

}  // namespace
}  // namespace clitest
