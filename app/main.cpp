// The entry point: the application object with its exception guard, the title, the main window
// and the About dialog, the message loop.
#include "app/Application.h"
#include "app/Fonts.h"
#include "app/Icons.h"
#include "app/SharedTexts.h"
#include "app/frmMain_Src.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"

#include "ui/frmVersion_Src.h"

#include <QTimer>

#include <exception>
#include <memory>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.setPlatform(&DesktopPlatform());
    try {
        // The task-bar name. Not the display name: Qt would append it to every window title.
        application.setApplicationName(QString::fromUtf8(ApplicationTitleText));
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
        TfrmMain frmMain(DesktopPlatform(), arguments);
        TfrmVersion frmVersion(frmMain.language().UseEnglish, &frmMain);
        frmVersion.setProgramPicture(ProgramIcon());
        frmVersion.setEmblemPicture(EmblemIcon());
        frmMain.setVersionDialog(&frmVersion);
        frmMain.show();
        // For start-up measurements: QUORVEL_EXIT_AFTER_SHOW=1 ends the run right after the
        // first show.
        if (qEnvironmentVariableIntValue("QUORVEL_EXIT_AFTER_SHOW") != 0)
            QTimer::singleShot(0, &application, &QCoreApplication::quit);
        application.exec();
        frmMain.setVersionDialog(nullptr);
    } catch (const std::exception& e) {
        application.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        application.ShowException(QStringLiteral("Unknown exception."));
    }
    return 0;
}
