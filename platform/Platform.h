#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// What the desktop gives the editor beyond the widgets: message boxes, file dialogs, opening a
// document or an address with the associated program, the foreground, the program folder.
// The editor talks to it only through this interface, so that tests answer every question
// from a script and never block on a modal window.
class Platform {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Platform() = default;

    // A modal message box; an empty caption shows the desktop's default title. Yes is the
    // default button of a question; with Cancel among the buttons, Escape and the close box
    // answer Cancel, else a question's Escape answers No.
    virtual Answer MessageBox(QWidget* parent, const QString& text, const QString& caption,
                              Icon icon, Buttons buttons) = 0;

    // The open dialog (the file must exist); an empty text when the user cancels. `filters` in
    // Qt's form ("GSD File (*.gsd)", ...), the first one chosen. The dialog starts in `folder`,
    // or where it starts by itself when `folder` is empty.
    virtual QString GetOpenFileName(QWidget* parent, const QStringList& filters,
                                    const QString& folder) = 0;

    // The save dialog (asks before overwriting; adds the extension of the first filter's first
    // pattern, "gsd" for "GSD File (*.gsd)", when no extension is typed).
    virtual QString GetSaveFileName(QWidget* parent, const QStringList& filters,
                                    const QString& folder) = 0;

    // The print dialog for `printer`, which it sets up as the user chooses (printer, page size,
    // copies); true when the user chose to print, false when they cancelled.
    virtual bool PrintDialog(QWidget* parent, QPrinter& printer) = 0;

    // Opens `path` with the desktop's associated program, never through a shell. Returns a code
    // in the spirit of ShellExecute: above 32 success; 2 file not found; 31 no association;
    // other codes as they come.
    virtual int OpenDocument(const QString& path) = 0;

    // Opens an http or https address in the browser; false when it could not be handed over.
    virtual bool OpenUrl(const QString& url) = 0;

    // Brings `window` to the foreground; true when the desktop did so.
    virtual bool BringToFront(QWidget* window) = 0;

    // The folder of the running executable, with a trailing '/'.
    virtual QString ProgramFolder() = 0;
};

// The Qt implementation used by the editor.
Platform& DesktopPlatform();
