// File names whose bytes are not UTF-8: held in QStrings without loss, shown with U+FFFD, taken
// from a dropped URL, and recovered from a name given with U+FFFD.
#include "support/Printers.h"

#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray BadName("bad\xff\xfename.gsd");
const QString BadShown = QString::fromUtf8("bad\xEF\xBF\xBD\xEF\xBF\xBDname.gsd");

bool MakeFile(const QByteArray& path, const QByteArray& content = "x") {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

// Removes a folder that QTemporaryDir cannot (Qt does not list names that are not UTF-8).
struct RemovedAtEnd {
    explicit RemovedAtEnd(const QByteArray& path) : Path(path.toStdString()) {}
    ~RemovedAtEnd() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

}  // namespace

TEST(FileNames, EveryByteStringComesBackWhole) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    } const cases[] = {
        {"ASCII", "plain.gsd", "plain.gsd"},
        {"valid UTF-8", "\xE8\xA1\xA8\xE7\xA4\xBA.gsd", QString::fromUtf8("\xE8\xA1\xA8\xE7\xA4\xBA.gsd")},
        {"a character outside the basic plane", "\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // U+10080 is a surrogate pair whose second half lies where held bytes do.
        {"a pair ending in DC80", "\xF0\x90\x82\x80", QString::fromUtf8("\xF0\x90\x82\x80")},
        {"two bytes that are no UTF-8", BadName, BadShown},
        {"a lone continuation byte", "a\x80", QString::fromUtf8("a\xEF\xBF\xBD")},
        {"a cut sequence at the end", "a\xE3\x81", QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an overlong slash", "\xC0\xAF", QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an encoded surrogate", "\xED\xB2\x80", QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"above U+10FFFF", "\xF4\x90\x80\x80",
         QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString held = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameToBytes(held), c.bytes);
        EXPECT_EQ(FileNameToStdString(held), c.bytes.toStdString());
        EXPECT_EQ(ShownFileName(held), c.shown);
    }
    // Every pair of bytes, and random strings, come back whole.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const QByteArray bytes{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes) << first << " " << second;
        }
    }
    std::mt19937 random(16);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 9), '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() % 2 ? 0x80 + random() % 0x80 : random() % 0x100);
        ASSERT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().constData();
    }
}

TEST(FileNames, ADroppedUrlKeepsThePathBytes) {
    EXPECT_EQ(FileNameToBytes(FileNameFromUrl(QUrl::fromEncoded("file:///tmp/bad%FF%FEname.gsd"))),
              "/tmp/" + BadName);
    EXPECT_EQ(FileNameFromUrl(QUrl::fromEncoded("file:///tmp/R%26D/a%20b.gsd")), "/tmp/R&D/a b.gsd");
    EXPECT_TRUE(FileNameFromUrl(QUrl("https://example.com/a.gsd")).isEmpty());
}

// What Qt shows for such a name (U+FFFD for each byte) leads back to the file when exactly one
// entry of the folder looks like that.
TEST(FileNames, AShownNameIsRecoveredWhenOneEntryMatches) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/sub\xff";
    RemovedAtEnd removed(folder);
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    ASSERT_TRUE(MakeFile(folder + "/" + BadName));
    ASSERT_TRUE(MakeFile(folder + "/twin\xfe.gsd"));
    ASSERT_TRUE(MakeFile(folder + "/twin\xff.gsd"));
    const QString shownFolder = dir.path() + QString::fromUtf8("/sub\xEF\xBF\xBD/");

    EXPECT_EQ(FileNameToBytes(RecoverFileName(shownFolder + BadShown)), folder + "/" + BadName);
    // Two entries look the same: nothing to go by.
    const QString twin = shownFolder + QString::fromUtf8("twin\xEF\xBF\xBD.gsd");
    EXPECT_EQ(RecoverFileName(twin), twin);
    // A name that needs no recovery, or finds nothing, comes back as it is.
    const QString held = FileNameFromBytes(folder + "/" + BadName);
    EXPECT_EQ(RecoverFileName(held), held);
    const QString gone = shownFolder + QString::fromUtf8("gone\xEF\xBF\xBD/a.gsd");
    EXPECT_EQ(RecoverFileName(gone), gone);
    // A new name in such a folder (a file about to be saved) gets the folder's bytes.
    EXPECT_EQ(FileNameToBytes(RecoverFileName(shownFolder + "new.gsd")), folder + "/new.gsd");
    EXPECT_EQ(RecoverFileName("relative.gsd"), "relative.gsd");
}
