// The entry point: the command line's answers without a window (usage, version, an unknown
// option), the run's start without a display and its locale, the application object with its
// exception guard, the title, the main window and the
// About dialog, the message loop.
#include "app/Application.h"
#include "app/ExitAfterFirstPaint.h"
#include "app/Icons.h"
#include "app/RecoveryKeeper.h"
#include "app/RunStart.h"
#include "app/frmMain_Src.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "text/CodePage.h"
#include "text/CommandLine.h"
#include "text/SharedTexts.h"
#include "ui/Fonts.h"
#include "ui/frmVersion_Src.h"

#include <QThreadPool>
#include <QtPlugin>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

// The program's PNG reader (app/PngReader.cpp): reading the pictures of start-up loads no image
// format plugin.
Q_IMPORT_PLUGIN(TPngPlugin)

namespace {

// Writes a UTF-8 text of the core to `stream` in the terminal's character set; false when it
// could not be written.
bool Print(std::FILE* stream, const std::string& utf8)
{
    const std::string shown = quorvel::CodePage::FromLocale().FromUtf8OrKeep(utf8);
    return std::fwrite(shown.data(), 1, shown.size(), stream) == shown.size() &&
           std::fflush(stream) == 0;
}

// What a command line that asks for no window gets: the usage or the version on standard output
// (status 0, or 1 when it cannot be written), or the unknown option on standard error (status 2).
int AnswerWithoutWindow(const quorvel::CommandLine& commandLine)
{
    using Action = quorvel::CommandLine::Action;
    switch (commandLine.Do) {
    case Action::Help:
        return Print(stdout, quorvel::UsageText(commandLine.UseEnglish)) ? 0 : 1;
    case Action::Version:
        return Print(stdout, quorvel::VersionText("quorvel")) ? 0 : 1;
    case Action::Error:
        Print(stderr, quorvel::CommandLineErrorText(commandLine));
        return 2;
    case Action::Run:
        break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The usage and the version need no display, so they are answered before the application
    // object exists. A parameter unknown here may be one of Qt's own ("--platform"), which the
    // application object takes out of the list; the rest is judged after it.
    const quorvel::CommandLine early =
        quorvel::ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (early.Do == quorvel::CommandLine::Action::Help ||
        early.Do == quorvel::CommandLine::Action::Version) {
        return AnswerWithoutWindow(early);
    }
    TRunStart start(early.UseEnglish);
    TApplication application(argc, argv);
    start.Started();
    application.setPlatform(&DesktopPlatform());
    // A kill or the end of the session keeps the unsaved document in its recovery file.
    TRecoveryKeeper::EndOnSignals();
    // Qt 6.4 splits every fill of 96 scan lines or more across the global thread pool, however
    // narrow, and waits for it: the first paint of the window (the frames of its group boxes and
    // of its pages, its scroll bars) had the pool start five threads, each with its stack and its
    // heap, for strips a few pixels wide that one thread paints in less time than it takes to
    // start another. Nothing of the editor runs on the global pool (the platform's worker runs
    // on a thread of its own), so one pool thread does Qt's split fills; the pixels are the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    try {
        // The task-bar name. Not the display name: Qt would append it to every window title.
        application.setApplicationName(QString::fromUtf8(quorvel::ApplicationTitle));
        // Ties the window to the installed desktop entry quorvel.desktop (its icon, its name in
        // docks and task bars; the application id on Wayland).
        application.setDesktopFileName(QStringLiteral("quorvel"));
        InstallFontSubstitutions();
        application.setWindowIcon(ProgramIcon());

        // From argv itself (which Qt has rid of its own options): arguments() would turn the
        // bytes of a file name that are not UTF-8 into U+FFFD.
        QStringList arguments;
        for (int i = 1; i < argc; ++i) {
            arguments << FileNameFromBytes(QByteArray(argv[i]));
        }
        std::vector<std::string> parameters;
        for (const QString& argument : arguments) {
            parameters.push_back(FileNameToStdString(argument));
        }
        const quorvel::CommandLine commandLine = quorvel::ParseCommandLine(parameters);
        if (commandLine.Do != quorvel::CommandLine::Action::Run) {
            return AnswerWithoutWindow(commandLine);
        }
        TfrmMain frmMain(DesktopPlatform(), arguments);
        // The About dialog is made when it is first asked for: most runs never show it. Its
        // fonts are among the substitutions installed above.
        std::unique_ptr<TfrmVersion> frmVersion;
        frmMain.setVersionDialogMaker([&frmVersion, &frmMain] {
            frmVersion = std::make_unique<TfrmVersion>(frmMain.language().UseEnglish, &frmMain);
            frmVersion->setProgramPicture(ProgramIcon());
            frmVersion->setEmblemPicture(EmblemIcon());
            return frmVersion.get();
        });
        // For start-up measurements (QUORVEL_EXIT_AFTER_SHOW): the run ends after the first paint.
        TExitAfterFirstPaint::Install(frmMain);
        frmMain.show();
        const int status = application.exec();
        frmMain.setVersionDialog(nullptr);
        frmMain.setVersionDialogMaker(nullptr);
        return status;
    } catch (const std::exception& e) {
        application.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        application.ShowException(QStringLiteral("Unknown exception."));
    }
    // The exception was shown; the run still failed.
    return 1;
}
