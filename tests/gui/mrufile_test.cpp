// The recent files in the ini file as running editors share it: one write per open or save and
// none when the list stays the same, the lock beside the ini file held by another program, and
// five real editors opening five files at once.
#include "../core/support/ReplacementCounter.h"
#include "support/TempProgramFolder.h"
#include "support/WindowDriver.h"

#include "gsd/Document.h"
#include "gsd/Writer.h"
#include "mru/MRUList.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString WriteGsd(const QString& path)
{
    QFile file(path);
    const QByteArray content =
        QByteArray::fromStdString(quorvel::GSDContent(quorvel::GsdDocument{}));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
}

// Each open or save that changes the list replaces the ini file once; one that leaves the list
// as it is (the file is already the most recent) does not write it at all.
TEST(SharedRecentFiles, OneWritePerOpenOrSaveAndNoneWhenTheListStaysTheSame)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const QString first = WriteGsd(folder.Path() + "FIRST.GSD");
    const QString second = WriteGsd(folder.Path() + "SECOND.GSD");
    auto w = folder.MakeWindow();
    quorvel::test::ReplacementCounter replaced(QFile::encodeName(folder.Path()).toStdString(),
                                               "Quorvel.ini");
    const struct {
        const char* Step;
        std::function<bool()> Run;
        int Writes;
    } steps[] = {
        {"open a first file", [&] { return w->open(first); }, 1},
        {"open it again", [&] { return w->open(first); }, 0},
        {"save it", [&] { return w->saveAs(first); }, 0},
        {"open a second file", [&] { return w->open(second); }, 1},
        {"save the first again", [&] { return w->saveAs(first); }, 1},
        {"Save without a dialog",
         [&] {
             w->click("mnuFileSave_Eng");
             return folder.Platform.Boxes.empty();
         },
         0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        ASSERT_TRUE(step.Run());
        EXPECT_EQ(replaced.Take(), step.Writes);
    }
    // The dialogs' folder went into those same writes.
    EXPECT_EQ(ReadBytes(folder.Path() + "Quorvel.ini"),
              "[MRUMenu]\n1=" + QFile::encodeName(first) + "\n2=" + QFile::encodeName(second) +
                  "\n[Settings]\nLastFolder=" + QFile::encodeName(folder.Path()).chopped(1) + "\n");
}

// Another program holding the lock file: util-linux flock(1), which locks it and keeps it until
// the object goes.
class LockHolder {
public:
    explicit LockHolder(const QString& lockPath)
    {
        process_.start(QStandardPaths::findExecutable("flock"),
                       {"--exclusive", lockPath, "sh", "-c", "echo held; exec cat"});
        held_ = process_.waitForStarted(5000) && process_.waitForReadyRead(5000) &&
                process_.readAllStandardOutput().startsWith("held");
    }
    ~LockHolder()
    {
        process_.closeWriteChannel();  // cat ends, and flock lets go
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool Held() const { return held_; }

private:
    QProcess process_;
    bool held_ = false;
};

// While another program keeps the lock, an open and a save are done all the same after a
// bounded wait; the recent files are left as they were, and one box in the language of the run
// says so.
TEST(SharedRecentFiles, ALockHeldByAnotherProgramIsWaitedForABoundedTimeAndTold)
{
    const struct {
        QStringList Arguments;
        bool Save;
    } cases[] = {{{}, false}, {{"/japanese"}, false}, {{}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        SCOPED_TRACE(c.Save ? "save" : "open");
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        const QByteArray stored = "[MRUMenu]\n1=/elsewhere/OLD.GSD\n";
        folder.Write("Quorvel.ini", stored);
        const QString file = WriteGsd(folder.Path() + "DOC.GSD");
        auto w = folder.MakeWindow(c.Arguments);
        const QStringList menuBefore =
            w->menuItems(c.Arguments.isEmpty() ? "mnuFileMRU_Eng" : "mnuFileMRU");

        LockHolder holder(folder.Path() + "Quorvel.ini.lock");
        ASSERT_TRUE(holder.Held());
        QElapsedTimer waited;
        waited.start();
        if (c.Save) {
            folder.Platform.SaveFileNames.push_back(file);
            w->click("toolbtnSave");
        } else {
            folder.Platform.OpenFileNames.push_back(file);
            w->click("toolbtnOpen");
        }
        const qint64 elapsed = waited.elapsed();
        EXPECT_GE(elapsed, 1900);
        EXPECT_LT(elapsed, 10000);

        EXPECT_EQ(FileNameToBytes(w->fileName()), QFile::encodeName(file));
        EXPECT_TRUE(w->caption().endsWith(" - DOC.GSD"));
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_EQ(folder.Platform.Boxes[0].Text, CoreMessage(*w, quorvel::MRUInUseMessage));
        EXPECT_EQ(folder.Platform.Boxes[0].Caption, folder.Path() + "Quorvel.ini");
        EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Warning);
        EXPECT_EQ(ReadBytes(folder.Path() + "Quorvel.ini"), stored);
        EXPECT_EQ(w->menuItems(c.Arguments.isEmpty() ? "mnuFileMRU_Eng" : "mnuFileMRU"),
                  menuBefore);
    }
}

// Once the holder lets go, the next open lists the file as usual.
TEST(SharedRecentFiles, AfterTheHolderLetsGoTheNextOpenIsListed)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const QString file = WriteGsd(folder.Path() + "DOC.GSD");
    auto w = folder.MakeWindow();
    {
        LockHolder holder(folder.Path() + "Quorvel.ini.lock");
        ASSERT_TRUE(holder.Held());
        ASSERT_FALSE(w->open(file));  // the box of the list in use
    }
    ASSERT_TRUE(w->open(file));
    EXPECT_TRUE(ReadBytes(folder.Path() + "Quorvel.ini")
                    .startsWith("[MRUMenu]\n1=" + QFile::encodeName(file) + "\n"));
}

