// The start of a run as a process sees it: without a display the editor ends with one line and
// status 1; a Japanese run formats dates the Japanese way in Qt's file dialog, and leaves the
// environment and the C library's locale as the user set them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

QString U8(const char* utf8) { return QString::fromUtf8(utf8); }

// Status keeps -1 when the process did not end in time or could not start, and both texts stay
// empty then. A crash gives 128, so neither can pass for the status 0 or 1 that the tests expect.
struct Finished {
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs `program` with `arguments` in `environment`.
Finished RunProcess(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Finished finished;
    // False after 30 seconds or a failed start. Leaving here destroys the QProcess, which kills a
    // child that is still running, so a hung program does not outlive its test.
    if (!process.waitForFinished(30000)) return finished;
    finished.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128;
    finished.Out = QString::fromUtf8(process.readAllStandardOutput());
    finished.Err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

// Starts from the caller's environment, so paths and libraries are still found. QT_QPA_PLATFORM
// has to go as well as the two display variables: with "offscreen" in it, for example, Qt would
// start without a display.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("QUORVEL_EXIT_AFTER_SHOW", "1");  // a window, should one come, ends
    return environment;
}

TEST(RunStart, WithoutADisplayOneLineAndStatusOne)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        QString Display;  // empty: not set
        QString Err;
    } const cases[] = {
        {"no DISPLAY", {"a.gsd"}, "", "quorvel: cannot open the display (DISPLAY is not set)\n"},
        {"no DISPLAY, Japanese",
         {"/japanese", "a.gsd"},
         "",
         U8("quorvel: ディスプレイを開けません（DISPLAY が設定されていません）\n")},
        // A display that nobody serves: the window system's own reason.
        {"DISPLAY without a server",
         {},
         ":98",
         "quorvel: cannot open the display (could not connect to display :98)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QProcessEnvironment environment = WithoutDisplay();
        // An empty Display leaves the variable absent, as WithoutDisplay made it, instead of
        // setting it to an empty text.
        if (!c.Display.isEmpty()) environment.insert("DISPLAY", c.Display);
        const Finished run =
            RunProcess(QStringLiteral(QUORVEL_PROGRAM_DIR) + "/Quorvel", c.Arguments, environment);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, "");
        // The whole error output is compared, line end included, so one extra warning line fails
        // the case.
        EXPECT_EQ(run.Err, c.Err);
    }
}

TEST(RunStart, AJapaneseRunFormatsTheDialogsDatesTheJapaneseWay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("a.gsd");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(2048, 'x'));
    // The bytes must reach the file before its time is set: a buffered write carried out later, at
    // close, would move the modification time to now.
    ASSERT_TRUE(out.flush());
    out.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6), QTimeZone::utc()),
                    QFileDevice::FileModificationTime);
    out.close();

    struct Case {
        const char* Name;
        const char* Language;
        const char* LcAll;  // nullptr: not set
        // Lines that must occur in the probe's output, in whatever order; other lines are allowed.
        // The case without LC_ALL sets no expectation for "system".
        QStringList Expected;
    } const cases[] = {
        {"japanese",
         "japanese",
         "C.UTF-8",
         {"default=ja_JP", "system=ja_JP", "date=2021/03/04 5:06", "LC_ALL=C.UTF-8",
          "ctype=C.UTF-8"}},
        {"japanese without LC_ALL",
         "japanese",
         nullptr,
         {"default=ja_JP", "date=2021/03/04 5:06", "LC_ALL=(unset)", "ctype=C.UTF-8"}},
        // English keeps the user's locale for everything.
        {"english",
         "english",
         "C.UTF-8",
         {"default=C", "system=C", "date=4 Mar 2021 05:06:00", "LC_ALL=C.UTF-8", "ctype=C.UTF-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TZ", "UTC");
        // LC_ALL outranks LC_TIME, which outranks LANG. With the first two removed, the case
        // without LC_ALL gets its "ctype=C.UTF-8" from LANG, whatever the tester's own settings
        // are.
        environment.remove("LC_ALL");
        environment.remove("LC_TIME");
        environment.insert("LANG", "C.UTF-8");
        if (c.LcAll != nullptr) environment.insert("LC_ALL", c.LcAll);
        const Finished run =
            RunProcess(QStringLiteral(QUORVEL_LOCALE_PROBE), {c.Language, file}, environment);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        // Split so that whole lines are compared: "default=C" must not be satisfied by a line such
        // as "default=C.UTF-8".
        const QStringList lines = run.Out.split('\n');
        for (const QString& expected : c.Expected)
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " in\n"
                                                  << run.Out.toStdString();
    }
}

}  // namespace
