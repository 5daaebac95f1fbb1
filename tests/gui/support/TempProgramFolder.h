#pragma once

#include "Printers.h"
#include "RecordingPlatform.h"
#include "WindowDriver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class WindowDriver;

// A temporary program folder for one test: fixture function list files, an optional ini file,
// the recording platform that answers for it, and main windows made on it. The folder and all it
// holds go when the object goes.
class TempProgramFolder {
public:
    TempProgramFolder();

    // The folder, with a trailing '/'.
    QString Path() const;

    // Writes `content` as it stands (bytes) to `name` in the folder; returns the full path.
    QString Write(const QString& name, const QByteArray& content);
    // Copies tests/data/<fixture> into the folder under its own name; returns the full path.
    QString Copy(const QString& fixture);
    // Makes `name` a link to `target` (which need not exist); returns the full path.
    QString Link(const QString& name, const QString& target);
    // Makes a folder `name`; returns the full path.
    QString MakeFolder(const QString& name);
    // Writes the ini file with `CodePage=<name>` in its Settings section.
    void SetCodePage(const char* name);

    // A driver of a main window on this folder, started with `arguments` (the command line
    // without the program name). Its boxes and dialogs go to Platform.
    std::unique_ptr<WindowDriver> MakeWindow(const QStringList& arguments = {});

    RecordingPlatform Platform;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The texts of the items of a list widget, in order.
class TListBox;
QStringList ItemTexts(const TListBox* list);
