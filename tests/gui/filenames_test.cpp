// File names whose bytes are not UTF-8: held in QStrings without loss, shown with U+FFFD, taken
// from a dropped URL, recovered from a name given with U+FFFD; and the window opening, saving
// and listing such a file from every place a name enters.
#include "support/Printers.h"

#include "support/TempProgramFolder.h"
#include "support/WindowDriver.h"

#include "gsd/Document.h"
#include "gsd/Writer.h"
#include "mru/IniFile.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace {

const QByteArray BadName("bad\xff\xfename.gsd");
const QString BadShown = QString::fromUtf8("bad\xEF\xBF\xBD\xEF\xBF\xBDname.gsd");

// The content of the file `path` names (a name from FileNameFromBytes), or "<missing>".
QByteArray ReadAllBytes(const QString& path)
{
    const std::string bytes = FileNameToStdString(path);
    std::ifstream in(bytes, std::ios::binary);
    if (!in) return "<missing>";
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Key `key` of section `section` in the ini file at `ini`, or "<none>".
QByteArray StoredValue(const QString& ini, const char* key, const char* section = "MRUMenu")
{
    quorvel::IniFile file;
    std::string error;
    if (!file.Load(FileNameToStdString(ini), error)) return "<unreadable>";
    return QByteArray::fromStdString(file.Read(section, key).value_or("<none>"));
}

bool MakeFile(const QByteArray& path, const QByteArray& content = "x")
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

// Removes a folder that QTemporaryDir cannot (Qt does not list names that are not UTF-8).
struct RemovedAtEnd {
    explicit RemovedAtEnd(const QByteArray& path) : Path(path.toStdString()) {}
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

}  // namespace

TEST(FileNames, EveryByteStringComesBackWhole)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    } const cases[] = {
        {"ASCII", "plain.gsd", "plain.gsd"},
        {"valid UTF-8", "\xE8\xA1\xA8\xE7\xA4\xBA.gsd",
         QString::fromUtf8("\xE8\xA1\xA8\xE7\xA4\xBA.gsd")},
        {"a character outside the basic plane", "\xF0\x9F\x98\x80",
         QString::fromUtf8("\xF0\x9F\x98\x80")},
        // U+10080 is a surrogate pair whose second half lies where held bytes do.
        {"a pair ending in DC80", "\xF0\x90\x82\x80", QString::fromUtf8("\xF0\x90\x82\x80")},
        {"two bytes that are no UTF-8", BadName, BadShown},
        {"a lone continuation byte", "a\x80", QString::fromUtf8("a\xEF\xBF\xBD")},
        {"a cut sequence at the end", "a\xE3\x81", QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an overlong slash", "\xC0\xAF", QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"an encoded surrogate", "\xED\xB2\x80",
         QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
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
        for (char& byte : bytes)
            byte = static_cast<char>(random() % 2 ? 0x80 + random() % 0x80 : random() % 0x100);
        ASSERT_EQ(FileNameToBytes(FileNameFromBytes(bytes)), bytes) << bytes.toHex().constData();
    }
}

TEST(FileNames, ADroppedUrlKeepsThePathBytes)
{
    EXPECT_EQ(
        FileNameToBytes(FileNameFromUrl(QUrl::fromEncoded("file:///home/user/bad%FF%FEname.gsd"))),
        "/home/user/" + BadName);
    EXPECT_EQ(FileNameFromUrl(QUrl::fromEncoded("file:///home/user/R%26D/a%20b.gsd")),
              "/home/user/R&D/a b.gsd");
    EXPECT_TRUE(FileNameFromUrl(QUrl("https://example.com/a.gsd")).isEmpty());
}

