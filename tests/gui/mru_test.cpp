// The recent-files menu: the component on a bare menu (list rules as the menu shows them, the
// ini file, captions with ampersands, clicks that rebuild the menu, two copies sharing one ini
// file, write failures), and its use by the real window.

#include "app/frmMain_Src.h"
#include "catalogue/FunctionList.h"
#include "gsd/Document.h"
#include "gsd/Writer.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "support/FileBytes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The menu as the user sees it: captions, "-" for a separator, a disabled item in brackets.
QStringList Shown(const QMenu& menu)
{
    // The text is taken as stored, so an entry keeps the "&1 " in front of its path and the
    // doubled ampersands within it.
    QStringList shown;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator()) {
            shown << "-";
        } else if (!item->isEnabled()) {
            shown << "[" + item->text() + "]";
        } else {
            shown << item->text();
        }
    }
    return shown;
}

// Copies the names out as a vector, so that a test can compare the whole list at once. They are
// bytes in the file system's encoding, not QStrings.
std::vector<std::string> Files(const Tzpk_CustomMRUMenuIni& mru)
{
    return {mru.Files().begin(), mru.Files().end()};
}

// Releases the entries that a rebuild detached (their deleteLater).
void ReleaseDetached() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A bare menu, its owner and an ini file in a temporary folder.
class MRUMenuTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Builds the component on the fixture's menu and ini file. Its constructor already reads both,
    // so a test puts its fixed items and stored list in place before calling this.
    std::unique_ptr<Tzpk_MRUMenuIni> Make(int maxCount = 5)
    {
        auto mru = std::make_unique<Tzpk_MRUMenuIni>(&owner, Ini(), maxCount, &menu, "(None)");
        // Keeps the destructor from writing, so the ini file holds only what the calls under test
        // wrote.
        mru->SaveOnDestroy = false;
        // Records the name handed to the handler, which lets a test compare it with the name it
        // added.
        mru->setOnMenuClick([this](const QString& name) { Clicked << name; });
        return mru;
    }

    // Only a path: the file does not exist until a test or the component writes it.
    QString Ini() const { return dir.filePath("Quorvel.ini"); }
    QByteArray IniText() const { return ReadAll(Ini()); }

    QTemporaryDir dir;
    // The parent of the entries' actions, which lets a test count the live ones with findChildren.
    QObject owner;
    QMenu menu;
    QStringList Clicked;
};

TEST_F(MRUMenuTest, FirstStartShowsTheDisabledNoneEntryAndWritesNothing)
{
    auto mru = Make();
    EXPECT_EQ(Shown(menu), QStringList{"[(None)]"});
    EXPECT_TRUE(mru->Files().empty());
    // The fixed items are those already in the menu when the component starts; the (None) entry
    // does not count as one.
    EXPECT_EQ(mru->FixedItemCount(), 0);
    EXPECT_FALSE(QFile::exists(Ini()));
}

TEST_F(MRUMenuTest, TheFirstAdditionBecomesEntryOneAndCreatesTheIniFile)
{
    auto mru = Make();
    mru->AddMRUList("/data/one.gsd");
    EXPECT_EQ(Shown(menu), QStringList{"&1 /data/one.gsd"});
    // The whole file is compared, so an extra key, blank line or missing line end would fail.
    EXPECT_EQ(IniText(), "[MRUMenu]\n1=/data/one.gsd\n");
}

// One stored list, one addition, and the menu and file expected after it. Since the file is
// compared as a whole, the place of the keys matters too.
struct OrderCase {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    QByteArray Stored;  // the ini file before the component starts
    QString Added;
    QStringList Expected;  // captions after the addition
    QByteArray StoredAfter;
};

