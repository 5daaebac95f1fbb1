#include "app/FileWatcher.h"

#include "platform/FileNames.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

quorvel::FileIdentity IdentityNow(const QString& path)
{
    return quorvel::IdentityOf(FileNameToStdString(path));
}

}  // namespace

TFileWatcher::TFileWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Look(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Look(); });
}

void TFileWatcher::Watch(const QString& path, const quorvel::FileIdentity& identity)
{
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    path_ = path;
    told_ = identity;
    Rewatch();
}

void TFileWatcher::Rewatch()
{
    if (path_.isEmpty()) {
        return;
    }
    // The system drops the watch of a file that was removed or renamed over: the new file at the
    // path is watched again.
    if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) {
        watcher_->addPath(path_);
    }
    const QString folder = QFileInfo(path_).absolutePath();
    if (!watcher_->directories().contains(folder)) {
        watcher_->addPath(folder);
    }
}

void TFileWatcher::Look()
{
    if (path_.isEmpty()) {
        return;
    }
    Rewatch();
    const quorvel::FileIdentity now = IdentityNow(path_);
    if (now == told_) {
        return;  // another file of the folder, or the editor's own save
    }
    told_ = now;
    emit changedByAnotherProgram(!now.Exists);
}
