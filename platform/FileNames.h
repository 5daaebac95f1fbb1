#pragma once

#include <QByteArray>
#include <QString>

#include <string>

class QUrl;

// File names as the window holds them: QStrings that give back the file system's very bytes.
// Qt's own conversion (QFile::decodeName) turns every byte that is not part of valid UTF-8 into
// U+FFFD, so a file such as "bad\xFF\xFEname.gsd" could be listed but never opened. Here each
// such byte is held as the lone low surrogate U+DC00 + byte instead, which no valid UTF-8 can
// give, so bytes -> QString -> bytes is exact for every name. Such a QString must reach the file
// system only through FileNameToBytes and the user only through ShownFileName.

// The bytes of a name as QString: valid UTF-8 as its characters, every other byte held.
QString FileNameFromBytes(const QByteArray& bytes);
QString FileNameFromBytes(const std::string& bytes);

// The bytes of a name made by FileNameFromBytes (or any QString: its characters in UTF-8).
QByteArray FileNameToBytes(const QString& name);
std::string FileNameToStdString(const QString& name);

// The name as the user sees it: each held byte shown as U+FFFD.
QString ShownFileName(const QString& name);

// The local file that a URL names (a dropped file's file:// URL), its path taken from the
// URL's percent-encoded bytes; empty for anything but a local file.
QString FileNameFromUrl(const QUrl& url);

// A name given with U+FFFD in place of bytes that could not be decoded (as a desktop's file
// dialog may give it): when it names nothing as it stands, each part of the path that holds
// U+FFFD and names nothing is looked up in its folder, and taken with the bytes of the one entry
// there that shows as it does. When some part matches no entry or several, or the name holds no
// U+FFFD, it comes back as it is.
QString RecoverFileName(const QString& name);