// The count is 5 throughout. In AGapEndsTheStoredList reading stops at the missing key 2, so the
// list is just /a and becomes /n, /a. Key 1 is rewritten where it stands, 3=/c is left alone, and
// the new key 2 goes to the end of the section, after key 3. In the last case /5 drops out of the
// list while keys 6 to 9 and the other sections stay as they were.
const OrderCase OrderCases[] = {
    {"SixthFilePushesOutTheOldest",
     "[MRUMenu]\n1=/a\n2=/b\n3=/c\n4=/d\n5=/e\n",
     "/f",
     {"&1 /f", "&2 /a", "&3 /b", "&4 /c", "&5 /d"},
     "[MRUMenu]\n1=/f\n2=/a\n3=/b\n4=/c\n5=/d\n"},
    {"EntryThreeMovesToTheTopAndNothingDropsOut",
     "[MRUMenu]\n1=/a\n2=/b\n3=/c\n4=/d\n5=/e\n",
     "/c",
     {"&1 /c", "&2 /a", "&3 /b", "&4 /d", "&5 /e"},
     "[MRUMenu]\n1=/c\n2=/a\n3=/b\n4=/d\n5=/e\n"},
    {"NamesDifferingInCaseAreTwoEntries",
     "[MRUMenu]\n1=/data/A.gsd\n",
     "/data/a.gsd",
     {"&1 /data/a.gsd", "&2 /data/A.gsd"},
     "[MRUMenu]\n1=/data/a.gsd\n2=/data/A.gsd\n"},
    {"AGapEndsTheStoredList",
     "[MRUMenu]\n1=/a\n3=/c\n",
     "/n",
     {"&1 /n", "&2 /a"},
     "[MRUMenu]\n1=/n\n3=/c\n2=/a\n"},
    {"KeysAboveTheCountAreNeitherReadNorTouched",
     "[Settings]\nCodePage=UTF-8\n[MRUMenu]\n1=/1\n2=/2\n3=/3\n4=/4\n5=/5\n6=/6\n7=/7\n8=/8\n9=/9\n"
     "[Other]\nkey=value\n",
     "/new",
     {"&1 /new", "&2 /1", "&3 /2", "&4 /3", "&5 /4"},
     "[Settings]\nCodePage=UTF-8\n[MRUMenu]\n1=/new\n2=/1\n3=/2\n4=/3\n5=/4\n6=/6\n7=/7\n8=/8\n9=/"
     "9\n"
     "[Other]\nkey=value\n"},
};

