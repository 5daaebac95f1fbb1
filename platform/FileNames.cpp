/*
 * Carries file names between the file system's bytes and QString without loss, and finds the real
 * bytes of a name that has already lost some. FileNameToBytes undoes FileNameFromBytes, both
 * relying on one range of lone surrogates that IsHeldByte recognises. RecoverFileName walks a path
 * from its start and, through OnlyEntryShownAs, compares folder entries in the form ShownFileName
 * gives them. Only this recovery reads the disk.
 */
#include "platform/FileNames.h"

#include "text/CodePage.h"

#include <QStringList>
#include <QUrl>

#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr char16_t HeldByteBase = 0xDC00;

// The range starts at U+DC80 because a byte below 0x80 is valid UTF-8 by itself and needs no
// holding.
bool IsHeldByte(QChar c)
{
    return c.unicode() >= HeldByteBase + 0x80 && c.unicode() <= HeldByteBase + 0xFF;
}

bool Exists(const QByteArray& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
    return ::lstat(path.constData(), &info) == 0;
}

// The one entry of `folder` (bytes) shown as `shown`, or an empty array for none or several.
QByteArray OnlyEntryShownAs(const QByteArray& folder, const QString& shown)
{
    // The folder is empty for the first part of a relative name, which is looked up in the current
    // directory.
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (dir == nullptr) return {};
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (ShownFileName(FileNameFromBytes(name)) == shown) {
            found = name;
            ++matches;
        }
    }
    ::closedir(dir);
    // Entries "a\xFE" and "a\xFF" show alike, so with both present neither can be chosen.
    return matches == 1 ? found : QByteArray();
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QString name;
    name.reserve(bytes.size());
    std::size_t start = 0;  // the valid run not yet converted
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = quorvel::Utf8SequenceLength(text, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(text.data() + start, static_cast<qsizetype>(at - start));
        // For "a\xFFb" the run "a" is converted first, then 0xFF becomes U+DCFF, and the next run
        // starts at "b".
        name += QChar(char16_t(HeldByteBase + static_cast<unsigned char>(text[at])));
        start = ++at;
    }
    name += QString::fromUtf8(text.data() + start, static_cast<qsizetype>(text.size() - start));
    return name;
}

QString FileNameFromBytes(const std::string& bytes)
{
    return FileNameFromBytes(QByteArray::fromStdString(bytes));
}

QByteArray FileNameToBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsHeldByte(name[i])) continue;
        // A low surrogate after a high one is half of a pair, not a held byte.
        if (i > 0 && name[i - 1].isHighSurrogate()) continue;
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        bytes += static_cast<char>(name[i].unicode() - HeldByteBase);
        start = i + 1;
    }
    bytes += QStringView(name).mid(start).toUtf8();
    return bytes;
}

std::string FileNameToStdString(const QString& name) { return FileNameToBytes(name).toStdString(); }

QString ShownFileName(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (IsHeldByte(shown[i]) && !(i > 0 && shown[i - 1].isHighSurrogate())) {
            shown[i] = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

QString FileNameFromUrl(const QUrl& url)
{
    if (!url.isLocalFile()) return {};
    // toLocalFile() decodes the path as UTF-8 and so loses the bytes that are not.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return path.isEmpty() ? QString() : FileNameFromBytes(path);
}

QString RecoverFileName(const QString& name)
{
    // A file whose name really contains U+FFFD is found here and keeps its name.
    if (!name.contains(QChar::ReplacementCharacter) || Exists(FileNameToBytes(name))) return name;
    const QStringList parts = name.split(u'/');
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = FileNameToBytes(parts[i]);
        // The folder searched is the path built so far, with earlier parts already recovered, so a
        // damaged folder name does not hide the entries below it.
        if (parts[i].contains(QChar::ReplacementCharacter) && !Exists(path + part)) {
            const QByteArray entry = OnlyEntryShownAs(path, parts[i]);
            if (entry.isEmpty()) return name;
            part = entry;
        }
        path += part;
        // An absolute path splits into an empty first part, which puts the leading slash back
        // here.
        if (i + 1 < parts.size()) path += '/';
    }
    return FileNameFromBytes(path);
}
