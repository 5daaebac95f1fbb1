#pragma once

#include "text/FileIdentity.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// Watches the file of the open document and tells when another program changed, replaced or
// removed it. It remembers the file's identity at every open and save (Watch), so the editor's
// own save, which is followed by Watch, never counts as a change. The folder is watched too: a
// replace by rename or a delete ends the watch on the old file, and a file made again at the
// path is found there.
class TFileWatcher : public QObject {
    Q_OBJECT

public:
    explicit TFileWatcher(QObject* parent = nullptr);

    // Remembers the identity of the file at `path` (the file system's name) as it is now and
    // watches it; an empty path stops watching (a new document).
    void Watch(const QString& path);
    // Whether the file is no longer the one last remembered, and still exists (a removed file
    // is simply written again).
    bool ChangedOnDisk() const;

signals:
    // The file changed, was replaced or disappeared since the last Watch or the last signal;
    // `removed` when there is no file at the path now. Sent once per change of identity.
    void changedByAnotherProgram(bool removed);

private:
    void Look();
    void Rewatch();

    QFileSystemWatcher* watcher_;
    QString path_;
    quorvel::FileIdentity remembered_;  // at the last open or save
    quorvel::FileIdentity told_;        // at the last signal (or the last Watch)
};