class MRUOrder : public MRUMenuTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MRUOrder, AddMRUListPutsTheNameOnTopAndRewritesTheKeys)
{
    const OrderCase& c = GetParam();
    // Written before Make, because the component loads the list while it is constructed.
    WriteAll(Ini(), c.Stored);
    auto mru = Make();
    mru->AddMRUList(c.Added);
    EXPECT_EQ(Shown(menu), c.Expected);
    EXPECT_EQ(IniText(), c.StoredAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, MRUOrder, ::testing::ValuesIn(OrderCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MRUMenuTest, TheCountIsClampedToOneThroughNine)
{
    const struct {
        int Given;
        int Clamped;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {5, 5}, {9, 9}, {10, 9}, {100, 9}};
    // Ten stored entries, so that a count of 10 or 100 would show a tenth one if it were not
    // clamped to 9.
    WriteAll(Ini(), "[MRUMenu]\n1=/1\n2=/2\n3=/3\n4=/4\n5=/5\n6=/6\n7=/7\n8=/8\n9=/9\n10=/10\n");
    for (const auto& c : cases) {
        // A menu of its own for each count; on the shared menu the entries could not be counted
        // from zero.
        QMenu own;
        Tzpk_MRUMenuIni mru(&owner, Ini(), c.Given, &own, "(None)");
        mru.SaveOnDestroy = false;
        EXPECT_EQ(mru.MaxCount(), c.Clamped) << c.Given;
        EXPECT_EQ(static_cast<int>(mru.Files().size()), c.Clamped) << c.Given;
        EXPECT_EQ(own.actions().size(), c.Clamped) << c.Given;
        // arg() replaces both places of %1, so a count of 5 expects "&5 /5" as the last entry.
        EXPECT_EQ(own.actions().back()->text(), QString("&%1 /%1").arg(c.Clamped)) << c.Given;
    }
}

TEST_F(MRUMenuTest, FixedItemsStayAndASeparatorLeadsTheEntries)
{
    // Added before Make, which is what makes it a fixed item.
    QAction* fixed = menu.addAction("Fixed");
    {
        auto mru = Make();
        EXPECT_EQ(mru->FixedItemCount(), 1);
        EXPECT_EQ(Shown(menu), QStringList{"Fixed"});  // no separator and no empty-list entry
        mru->AddMRUList("/a");
        mru->AddMRUList("/b");
        EXPECT_EQ(Shown(menu), (QStringList{"Fixed", "-", "&1 /b", "&2 /a"}));
        // The same action, not just the same text: a rebuild must leave the fixed items alone.
        EXPECT_EQ(menu.actions().front(), fixed);
    }
    // A copy started later finds the stored list and shows it the same way.
    menu.clear();
    // Put back before the component starts again, so that it is counted as fixed and the separator
    // comes after it.
    menu.addAction("Fixed");
    auto again = Make();
    EXPECT_EQ(Shown(menu), (QStringList{"Fixed", "-", "&1 /b", "&2 /a"}));
}

TEST_F(MRUMenuTest, AnAmpersandIsShownLiterallyAndClickedBackSingle)
{
    // Neither the folder nor the file exists; adding a name to the list does not require them.
    const QString path = dir.filePath("R&D/tank & pump.gsd");
    auto mru = Make();
    mru->AddMRUList(path);
    ASSERT_EQ(menu.actions().size(), 1);
    QAction* entry = menu.actions().front();
    // QMenu takes a single ampersand as the mark of an access key, so the caption doubles it. The
    // ini file and the click handler get the path with single ones.
    EXPECT_EQ(entry->text(), "&1 " + dir.filePath("R&&D/tank && pump.gsd"));
    EXPECT_EQ(IniText(), "[MRUMenu]\n1=" + QFile::encodeName(path) + "\n");
    entry->trigger();
    EXPECT_EQ(Clicked, QStringList{path});
}

TEST_F(MRUMenuTest, ANonAsciiPathTravelsAsTheFileSystemBytes)
{
    const QString path = dir.filePath(QString::fromUtf8("設定/計測.gsd"));
    auto mru = Make();
    mru->AddMRUList(path);
    // The list holds encoded bytes, and the handler must get the original QString back from them.
    EXPECT_EQ(mru->Files().front(), QFile::encodeName(path).toStdString());
    menu.actions().front()->trigger();
    EXPECT_EQ(Clicked, QStringList{path});
}

TEST_F(MRUMenuTest, AClickThatRebuildsTheMenuKeepsItsEntryUntilTheClickIsOver)
{
    WriteAll(Ini(), "[MRUMenu]\n1=/a\n2=/b\n3=/c\n");
    auto mru = Make();
    // QPointer turns null when the action is deleted, so the test can tell a detached entry from a
    // destroyed one.
    QPointer<QAction> clicked = menu.actions().at(2);
    QString textAfterRebuild;
    // As the window's open does: the opened file goes to the top, which rebuilds the menu.
    mru->setOnMenuClick([&](const QString& name) {
        mru->AddMRUList(name);
        // Runs inside the entry's own triggered signal. An action deleted by the rebuild would be
        // gone here while it is still sending that signal.
        textAfterRebuild = clicked ? clicked->text() : QString("(gone)");
    });
    clicked->trigger();
    EXPECT_EQ(textAfterRebuild, "&3 /c");
    EXPECT_EQ(Shown(menu), (QStringList{"&1 /c", "&2 /a", "&3 /b"}));
    // Out of the menu but still alive: the rebuild has made new actions and only detached the old
    // ones.
    EXPECT_FALSE(menu.actions().contains(clicked.data()));
    // Released once the event is over, not kept until the owner goes.
    ReleaseDetached();
    // No event loop runs in the test, so the deferred deletion happened only through the explicit
    // call above.
    EXPECT_TRUE(clicked.isNull());
    // Just the three entries of the rebuilt menu are left under the owner, so a rebuild does not
    // pile up old actions.
    EXPECT_EQ(owner.findChildren<QAction*>().size(), 3);
}

TEST_F(MRUMenuTest, ClicksWithoutAHandlerOrFromAnythingButAnActionDoNothing)
{
    auto mru = Make();
    mru->AddMRUList("/a");
    // Stands in for a sender that is not a menu entry; neither it nor null may reach the handler.
    QObject notAnAction;
    mru->MRUMenuClick(&notAnAction);
    mru->MRUMenuClick(nullptr);
    EXPECT_TRUE(Clicked.isEmpty());
    // A null handler takes the recording one away, and the click after it must not call an empty
    // function.
    mru->setOnMenuClick(nullptr);
    menu.actions().front()->trigger();
    EXPECT_TRUE(Clicked.isEmpty());
}

TEST_F(MRUMenuTest, TwoCopiesOnOneIniFileKeepEachOthersAdditions)
{
    QMenu otherMenu;
    auto first = Make();
    // Starts before anything is stored, so its list in memory is empty until its own first
    // addition.
    Tzpk_MRUMenuIni second(&owner, Ini(), 5, &otherMenu, "(None)");
    second.SaveOnDestroy = false;

    first->AddMRUList("/from-first");
    // The second copy was never told of /from-first, so finding it in the list shows that an
    // addition reads the ini file again before it writes. The first copy picks up /from-second the
    // same way below.
    second.AddMRUList("/from-second");
    EXPECT_EQ(Files(second), (std::vector<std::string>{"/from-second", "/from-first"}));
    first->AddMRUList("/first-again");
    EXPECT_EQ(Files(*first),
              (std::vector<std::string>{"/first-again", "/from-second", "/from-first"}));
    EXPECT_EQ(IniText(), "[MRUMenu]\n1=/first-again\n2=/from-second\n3=/from-first\n");
}

TEST_F(MRUMenuTest, SaveOnDestroyDecidesWhetherTheDestructorWrites)
{
    {
        auto quiet = Make();
        // Adds to the list and the menu without writing; whether the name reaches the file is left
        // to the destructor.
        quiet->AddMRUListAtLoad("/only-in-memory");
    }
    EXPECT_FALSE(QFile::exists(Ini()));
    EXPECT_TRUE(menu.actions().isEmpty());  // the entries go with their component
    {
        auto saving = Make();
        saving->SaveOnDestroy = true;
        saving->AddMRUListAtLoad("/kept");
        EXPECT_EQ(Shown(menu), QStringList{"&1 /kept"});
    }
    // Written by the destructor alone, since the addition itself did not save.
    EXPECT_EQ(IniText(), "[MRUMenu]\n1=/kept\n");
}

struct FailureCase {
    const char* Name;
    bool IniIsAFolder;  // else the ini file's folder is a regular file
    // The system's error text, which ends the exception's message.
    const char* Cause;
};

// Both failures come from the kind of file in the way and not from its permissions, so they occur
// even when the tests run as root.
const FailureCase FailureCases[] = {
    {"FolderIsARegularFile", false, "Not a directory"},
    {"IniFileIsAFolder", true, "Is a directory"},
};

class MRUWriteFailure : public MRUMenuTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MRUWriteFailure, AddAndSaveThrowNamingTheIniFileAndTheNameIsKeptInMemory)
{
    const FailureCase& c = GetParam();
    QString ini;
    if (c.IniIsAFolder) {
        ini = dir.filePath("Quorvel.ini");
        ASSERT_TRUE(QDir().mkpath(ini));
    } else {
        // A regular file where the path needs a folder, so "plain/Quorvel.ini" can be neither read
        // nor created.
        WriteAll(dir.filePath("plain"), "not a folder");
        ini = dir.filePath("plain/Quorvel.ini");
    }
    Tzpk_MRUMenuIni mru(&owner, ini, 5, &menu, "(None)");
    mru.SaveOnDestroy = false;
    EXPECT_EQ(Shown(menu), QStringList{"[(None)]"});  // an unreadable list reads as empty