// What Qt shows for such a name (U+FFFD for each byte) leads back to the file when exactly one
// entry of the folder looks like that.
TEST(FileNames, AShownNameIsRecoveredWhenOneEntryMatches)
{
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

namespace {

// A folder of documents outside the program folder, removed by bytes at the end.
class DocumentFolder {
public:
    DocumentFolder() : removed_(QFile::encodeName(dir_.path()) + "/docs")
    {
        ::mkdir(removed_.Path.c_str(), 0755);
    }
    QByteArray Path(const QByteArray& name) const
    {
        return QByteArray::fromStdString(removed_.Path) + "/" + name;
    }

private:
    QTemporaryDir dir_;
    RemovedAtEnd removed_;
};

quorvel::GsdDocument Described(const char* description)
{
    quorvel::GsdDocument document;
    document.Description = description;
    return document;
}

}  // namespace

// The bytes of the name are kept from where it enters to where the file is opened and stored:
// the command line, the open dialog, a drop and the recent files each open it; the caption
// shows it with U+FFFD.
TEST(WindowFileNames, ANameThatIsNotUtf8OpensFromEveryEntry)
{
    DocumentFolder docs;
    const QByteArray bytes = docs.Path(BadName);
    ASSERT_TRUE(
        MakeFile(bytes, QByteArray::fromStdString(quorvel::GSDContent(Described("Bad name")))));
    const QString path = FileNameFromBytes(bytes);
    const QString caption = "TOVANE GSD File Editor ( for ZEL-K ) - " + BadShown;

    struct Case {
        const char* name;
        std::function<void(TempProgramFolder&, std::unique_ptr<WindowDriver>&)> open;
    };
    const Case cases[] = {
        {"command line", [&](TempProgramFolder& folder,
                             std::unique_ptr<WindowDriver>& w) { w = folder.MakeWindow({path}); }},
        {"open dialog",
         [&](TempProgramFolder& folder, std::unique_ptr<WindowDriver>& w) {
             w = folder.MakeWindow();
             EXPECT_TRUE(w->open(path));
         }},
        {"drop",
         [&](TempProgramFolder& folder, std::unique_ptr<WindowDriver>& w) {
             w = folder.MakeWindow();
             EXPECT_TRUE(w->dropFiles({path}));
         }},
        {"recent files",
         [&](TempProgramFolder& folder, std::unique_ptr<WindowDriver>& w) {
             folder.Write("Quorvel.ini", "[MRUMenu]\n1=" + bytes + "\n");
             w = folder.MakeWindow();
             const QList<QAction*> entries = w->menu("mnuFileMRU_Eng")->actions();
             ASSERT_EQ(entries.size(), 1);
             EXPECT_EQ(ShownFileName(entries[0]->text()), "&1 " + ShownFileName(path));
             entries[0]->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        std::unique_ptr<WindowDriver> w;
        c.open(folder, w);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->platform().Boxes.empty());
        EXPECT_EQ(FileNameToBytes(w->fileName()), bytes);
        EXPECT_EQ(w->document().Description, "Bad name");
        EXPECT_EQ(w->caption(), caption);
        EXPECT_EQ(StoredValue(folder.Path() + "Quorvel.ini", "1"), bytes);
        EXPECT_EQ(StoredValue(folder.Path() + "Quorvel.ini", "2"), "<none>");
    }
}

// Saving under such a name writes that very file, and Save writes it again without a dialog.
TEST(WindowFileNames, ANameThatIsNotUtf8IsSavedUnderItsBytes)
{
    DocumentFolder docs;
    const QByteArray bytes = docs.Path("new\xff.gsd");
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    auto w = folder.MakeWindow();
    w->type("txtDescription", "Saved");
    ASSERT_TRUE(w->saveAs(FileNameFromBytes(bytes)));
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - new" +
                                QString(QChar::ReplacementCharacter) + ".gsd");
    EXPECT_TRUE(ReadAllBytes(FileNameFromBytes(bytes)).contains("Saved"));
    // Another program's write is asked about first, naming the file as the user sees it.
    ASSERT_TRUE(MakeFile(bytes, "overwritten"));
    folder.Platform.Answers.push_back(Platform::Answer::Yes);
    w->click("mnuFileSave_Eng");
    EXPECT_TRUE(ReadAllBytes(FileNameFromBytes(bytes)).contains("Saved"));
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(folder.Platform.Boxes[0].Text,
              "The file \"" + ShownFileName(FileNameFromBytes(bytes)) +
                  "\" has been changed by another program since it was opened or saved. "
                  "Overwrite it?");
    folder.Platform.Boxes.clear();
    EXPECT_EQ(StoredValue(folder.Path() + "Quorvel.ini", "1"), bytes);
    EXPECT_EQ(StoredValue(folder.Path() + "Quorvel.ini", "2"), "<none>");
    // The dialog's folder is kept by its bytes.
    EXPECT_EQ(StoredValue(folder.Path() + "Quorvel.ini", "LastFolder", "Settings"),
              docs.Path("").chopped(1));

    // A long one asks first, naming the file as the user sees it; nine bytes before the dot.
    const QByteArray longer = docs.Path(BadName);
    folder.Platform.Answers.push_back(Platform::Answer::Yes);
    w->saveAs(FileNameFromBytes(longer));
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_TRUE(folder.Platform.Boxes[0].Text.startsWith(
        "\"" + ShownFileName(FileNameFromBytes(longer)) + "\" is LONG"))
        << folder.Platform.Boxes[0].Text.toStdString();
    EXPECT_TRUE(ReadAllBytes(FileNameFromBytes(longer)).contains("Saved"));
}

// A function list file whose name is not UTF-8 is read like any other; its page caption shows the
// name with U+FFFD.
TEST(WindowFileNames, AFunctionListFileWhoseNameIsNotUtf8GivesItsPage)
{
    TempProgramFolder folder;
    const QByteArray fixture =
        ReadAllBytes(QStringLiteral(QUORVEL_TEST_DATA) + "/window/Unit_A.fnl");
    ASSERT_NE(fixture, "<missing>");
    const QByteArray bytes = QFile::encodeName(folder.Path()) + "Unit\xff_A.fnl";
    ASSERT_TRUE(MakeFile(bytes, fixture));
    RemovedAtEnd removed(bytes);  // Qt's own removal of the folder does not see it
    auto w = folder.MakeWindow();
    auto* pages = w->find<QTabWidget>("pageDevParams");
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "Unit" + QString(QChar::ReplacementCharacter) + " A");
    EXPECT_GT(w->page(0)->count(), 1);
    EXPECT_TRUE(w->platform().Boxes.empty());
}
