// The unsaved document outlives its editor: the recovery file written a short while after the
// last change and removed once the document is unmodified, the question at the next start, a
// running copy that keeps its own, and a real editor process ended by each termination signal.
#include "support/FileBytes.h"
#include "support/TempProgramFolder.h"

#include "app/RecoveryKeeper.h"
#include "app/frmMain_Src.h"
#include "gsd/Document.h"
#include "gsd/Recovery.h"
#include "gsd/Writer.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

const QString Title = "TOVANE GSD File Editor ( for ZEL-K )";
const QString AppTitle = "TOVANE GSD File Editor";

// A state folder of its own ($XDG_STATE_HOME) for the windows made while it lives.
class StateFolder {
public:
    StateFolder() : old_(qgetenv("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir_.path()));
    }
    ~StateFolder() { qputenv("XDG_STATE_HOME", old_); }
    QString Path() const { return dir_.path(); }
    QString Recovery() const { return dir_.path() + "/quorvel/recovery/"; }
    // The names in the recovery folder, hidden ones (a safe save's temporary file) included.
    QStringList Names() const
    {
        return QDir(Recovery()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList RecoveryFiles() const
    {
        return QDir(Recovery()).entryList({"*.recovery"}, QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

quorvel::GsdDocument Mine()
{
    quorvel::GsdDocument document;
    document.InputParams = {quorvel::MakeFunctionID('A', '1')};
    document.Description = "Mine";
    return document;
}

quorvel::RecoveryRecord ReadRecord(const QString& path)
{
    quorvel::RecoveryRecord record;
    EXPECT_TRUE(quorvel::ParseRecoveryText(ReadAll(path).toStdString(), record))
        << path.toStdString();
    return record;
}

QString RestoreQuestion(const QString& name, long long time)
{
    return "A document that was not saved was found (" + name + ", " +
           QDateTime::fromSecsSinceEpoch(time).toString("yyyy-MM-dd HH:mm:ss") + "). Restore it?";
}

}  // namespace

// Written about two seconds after the last change (not at once), readable by the user only,
// holding the file name and the document; removed by a save, by New and by closing with No.
TEST(Recovery, KeptAfterTheLastChangeAndRemovedOnceUnmodified)
{
    struct Case {
        const char* Name;
        std::function<void(std::unique_ptr<WindowDriver>&)> End;
    };
    const Case cases[] = {
        {"save", [](auto& w) { w->click("mnuFileSave_Eng"); }},
        {"new, not saved",
         [](auto& w) {
             w->discardChanges();
             w->click("mnuFileNew_Eng");
         }},
        {"closed, not saved",
         [](auto& w) {
             w->discardChanges();
             w->window().close();
             w.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StateFolder state;
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        auto w = folder.MakeWindow();
        ASSERT_TRUE(w->load(Mine(), "t.gsd"));
        EXPECT_TRUE(state.Names().isEmpty());  // an unmodified document keeps none

        w->type("txtDescription", " kept");
        EXPECT_TRUE(state.RecoveryFiles().isEmpty());  // not at once
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.RecoveryFiles().size() == 1; },
                                    TRecoveryKeeper::Delay + 3000));
        const QString path = state.Recovery() + state.RecoveryFiles()[0];
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ASSERT_EQ(::stat(QFile::encodeName(state.Recovery()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        const quorvel::RecoveryRecord record = ReadRecord(path);
        EXPECT_EQ(QString::fromStdString(record.FileName), folder.Path() + "t.gsd");
        EXPECT_NEAR(static_cast<double>(record.Time), static_cast<double>(std::time(nullptr)), 30);
        EXPECT_NE(record.Content.find("Model_Name = \"Mine kept\""), std::string::npos)
            << record.Content;
        // A change of a document that is modified already is kept as well.
        w->type("txtDescription", " too");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return ReadRecord(path).Content.find("Model_Name = \"Mine kept too\"") !=
                       std::string::npos;
            },
            TRecoveryKeeper::Delay + 3000));

        c.End(w);
        EXPECT_TRUE(state.RecoveryFiles().isEmpty());
        if (w) {
            // Unmodified, it stays without one.
            QTest::qWait(TRecoveryKeeper::Delay + 300);
            EXPECT_TRUE(state.RecoveryFiles().isEmpty());
        }
    }
}

// A recovery file no running copy owns brings one question at the next start: Yes restores the
// document (beyond the limits too) as a modified document of its file, No deletes the file,
// Cancel keeps it for later.
TEST(Recovery, TheNextStartAsksAboutAnUnownedDocument)
{
    quorvel::GsdDocument beyond;
    beyond.InputParams = {quorvel::MakeFunctionID('A', '1'), quorvel::MakeFunctionID('B', '1'),
                          quorvel::MakeFunctionID('C', '1')};
    beyond.ConnectedControllers = 31;  // 2 x 31 x 3 + 2 input bytes: past 160
    beyond.Description = "Beyond";
    for (const Platform::Answer answer :
         {Platform::Answer::Yes, Platform::Answer::No, Platform::Answer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        StateFolder state;
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        const QString file = folder.Path() + "t.gsd";
        const quorvel::RecoveryRecord record{file.toStdString(), 1'700'000'000,
                                             quorvel::GSDContent(beyond)};
        ASSERT_TRUE(QDir().mkpath(state.Recovery()));
        WriteAll(state.Recovery() + "1-found.recovery",
                 QByteArray::fromStdString(quorvel::RecoveryText(record)));

        folder.Platform.Answers.push_back(answer);
        auto w = folder.MakeWindow();
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_EQ(folder.Platform.Boxes[0].Text, RestoreQuestion(file, record.Time));
        EXPECT_EQ(folder.Platform.Boxes[0].Caption, AppTitle);
        EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Question);
        EXPECT_EQ(folder.Platform.Boxes[0].BoxButtons, Platform::Buttons::YesNoCancel);
        const bool kept = QFileInfo::exists(state.Recovery() + "1-found.recovery");
        switch (answer) {
        case Platform::Answer::Yes:
            EXPECT_EQ(w->text("txtDescription"), "Beyond");
            EXPECT_EQ(w->items("listInputParams").size(), 3);
            EXPECT_EQ(w->text("txtConnectedControllers"), "31");
            EXPECT_TRUE(w->modified());
            EXPECT_EQ(w->caption(), Title + " - t.gsd*");
            EXPECT_EQ(w->fileName(), file);
            // This copy keeps the document in a file of its own now.
            EXPECT_FALSE(kept);
            EXPECT_EQ(state.RecoveryFiles().size(), 1);
            break;
        case Platform::Answer::No:
            EXPECT_FALSE(kept);
            EXPECT_TRUE(state.Names().isEmpty());
            EXPECT_FALSE(w->modified());
            break;
        default:
            EXPECT_TRUE(kept);
            EXPECT_FALSE(w->modified());
            EXPECT_EQ(w->caption(), Title);
            break;
        }
    }
}

// A new document is named as such; the question in Japanese.
TEST(Recovery, AnUntitledDocumentInJapanese)
{
    StateFolder state;
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.SetCodePage("UTF-8");
    ASSERT_TRUE(QDir().mkpath(state.Recovery()));
    const quorvel::RecoveryRecord record{"", 1'700'000'000, quorvel::GSDContent(Mine())};
    WriteAll(state.Recovery() + "2-new.recovery",
             QByteArray::fromStdString(quorvel::RecoveryText(record)));
    folder.Platform.Answers.push_back(Platform::Answer::Yes);
    auto w = folder.MakeWindow({"/japanese"});
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(folder.Platform.Boxes[0].Text,
              QString::fromUtf8("保存されていないドキュメントが見つかりました（無題、") +
                  QDateTime::fromSecsSinceEpoch(record.Time).toString("yyyy-MM-dd HH:mm:ss") +
                  QString::fromUtf8("）。復元しますか？"));
    EXPECT_EQ(folder.Platform.Boxes[0].Caption, AppTitle);
    EXPECT_EQ(w->text("txtDescription"), "Mine");
    EXPECT_TRUE(w->modified());
    EXPECT_TRUE(w->fileName().isEmpty());
}

// A copy that still runs keeps its own recovery file: a second copy started meanwhile asks
// nothing and leaves it alone.
TEST(Recovery, ARunningCopyKeepsItsOwn)
{
    StateFolder state;
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    auto first = folder.MakeWindow();
    first->type("txtDescription", " first");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.RecoveryFiles().size() == 1; },
                                TRecoveryKeeper::Delay + 3000));
    auto second = folder.MakeWindow();
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    EXPECT_EQ(state.RecoveryFiles().size(), 1);
    EXPECT_FALSE(second->modified());
}

// The editor as a process of its own for the test below (run only by it): opens the file of
// QUORVEL_CHILD_FOLDER, types into the description, says "ready" and runs until its end.
TEST(RecoveryChild, DISABLED_EditsAndWaitsForItsEnd)
{
    const QString folder = qEnvironmentVariable("QUORVEL_CHILD_FOLDER");
    ASSERT_FALSE(folder.isEmpty());
    qputenv("XDG_STATE_HOME", qgetenv("QUORVEL_CHILD_STATE"));
    RecordingPlatform platform(folder);
    WindowDriver w(platform, {folder + "t.gsd"});
    w.type("txtDescription", " unsaved");
    ASSERT_TRUE(w.modified());
    TRecoveryKeeper::EndOnSignals();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // Ended from inside the loop by exit(), as Qt's X11 plugin ends the program when the X
    // server goes away.
    if (qEnvironmentVariableIsSet("QUORVEL_CHILD_EXIT")) {
        QTimer::singleShot(300, [] { std::exit(1); });
    }
    QApplication::exec();
}

// SIGTERM, SIGHUP and SIGINT end a real editor process with the signal's status, its unsaved
// document in a recovery file at once (long before the quiet time is up) and no temporary file
// left, and so does an exit() from inside its loop; the next start offers it and restores it.
TEST(Recovery, EachSignalOrExitKeepsTheUnsavedDocument)
{
    // 0: no signal, the process ends itself by exit(1), as when the X server goes away.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, 0}) {
        SCOPED_TRACE(signal);
        StateFolder state;
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        folder.Write("t.gsd", QByteArray::fromStdString(quorvel::GSDContent(Mine())));

        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> variables;
        for (char** v = environ; *v != nullptr; ++v) {
            variables.emplace_back(*v);
        }
        variables.push_back("QUORVEL_CHILD_FOLDER=" + folder.Path().toStdString());
        variables.push_back("QUORVEL_CHILD_STATE=" + state.Path().toStdString());
        if (signal == 0) {
            variables.push_back("QUORVEL_CHILD_EXIT=1");
        }
        std::vector<char*> envp;
        for (std::string& v : variables) {
            envp.push_back(v.data());
        }
        envp.push_back(nullptr);
        std::string self = QFileInfo("/proc/self/exe").symLinkTarget().toStdString();
        std::string filter = "--gtest_filter=RecoveryChild.DISABLED_EditsAndWaitsForItsEnd";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);

        std::string said;
        pollfd wait{out[0], POLLIN, 0};
        while (said.find("ready\n") == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            said.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        ASSERT_NE(said.find("ready\n"), std::string::npos) << said;
        EXPECT_TRUE(state.RecoveryFiles().isEmpty());  // the quiet time is not up yet
        if (signal != 0) {
            ASSERT_EQ(::kill(child, signal), 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), signal);
        } else {
            EXPECT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 1);
        }

        ASSERT_EQ(state.RecoveryFiles().size(), 1);
        const QString name = state.RecoveryFiles()[0];
        EXPECT_EQ(state.Names(), (QStringList{name, name + ".lock"}));  // no temporary file

        folder.Platform.Answers.push_back(Platform::Answer::Yes);
        auto w = folder.MakeWindow();
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_TRUE(folder.Platform.Boxes[0].Text.startsWith(
            "A document that was not saved was found (" + folder.Path() + "t.gsd, "))
            << folder.Platform.Boxes[0].Text.toStdString();
        EXPECT_EQ(w->text("txtDescription"), "Mine unsaved");
        EXPECT_EQ(w->items("listInputParams"), (QStringList{"Alpha [A1]"}));
        EXPECT_TRUE(w->modified());
        EXPECT_EQ(w->caption(), Title + " - t.gsd*");
    }
}