    const std::string expected = "Cannot write the recent files list to " +
                                 QFile::encodeName(ini).toStdString() + ": " + c.Cause;
    // Caught by hand instead of with EXPECT_THROW, because the message is compared as well;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        mru.AddMRUList("/opened.gsd");
        ADD_FAILURE() << "AddMRUList did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), expected);
    }
    // The name enters the list before the write is tried, so it outlives the exception.
    EXPECT_EQ(Files(mru), std::vector<std::string>{"/opened.gsd"});
    EXPECT_EQ(Shown(menu), QStringList{"[(None)]"});  // not rebuilt for the new name
    try {
        mru.SaveMRU();
        ADD_FAILURE() << "SaveMRU did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_EQ(QFileInfo(ini).isDir(), c.IniIsAFolder);  // nothing was put in its place
}

INSTANTIATE_TEST_SUITE_P(Cases, MRUWriteFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- The real window ---

class WindowMRUTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the window a page of functions, from which some tests pick one to change the
        // document.
        folder.Copy("window/Unit_A.fnl");
        // The folder for the GSD files whose path has an ampersand; MakeGsd itself makes no
        // folders.
        ASSERT_TRUE(QDir().mkpath(work.filePath("R&D")));
    }

    // A GSD file of the empty document, written by the core writer.
    QString MakeGsd(const QString& relative)
    {
        const QString path = work.filePath(relative);
        WriteAll(path, QByteArray::fromStdString(quorvel::GSDContent(quorvel::GsdDocument{})));
        return path;
    }