// Five real editors started at once, each opening its own file from the command line: every
// one of the five additions is in the stored list afterwards. Each editor runs offscreen and
// ends once its window is shown.
TEST(SharedRecentFiles, FiveEditorsOpeningAtOnceKeepEveryAddition)
{
    const QString editor = QStringLiteral(QUORVEL_PROGRAM_DIR) + "/Quorvel";
    ASSERT_TRUE(QFile::exists(editor));
    QTemporaryDir program;
    ASSERT_TRUE(QFile::copy(editor, program.filePath("Quorvel")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_TEST_DATA) + "/window/Unit_A.fnl",
                            program.filePath("Unit_A.fnl")));
    QTemporaryDir runtime;  // the editors' own, so that Qt does not warn of a missing one
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QUORVEL_EXIT_AFTER_SHOW", "1");
    // Under the sanitizers: what the libraries of a real window keep at exit (fonts) is not what
    // this test looks at; the window tests in this process run under the leak check.
    if (environment.contains("ASAN_OPTIONS")) {
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    }

    constexpr int Copies = 5;
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(program.filePath("Quorvel.ini"));
        QStringList files;
        for (int copy = 0; copy < Copies; ++copy) {
            files << WriteGsd(program.filePath(QString("DOC%1.GSD").arg(copy)));
        }
        std::vector<std::unique_ptr<QProcess>> editors;
        for (const QString& file : files) {
            editors.push_back(std::make_unique<QProcess>());
            editors.back()->setProcessEnvironment(environment);
            editors.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            editors.back()->start(program.filePath("Quorvel"), {file});
        }
        for (const auto& process : editors) {
            // An editor that shows a box would wait for an answer: it counts as a failure.
            const bool ended = process->waitForFinished(30000);
            EXPECT_TRUE(ended);
            if (!ended) {
                process->kill();
                process->waitForFinished(5000);
            }
            EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process->exitCode(), 0);
        }
        const QByteArray ini = ReadBytes(program.filePath("Quorvel.ini"));
        for (const QString& file : files) {
            EXPECT_TRUE(ini.contains("=" + QFile::encodeName(file) + "\n"))
                << file.toStdString() << " in\n"
                << ini.toStdString();
        }
        EXPECT_EQ(ini.count('\n'), Copies + 1) << ini.toStdString();
    }
}

}  // namespace
