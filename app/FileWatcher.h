#pragma once

#include "text/FileIdentity.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// Watches the file of the open document and tells when another program changed, replaced or
// removed it. What counts as a change is measured from the identity the document remembers at
// every open and save (Watch, connected to the document's fileChanged), so the editor's own
// save, which the document announces, never counts as one. The folder is watched too: a replace
// by rename or a delete ends the watch on the old file, and a file made again at the path is
// found there.
class TFileWatcher : public QObject {
    Q_OBJECT

public:
    explicit TFileWatcher(QObject* parent = nullptr);

    // Watches the file at `path` (the file system's name), whose identity at the last open or
    // save was `identity`; an empty path stops watching (a new document).
    void Watch(const QString& path, const quorvel::FileIdentity& identity);

signals:
    // The file changed, was replaced or disappeared since the last Watch or the last signal;
    // `removed` when there is no file at the path now. Sent once per change of identity.
    void changedByAnotherProgram(bool removed);

private:
    void Look();
    void Rewatch();

    QFileSystemWatcher* watcher_;
    QString path_;
    quorvel::FileIdentity told_;  // at the last signal (or the last Watch)
};