    TempProgramFolder folder;
    // Holds the GSD files, apart from the program folder where the window keeps Quorvel.ini.
    QTemporaryDir work;
};

TEST_F(WindowMRUTest, TheEmptyListShowsNoneInTheMenuOfTheLanguage)
{
    const struct {
        QStringList Arguments;
        const char* Shown;
    } cases[] = {{{}, "[(None)]"}, {{"/japanese"}, "[（なし）]"}};
    for (const auto& c : cases) {
        auto w = folder.MakeWindow(c.Arguments);
        const bool english = c.Arguments.isEmpty();
        QMenu* used = english ? w->menu("mnuFileMRU_Eng") : w->menu("mnuFileMRU");
        EXPECT_EQ(Shown(*used), QStringList{QString::fromUtf8(c.Shown)});
        // The other language's menu is not built at all.
        EXPECT_EQ(w->window().findChild<QMenu*>(english ? "mnuFileMRU" : "mnuFileMRU_Eng"),
                  nullptr);
        ASSERT_NE(w->recentFiles(), nullptr);
        EXPECT_EQ(w->recentFiles()->MaxCount(), 5);
        EXPECT_EQ(w->recentFiles()->IniFileName(), folder.Path() + "Quorvel.ini");
        // The window does not rely on its destructor to store the list: an addition writes it at
        // once.
        EXPECT_FALSE(w->recentFiles()->SaveOnDestroy);
    }
}

TEST_F(WindowMRUTest, OpenedFilesAreListedAndARestartKeepsThem)
{
    const QString first = MakeGsd("FIRST.GSD");
    const QString second = MakeGsd("R&D/SECOND.GSD");
    {
        auto w = folder.MakeWindow();
        ASSERT_TRUE(w->open(first));
        ASSERT_TRUE(w->open(second));
        EXPECT_EQ(Shown(*w->menu("mnuFileMRU_Eng")),
                  (QStringList{"&1 " + work.filePath("R&&D/SECOND.GSD"), "&2 " + first}));
    }
    // The first window is gone by now, so this list can only come from the ini file.
    auto restarted = folder.MakeWindow();
    EXPECT_EQ(Shown(*restarted->menu("mnuFileMRU_Eng")),
              (QStringList{"&1 " + work.filePath("R&&D/SECOND.GSD"), "&2 " + first}));
}

