/*
 * Gives a test its own folder on disk and points the recording platform at it. Fixtures and the
 * ini file all go through Write, and the helpers throw when the disk refuses, which stops a test
 * whose setup is incomplete. Windows made here refer to this object's Platform, so they must be
 * destroyed before it.
 */
#include "TempProgramFolder.h"

#include "WindowDriver.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

TempProgramFolder::TempProgramFolder() : dir_(std::make_unique<QTemporaryDir>())
{
    if (!dir_->isValid()) {
        throw std::runtime_error("cannot make a temporary program folder");
    }
    // This assignment bypasses the RecordingPlatform constructor that adds the slash, so it relies
    // on Path() ending in one.
    Platform.Folder = Path();
}

QString TempProgramFolder::Path() const { return dir_->path() + '/'; }

QString TempProgramFolder::Write(const QString& name, const QByteArray& content)
{
    const QString path = Path() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}

QString TempProgramFolder::Copy(const QString& fixture)
{
    QFile source(QStringLiteral(QUORVEL_TEST_DATA) + '/' + fixture);
    if (!source.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing fixture " + fixture.toStdString());
    }
    // Only the last part of the name is kept: "a/b.gsd" lands as "b.gsd", so two fixtures with the
    // same file name overwrite each other.
    return Write(fixture.section('/', -1), source.readAll());
}

QString TempProgramFolder::Link(const QString& name, const QString& target)
{
    const QString path = Path() + name;
    if (!QFile::link(target, path)) {
        throw std::runtime_error("cannot link " + path.toStdString());
    }
    return path;
}

QString TempProgramFolder::MakeFolder(const QString& name)
{
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir(Path()).mkpath(name)) {
        throw std::runtime_error("cannot make folder " + name.toStdString());
    }
    return Path() + name;
}

void TempProgramFolder::SetCodePage(const char* name)
{
    Write("Quorvel.ini", QByteArray("[Settings]\nCodePage=") + name + "\n");
}

std::unique_ptr<WindowDriver> TempProgramFolder::MakeWindow(const QStringList& arguments)
{
    return std::make_unique<WindowDriver>(*this, arguments);
}

QStringList ItemTexts(const TListBox* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->RowText(row);
    }
    return texts;
}
