#include "platform/FileNames.h"

#include <QStringList>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr char16_t HeldByteBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong form, no surrogate, nothing
// above U+10FFFF.
int ValidSequenceLength(const unsigned char* text, qsizetype size, qsizetype at)
{
    const unsigned char lead = text[at];
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > size) return 0;
    if (text[at + 1] < low || text[at + 1] > high) return 0;
    for (int i = 2; i < length; ++i) {
        if (text[at + i] < 0x80 || text[at + i] > 0xBF) return 0;
    }
    return length;
}

bool IsHeldByte(QChar c)
{
    return c.unicode() >= HeldByteBase + 0x80 && c.unicode() <= HeldByteBase + 0xFF;
}

bool Exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// The one entry of `folder` (bytes) shown as `shown`, or an empty array for none or several.
QByteArray OnlyEntryShownAs(const QByteArray& folder, const QString& shown)
{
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
    return matches == 1 ? found : QByteArray();
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes)
{
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString name;
    name.reserve(size);
    qsizetype start = 0;  // the valid run not yet converted
    qsizetype at = 0;
    while (at < size) {
        const int length = ValidSequenceLength(text, size, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + start, at - start);
        name += QChar(char16_t(HeldByteBase + text[at]));
        start = ++at;
    }
    name += QString::fromUtf8(bytes.constData() + start, size - start);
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
    if (!name.contains(QChar::ReplacementCharacter) || Exists(FileNameToBytes(name))) return name;
    const QStringList parts = name.split(u'/');
    QByteArray path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = FileNameToBytes(parts[i]);
        if (parts[i].contains(QChar::ReplacementCharacter) && !Exists(path + part)) {
            const QByteArray entry = OnlyEntryShownAs(path, parts[i]);
            if (entry.isEmpty()) return name;
            part = entry;
        }
        path += part;
        if (i + 1 < parts.size()) path += '/';
    }
    return FileNameFromBytes(path);
}