TEST_F(WindowMRUTest, ClickingAnEntryOpensItsFileAndMovesItToTheTop)
{
    const QString first = MakeGsd("FIRST.GSD");
    const QString second = MakeGsd("R&D/SECOND.GSD");
    auto w = folder.MakeWindow();
    // Opened first, so that it ends up as the second entry, behind FIRST.GSD.
    ASSERT_TRUE(w->open(second));
    ASSERT_TRUE(w->open(first));
    // Leaves the window without a file name, so the name checked below can only come from the
    // click.
    w->click("toolbtnNew");
    ASSERT_TRUE(w->fileName().isEmpty());

    w->menu("mnuFileMRU_Eng")->actions().at(1)->trigger();  // "&2 .../R&&D/SECOND.GSD"
    EXPECT_EQ(w->fileName(), second);
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - SECOND.GSD");
    EXPECT_EQ(Shown(*w->menu("mnuFileMRU_Eng")),
              (QStringList{"&1 " + work.filePath("R&&D/SECOND.GSD"), "&2 " + first}));
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    // The click rebuilt the menu, and the old entries wait for their deferred deletion.
    ReleaseDetached();
}

// A recent file that is gone: the box says so before any question about a changed document,
// and offers to take it out of the list; Yes takes it out of the stored list too, No keeps it.
TEST_F(WindowMRUTest, ARecentFileThatIsGoneSaysSoAndMayBeTakenOutOfTheList)
{
    const struct {
        const char* Name;
        QStringList Arguments;
        Platform::Answer Answer;
        const char* Reason;
        const char* Question;
    } cases[] = {
        {"kept",
         {},
         Platform::Answer::No,
         "No such file or directory",
         "Remove it from the recent files list?"},
        {"removed",
         {},
         Platform::Answer::Yes,
         "No such file or directory",
         "Remove it from the recent files list?"},
        {"removed, Japanese",
         {"/japanese"},
         Platform::Answer::Yes,
         "ファイルまたはフォルダが存在しません",
         "最近使ったファイルの一覧から削除しますか？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The program folder is shared by the three cases, so the list stored by the one before
        // has to go first.
        QFile::remove(folder.Path() + "Quorvel.ini");
        const QString kept = MakeGsd("KEPT.GSD");
        const QString gone = MakeGsd("GONE.GSD");
        auto w = folder.MakeWindow(c.Arguments);
        // The order matters: the file opened last is the first entry, and that is the one clicked
        // below.
        ASSERT_TRUE(w->open(kept));
        ASSERT_TRUE(w->open(gone));
        // Removed only after it was opened, since only a file that was opened gets into the list.
        ASSERT_TRUE(QFile::remove(gone));
        w->click("cmdClearInput");
        WindowDriver::select(w->currentPage(), {0});
        w->click("cmdAddToInput");  // a changed document: still no question about it
        ASSERT_TRUE(w->modified());
        // Drops what was recorded so far, so that the single box counted below is the one from the
        // click.
        folder.Platform.Boxes.clear();
        folder.Platform.Answers = {c.Answer};
        QMenu* recent = w->menu(c.Arguments.isEmpty() ? "mnuFileMRU_Eng" : "mnuFileMRU");
        recent->actions().front()->trigger();

        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        const RecordingPlatform::Box& box = folder.Platform.Boxes[0];
        EXPECT_EQ(box.Text, FileFailureBox(*w, quorvel::CannotOpenFileMessage,
                                           QString::fromUtf8(c.Reason), gone) +
                                "\n\n" + QString::fromUtf8(c.Question));
        EXPECT_EQ(box.Caption, gone);
        EXPECT_EQ(box.BoxButtons, Platform::Buttons::YesNo);
        EXPECT_TRUE(w->modified());  // the document stays as it was
        const bool removed = c.Answer == Platform::Answer::Yes;
        // With Yes the remaining file moves up to "&1"; with No the missing one keeps its place at
        // the top.
        const QStringList listed =
            removed ? QStringList{"&1 " + kept} : QStringList{"&1 " + gone, "&2 " + kept};
        EXPECT_EQ(Shown(*recent), listed);
        // The document is still changed at this point; the changes are dropped before the window
        // is destroyed.
        w->discardChanges();
        w.reset();
        // The next run reads the list as it was left.
        auto next = folder.MakeWindow(c.Arguments);
        EXPECT_EQ(Shown(*next->menu(c.Arguments.isEmpty() ? "mnuFileMRU_Eng" : "mnuFileMRU")),
                  listed);
    }
    ReleaseDetached();
}

// A recent file that is there is read before the question about a changed document, which
// then decides: Cancel keeps the document, Yes/No opens the file.
TEST_F(WindowMRUTest, TheQuestionAboutChangesComesOnceTheRecentFileIsRead)
{
    const QString file = MakeGsd("THERE.GSD");
    auto w = folder.MakeWindow();
    ASSERT_TRUE(w->open(file));
    // Opening only served to put the file into the list; the change below is made to a new
    // document without a name.
    w->click("toolbtnNew");
    WindowDriver::select(w->currentPage(), {0});
    w->click("cmdAddToInput");
    folder.Platform.Boxes.clear();
    folder.Platform.Answers = {Platform::Answer::Cancel};
    w->menu("mnuFileMRU_Eng")->actions().front()->trigger();
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    // Three buttons mark the question about the changes; the box for a missing file has only Yes
    // and No.
    EXPECT_EQ(folder.Platform.Boxes[0].BoxButtons, Platform::Buttons::YesNoCancel);
    EXPECT_TRUE(w->fileName().isEmpty());
    // The function added before is still there, so Cancel left the document alone.
    EXPECT_EQ(w->items("listInputParams").size(), 1);

    // No gives up the changes, and the file that was read replaces the document.
    folder.Platform.Answers = {Platform::Answer::No};
    w->menu("mnuFileMRU_Eng")->actions().front()->trigger();
    EXPECT_EQ(w->fileName(), file);
    // The file holds an empty document, so the added function is gone with the old one.
    EXPECT_TRUE(w->items("listInputParams").isEmpty());
    ReleaseDetached();
}

TEST_F(WindowMRUTest, AnUnwritableIniFileThrowsOnlyAfterTheOpenIsComplete)
{
    const QString file = MakeGsd("OPENED.GSD");
    // A folder in place of the ini file makes the write fail, as in MRUWriteFailure.
    ASSERT_TRUE(QDir().mkpath(folder.Path() + "Quorvel.ini"));
    auto w = folder.MakeWindow();
    // Called on the window directly, because the exception itself is under test. The checks below
    // show that the document, the caption and the list in memory were complete before it was
    // thrown.
    EXPECT_THROW(w->window().OpenGSDFile(file), std::runtime_error);
    EXPECT_EQ(w->fileName(), file);
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - OPENED.GSD");
    EXPECT_EQ(w->recentFiles()->Files().front(), QFile::encodeName(file).toStdString());
}

// A program folder the program may not write (below /usr counts so even for root; it need not
// exist) sends the recent files to the user's config folder, which is made, readable by the
// user only, before the list is first written there.
TEST_F(WindowMRUTest, AnUnwritableProgramFolderWritesTheListIntoANewUserConfigFolder)
{
    const QString file = MakeGsd("OPENED.GSD");
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Kept apart from the value, since qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Not created here: making the folder is part of what is tested.
    const QString config = home.filePath("config");
    // Set before the window is made, and restored only after the inner block has destroyed it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    {
        RecordingPlatform platform("/usr/lib/quorvel-absent/");
        WindowDriver w(platform);
        EXPECT_NO_THROW(w.window().OpenGSDFile(file));
        EXPECT_EQ(w.fileName(), file);
        EXPECT_TRUE(platform.Boxes.empty());
    }
    // The environment belongs to the whole process, so later tests would see the change. The block
    // above holds only EXPECT checks, so a failed one still gets here.
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", saved);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    const QString ini = config + "/quorvel/Quorvel.ini";
    EXPECT_TRUE(ReadAll(ini).contains(QFile::encodeName(file))) << ReadAll(ini).toStdString();
    // Masks out the owner's rights; what remains must be empty, so neither the group nor others
    // may read or write the folder.
    EXPECT_EQ(QFile::permissions(config + "/quorvel") &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

}  // namespace
