// The window's file commands on the real window: New, Open, Save As, Save, the long-name
// question, failed saves, opening good and bad files, dropped files and the command line.

#include "../core/support/FileFacts.h"
#include "app/ListBox.h"
#include "app/frmMain_Src.h"
#include "catalogue/FunctionList.h"
#include "gsd/Reader.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "support/FileBytes.h"
#include "support/RecordingPlatform.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <deque>
#include <memory>

namespace {

// Drives a real window through its file commands and checks the files on disk, the message boxes,
// the controls, the caption and the recent files list. A fixture gives each test a temporary
// folder and a recording platform, which supplies scripted dialog names and answers and keeps the
// boxes that were shown. A test opens a window first, because composing a document and taking a
// snapshot both go through the current one, and it queues names and answers before the command
// that needs them. Boxes and counters pile up in the platform across commands and windows, so a
// test clears them where it counts afresh.
const QString Title = "TOVANE GSD File Editor ( for ZEL-K )";
// The shorter title, without the controller name, is the caption of the boxes about a long name;
// the window's own caption starts with Title instead.
const QString AppTitle = "TOVANE GSD File Editor";

// The expected file as raw bytes, so a comparison with a saved file also covers line ends and
// spacing.
QByteArray Golden(const char* name)
{
    return ReadAll(QString(QUORVEL_TEST_DATA) + "/gsd/golden/" + name + ".gsd");
}

// A program folder with the fixture's function list (M1 S1 A1 S2 B1) and a window over it.
class FilesTest : public ::testing::Test {
protected:
    // The function list has to be in the program folder before a window is built over it. Folder
    // ends in a slash, while the paths from dir.filePath do not, hence the one added here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("program"));
        QDir().mkpath(dir.filePath("work"));
        ASSERT_TRUE(QFile::copy(QString(QUORVEL_TEST_DATA) + "/files/Alpha_Unit.fnl",
                                dir.filePath("program/Alpha_Unit.fnl")));
        platform.Folder = dir.filePath("program") + "/";
    }

    // Replaces the window, so a reference from an earlier call dangles after the next one. The new
    // window is built before the old one is destroyed, and both use the same platform, whose boxes
    // and counters carry over.
    WindowDriver& Open(const QStringList& arguments = {})
    {
        window = std::make_unique<WindowDriver>(platform, arguments);
        return *window;
    }

    // Work("") gives the folder itself with a trailing slash, which the tests use to list it and
    // to change into it.
    QString Work(const QString& name) const { return dir.filePath("work/" + name); }

    // Builds the three-in, two-out document of the golden file through the window's own
    // controls: page items selected and added, then the two settings typed.
    void ComposeThreeInTwoOut()
    {
        // Needs a window from Open. Rows 0 to 2 of the page are M1, S1 and A1, rows 3 and 4 are S2
        // and B1. An ASSERT that fails in here leaves only this helper, and the calling test goes
        // on.
        WindowDriver& w = *window;
        ASSERT_NE(w.currentPage(), nullptr);
        WindowDriver::select(w.currentPage(), {0, 1, 2});
        w.click("cmdAddToInput");
        WindowDriver::select(w.currentPage(), {3, 4});
        w.click("cmdAddToOutput");
        w.currentPage()->clearSelection();
        w.edit("txtConnectedControllers")->setText("2");
        w.edit("txtNumberOfDemandData")->setText("1");
        ASSERT_EQ(w.label("lblInputBytes")->text(), "20");   // 2*2*3 + 6*1 + 2
        ASSERT_EQ(w.label("lblOutputBytes")->text(), "15");  // 2*2*2 + 6*1 + 1
    }

    // What the window shows of its document, for "nothing changed" checks.
    struct Shown {
        // The defaulted comparison covers each of these fields, so a change to a list, a setting,
        // the caption or the current file is noticed. The byte counts and the selection are not
        // part of it.
        QStringList Input, Output;
        QString Demand, Controllers, Description, Caption, Current;
        bool operator==(const Shown&) const = default;
    };
    Shown Snapshot() const
    {
        const WindowDriver& w = *window;
        // The values fill Shown by position. Most are plain strings, so two in the wrong order
        // would still compile; keep them in the order of the declaration.
        return {w.items("listInputParams"),
                w.items("listOutputParams"),
                w.edit("txtNumberOfDemandData")->text(),
                w.edit("txtConnectedControllers")->text(),
                w.edit("txtDescription")->text(),
                w.caption(),
                w.fileName()};
    }

    // Members are destroyed in reverse order: the window goes first, then the platform it was
    // built on, and the folder with their files last.
    QTemporaryDir dir;
    RecordingPlatform platform;
    std::unique_ptr<WindowDriver> window;
};

// Save As from the toolbar, with one scripted name: one dialog, no box, and the written bytes
// equal to the golden file. The file then becomes the current one, which the caption and the
// recent files must both show.
TEST_F(FilesTest, SaveAsWritesTheWritersContentAndSetsTheCaption)
{
    WindowDriver& w = Open();
    ComposeThreeInTwoOut();
    w.edit("txtDescription")->setText("");
    const QString path = Work("st1.gsd");
    platform.SaveFileNames = {path};
    w.click("toolbtnSave");

    EXPECT_EQ(platform.SaveDialogs, 1);
    EXPECT_EQ(platform.LastFilters,
              (QStringList{"GSD File (*.gsd)", "GS? File (*.gs?)", "All files (*.*)"}));
    EXPECT_TRUE(platform.Boxes.empty());
    EXPECT_EQ(ReadAll(path), Golden("three_in_two_out"));  // an empty description saves as ZEL-K
    EXPECT_EQ(w.edit("txtDescription")->text(), "ZEL-K");
    EXPECT_EQ(w.fileName(), path);
    EXPECT_EQ(w.caption(), Title + " - st1.gsd");
    ASSERT_NE(w.recentFiles(), nullptr);
    EXPECT_EQ(w.recentFiles()->Files(),
              std::deque<std::string>{QFile::encodeName(path).toStdString()});
}

TEST_F(FilesTest, SaveWithoutCurrentFileAsksThenWritesWithoutDialog)
{
    WindowDriver& w = Open();
    // No name is queued in SaveFileNames yet, which the platform treats as a cancelled dialog. The
    // dialog is counted all the same, so the next Save brings the count to 2.
    w.click("mnuFileSave_Eng");  // no current file: acts as Save As; cancelled
    EXPECT_EQ(platform.SaveDialogs, 1);
    EXPECT_EQ(w.fileName(), "");

    const QString path = Work("st2.gsd");
    platform.SaveFileNames = {path};
    w.click("mnuFileSave_Eng");
    EXPECT_EQ(platform.SaveDialogs, 2);
    EXPECT_EQ(ReadAll(path), Golden("empty"));

    // The document changes after the first save, so the golden file compared below differs from
    // the one before; a Save that wrote nothing would be noticed.
    ComposeThreeInTwoOut();
    w.click("mnuFileSave_Eng");
    EXPECT_EQ(platform.SaveDialogs, 2);  // the current file, no dialog
    EXPECT_EQ(ReadAll(path), Golden("three_in_two_out"));
    EXPECT_TRUE(platform.Boxes.empty());
}

TEST_F(FilesTest, LongFileNameQuestion)
{
    WindowDriver& w = Open();
    // Nine characters before the dot, one of them a space, so the name breaks both parts of the
    // advice. The question quotes the full path, not just the name.
    const QString path = Work("long name.gsd");
    const QString question = "\"" + path +
                             "\" is LONG-FILE-NAME !!\n\n"
                             "LONG-FILE-NAME is NOT recommonded by GSD-Specification, and\n"
                             "you should rename GSD-File shorter... \n"
                             "( within 8 characters and without white-spaces.)\n\n"
                             "But, do you save anywhere at this FILE-NAME ???";

    // No: an existing file of that name stays as it was, and so does the window.
    WriteAll(path, "the old file\n");
    const Shown before = Snapshot();
    // One answer is enough for two boxes: the second has only an OK button and tells the user that
    // nothing was saved.
    platform.Answers = {Platform::Answer::No};
    EXPECT_FALSE(w.saveAs(path));
    ASSERT_EQ(platform.Boxes.size(), 2u);
    EXPECT_EQ(platform.Boxes[0].Text, question);
    EXPECT_EQ(platform.Boxes[0].Caption, AppTitle);
    EXPECT_EQ(platform.Boxes[0].BoxIcon, Platform::Icon::Information);
    EXPECT_EQ(platform.Boxes[0].BoxButtons, Platform::Buttons::YesNo);
    EXPECT_EQ(platform.Boxes[1].Text, "The file is not saved...\nPlease rename and retry saving.");
    EXPECT_EQ(platform.Boxes[1].Caption, AppTitle);
    EXPECT_EQ(platform.Boxes[1].BoxIcon, Platform::Icon::Warning);
    EXPECT_EQ(platform.Boxes[1].BoxButtons, Platform::Buttons::Ok);
    EXPECT_EQ(ReadAll(path), "the old file\n");
    EXPECT_TRUE(Snapshot() == before);

    // Yes: saved under that name.
    platform.Boxes.clear();
    platform.Answers = {Platform::Answer::Yes};
    // The old file is still there, yet only the question about the name appears; its content is
    // then replaced by the empty document.
    EXPECT_TRUE(w.saveAs(path));
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text, question);
    EXPECT_EQ(ReadAll(path), Golden("empty"));
    EXPECT_EQ(w.caption(), Title + " - long name.gsd");

    // Eight characters before the first dot ask nothing.
    platform.Boxes.clear();
    // The full path is far longer than eight characters, so this also shows that only the last
    // part of the path is counted.
    EXPECT_TRUE(w.saveAs(Work("abcdefgh.gsd")));
    EXPECT_TRUE(platform.Boxes.empty());
}

TEST_F(FilesTest, FileNameRuleCountsBytesOfTheCodePage)
{
    // Written before Open, so that the window finds the code page when it is built.
    WriteAll(dir.filePath("program/Quorvel.ini"), "[Settings]\nCodePage=CP932\n");
    WindowDriver& w = Open();
    // Four kanji: 8 bytes in CP932 (12 in UTF-8), so no question.
    EXPECT_TRUE(w.saveAs(Work(QString::fromUtf8("温度設定.gsd"))));
    EXPECT_TRUE(platform.Boxes.empty());
    EXPECT_EQ(w.caption(), Title + QString::fromUtf8(" - 温度設定.gsd"));

    // Five kanji: 10 bytes. A name that CP932 cannot hold is still shown as the user sees it.
    for (const char* name : {"温度設定値.gsd", "r\xC3\xA9sum\xC3\xA9 long.gsd"}) {
        // Five kanji make 5 * 2 = 10 bytes, over the limit of 8. The second name has eleven
        // characters before the dot. For both, the question must hold the name unchanged, not
        // converted to the code page, and the file must exist under that same name.
        platform.Boxes.clear();
        const QString path = Work(QString::fromUtf8(name));
        platform.Answers = {Platform::Answer::Yes};
        EXPECT_TRUE(w.saveAs(path)) << name;
        ASSERT_EQ(platform.Boxes.size(), 1u) << name;
        EXPECT_TRUE(platform.Boxes[0].Text.startsWith("\"" + path + "\" is LONG-FILE-NAME !!\n"))
            << platform.Boxes[0].Text.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << name;
    }
}

// Three ways for a save to fail, each with one box that gives the system's reason. The document
// has unsaved changes at that point, and neither it, the current file nor the recent files may
// change.
TEST_F(FilesTest, AFileThatCannotBeWrittenIsToldAndTheOldFileSurvives)
{
    WindowDriver& w = Open();
    const QString current = Work("cur.gsd");
    ASSERT_TRUE(w.saveAs(current));
    ComposeThreeInTwoOut();
    const Shown before = Snapshot();

    // A path that goes on below a regular file makes the system answer "Not a directory", while a
    // missing folder gives "No such file or directory".
    WriteAll(Work("plain"), "a regular file, not a folder\n");
    const QString old = Work("old.gsd");
    WriteAll(old, "the old file, which must survive\n");

    struct Case {
        const char* Name;
        QString Path;
        // Set where the path itself is good and the write has to fail part of the way, which the
        // test brings about with a limit on the size of files.
        bool LimitFileSize;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing folder", Work("missing/doc.gsd"), false, "No such file or directory"},
        {"folder is a file", Work("plain/doc.gsd"), false, "Not a directory"},
        // the content is some 1 KiB, the limit 100 bytes
        {"write fails", old, true, "File too large"},
    };
    for (const Case& c : cases) {
        platform.Boxes.clear();
        bool saved = true;
        if (c.LimitFileSize) {
            rlimit previous{};
            getrlimit(RLIMIT_FSIZE, &previous);
            // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
            // signal ignored, the write fails with EFBIG instead, whose text is "File too large".
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit tiny = previous;
            // Only the soft limit is lowered, so the process may raise it again without
            // privileges.
            tiny.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &tiny);
            saved = w.saveAs(c.Path);
            // The limit holds for the whole process, so it is lifted before any check can print to
            // a log file. It goes before the signal handler is put back, so that no write in
            // between can end the test run.
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, handler);
        } else {
            saved = w.saveAs(c.Path);
        }
        EXPECT_FALSE(saved) << c.Name;
        ASSERT_EQ(platform.Boxes.size(), 1u) << c.Name;
        EXPECT_EQ(platform.Boxes[0].Text,
                  FileFailureBox(w, quorvel::CannotSaveFileMessage, c.Reason, c.Path))
            << c.Name;
        EXPECT_EQ(platform.Boxes[0].Caption, c.Path) << c.Name;
        EXPECT_EQ(platform.Boxes[0].BoxIcon, Platform::Icon::Error) << c.Name;
        EXPECT_EQ(platform.Boxes[0].BoxButtons, Platform::Buttons::Ok) << c.Name;
        EXPECT_TRUE(Snapshot() == before) << c.Name;
    }
    // The old content is still whole after the write that broke off at 100 bytes, so the new
    // content cannot have been written over it directly.
    EXPECT_EQ(ReadAll(old), "the old file, which must survive\n");
    EXPECT_EQ(QDir(Work("")).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{"cur.gsd", "old.gsd", "plain"}));  // no temporary file left
    ASSERT_NE(w.recentFiles(), nullptr);
    EXPECT_EQ(w.recentFiles()->Files(),
              std::deque<std::string>{QFile::encodeName(current).toStdString()});
}

TEST_F(FilesTest, OpenRestoresTheDocumentWithNamesFromTheCatalogue)
{
    WindowDriver& w = Open();
    quorvel::GsdDocument document;
    // The document holds bare IDs, so the names expected below can only come from a lookup when
    // the file is opened. S1 is in the function list, ZZ is not and gets the text for an unknown
    // function, and the ID made of the bytes 0 and 1 has no printable form and is shown as x0x1.
    document.InputParams = {quorvel::MakeFunctionID('S', '1'), quorvel::MakeFunctionID('Z', 'Z'),
                            quorvel::MakeFunctionID(0, 1)};
    document.OutputParams = {quorvel::MakeFunctionID('B', '1')};
    document.ConnectedControllers = 3;
    document.NumberOfDemandData = 2;
    document.Description = "Line 7";
    const QString path = Work("line7.gsd");
    WriteAll(path, QByteArray::fromStdString(quorvel::GSDContent(document)));

    platform.OpenFileNames = {path};
    w.click("toolbtnOpen");
    EXPECT_EQ(platform.OpenDialogs, 1);
    EXPECT_TRUE(platform.Boxes.empty());
    EXPECT_EQ(w.items("listInputParams"),
              (QStringList{"Set value [S1]", "Unknown Function Number... [ZZ]",
                           "Controller Status [x0x1]"}));
    EXPECT_EQ(w.items("listOutputParams"), (QStringList{"Beta alarm [B1]"}));
    EXPECT_EQ(w.document().InputParams.size(), 3u);
    EXPECT_EQ(w.document().InputParams[0].Name, "Set value");
    EXPECT_TRUE(w.document().InputParams[0].Flag2);  // the flags come from the catalogue too
    EXPECT_EQ(w.document().ConnectedControllers, 3);
    EXPECT_EQ(w.document().NumberOfDemandData, 2);
    EXPECT_EQ(w.edit("txtConnectedControllers")->text(), "3");
    EXPECT_EQ(w.edit("txtNumberOfDemandData")->text(), "2");
    EXPECT_EQ(w.edit("txtDescription")->text(), "Line 7");
    EXPECT_EQ(w.label("lblInputBytes")->text(), "32");   // 2*3*3 + 6*2 + 2
    EXPECT_EQ(w.label("lblOutputBytes")->text(), "19");  // 2*3*1 + 6*2 + 1
    EXPECT_EQ(w.fileName(), path);
    EXPECT_EQ(w.caption(), Title + " - line7.gsd");
    // Opening a file also asks for the window to come to the front. Only a lower bound is checked
    // here, not the exact number of requests.
    EXPECT_GE(platform.ForegroundRequests, 1);
    ASSERT_NE(w.recentFiles(), nullptr);
    EXPECT_EQ(w.recentFiles()->Files(),
              std::deque<std::string>{QFile::encodeName(path).toStdString()});

    // Cancelling the dialog opens nothing.
    w.click("toolbtnOpen");
    EXPECT_EQ(platform.OpenDialogs, 2);
    EXPECT_EQ(w.fileName(), path);

    // New empties the document and the caption, and leaves the description.
    w.click("toolbtnNew");
    EXPECT_TRUE(w.items("listInputParams").isEmpty());
    EXPECT_TRUE(w.document().InputParams.empty() && w.document().OutputParams.empty());
    EXPECT_EQ(w.edit("txtConnectedControllers")->text(), "1");
    EXPECT_EQ(w.edit("txtNumberOfDemandData")->text(), "0");
    EXPECT_EQ(w.edit("txtDescription")->text(), "Line 7");
    // With no parameters, 2*1*0 + 6*0 + 2 leaves just the two fixed bytes.
    EXPECT_EQ(w.label("lblInputBytes")->text(), "2");
    EXPECT_EQ(w.fileName(), "");
    EXPECT_EQ(w.caption(), Title);
}

TEST_F(FilesTest, AModelNameLongerThanTheFieldIsRestoredWhole)
{
    WindowDriver& w = Open();
    QByteArray content = Golden("empty");
    // The text to replace must match the golden file exactly. If it did not, the content would
    // stay as it was and the check below would find ZEL-K instead of forty letters.
    content.replace("Model_Name = \"ZEL-K\"", "Model_Name = \"" + QByteArray(40, 'm') + "\"");
    WriteAll(Work("long.gsd"), content);
    // QLineEdit cuts text to its maxLength even when a program sets it, so a limit meant for
    // typing must not shorten the name read from a file.
    ASSERT_TRUE(w.open(Work("long.gsd")));
    EXPECT_EQ(w.edit("txtDescription")->text(), QString(40, 'm'));
}

// The settings of an opened file stand, whatever limits the document before it set and even
// where the file leaves no room to increase them.
TEST_F(FilesTest, TheSettingsOfAnOpenedFileStand)
{
    struct Settings {
        int Inputs;
        int Controllers;
        int Demands;
    };
    struct Case {
        const char* name;
        // Opened first, in the same window, so that its limits are in force when the second file
        // arrives.
        Settings before;
        Settings file;
        const char* inputBytes;
    };
    // Input bytes are 2 * controllers * inputs + 6 * requests + 2, at most 160. In the first case
    // ten inputs allow 7 controllers (142 bytes) but not 8 (162), yet the file asks for 10, which
    // is fine with its two inputs: 42 bytes. Both cases at the limit come to 158, where one more
    // request would make 164. Settings applied while the old parameters or limits still count
    // would be cut.
    const Case cases[] = {
        {"more controllers than the old document allowed", {10, 2, 0}, {2, 10, 0}, "42"},
        {"controllers at the input limit", {0, 1, 0}, {39, 2, 0}, "158"},
        {"requests at the input limit", {0, 1, 0}, {20, 3, 6}, "158"},
        {"fewer of everything", {39, 2, 0}, {1, 1, 0}, "4"},
    };
    // The same ID n times: only the number of parameters matters for the byte count, and
    // duplicates are accepted.
    const auto records = [](int n) {
        quorvel::DequeFunctionID params;
        for (int i = 0; i < n; ++i) {
            params.push_back(quorvel::MakeFunctionID('M', '1'));
        }
        return params;
    };
    for (const Case& c : cases) {
        WindowDriver& w = Open();
        quorvel::GsdDocument earlier;
        earlier.InputParams = records(c.before.Inputs);
        earlier.ConnectedControllers = c.before.Controllers;
        earlier.NumberOfDemandData = c.before.Demands;
        WriteAll(Work("before.gsd"), QByteArray::fromStdString(quorvel::GSDContent(earlier)));
        ASSERT_TRUE(w.open(Work("before.gsd"))) << c.name;

        quorvel::GsdDocument document;
        document.InputParams = records(c.file.Inputs);
        document.ConnectedControllers = c.file.Controllers;
        document.NumberOfDemandData = c.file.Demands;
        const QString path = Work("settings.gsd");
        WriteAll(path, QByteArray::fromStdString(quorvel::GSDContent(document)));
        ASSERT_TRUE(w.open(path)) << c.name;
        EXPECT_EQ(w.document().ConnectedControllers, c.file.Controllers) << c.name;
        EXPECT_EQ(w.document().NumberOfDemandData, c.file.Demands) << c.name;
        EXPECT_EQ(w.edit("txtConnectedControllers")->text(), QString::number(c.file.Controllers))
            << c.name;
        EXPECT_EQ(w.edit("txtNumberOfDemandData")->text(), QString::number(c.file.Demands))
            << c.name;
        EXPECT_EQ(w.label("lblInputBytes")->text(), c.inputBytes) << c.name;
    }
}

TEST_F(FilesTest, BadFilesShowOneBoxAndChangeNothing)
{
    WindowDriver& w = Open();
    // Left unsaved on purpose: opening another file then asks about the changes first, and a
    // refused file has something to damage.
    ComposeThreeInTwoOut();
    w.edit("txtDescription")->setText("Kept");
    const Shown before = Snapshot();

    const QString frame =
        "This GSD File is not written by this GSD File Editor.\n\nError reason is: \n\t";
    QByteArray noVendor = Golden("empty");
    // Only the case of the key changes, and the reader must then report it as missing: keys are
    // compared with their case.
    noVendor.replace("Vendor_Name", "vendor_name");
    QByteArray tooLong = Golden("empty");
    // 161 is the first value over the limit. Just the declared length is changed; the rest of the
    // file is still the valid empty document.
    tooLong.replace("Max_Input_Len=2", "Max_Input_Len=161");
    struct Case {
        const char* Name;
        QByteArray Content;
        QString Text;
    };
    const Case cases[] = {
        {"foreign", "#Profibus_DP\r\nVendor_Name = \"Other\"\r\n",
         frame + "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )"},
        {"no vendor", noVendor, frame + "Vendor_Name not found."},
        {"too long", tooLong, frame + "Max_Input_Len exceeds 160."},
        {"empty", "", frame + "Vendor_Name not found."},
    };
    for (const Case& c : cases) {
        const QString path = Work(QString(c.Name) + ".gsd");
        WriteAll(path, c.Content);
        platform.Boxes.clear();
        // Needed in each round: a refused file leaves the changes unsaved, so the question comes
        // back every time. It is the first box, and once it is taken out only the error is left to
        // check.
        w.discardChanges();
        EXPECT_FALSE(w.open(path)) << c.Name;
        platform.Boxes.erase(platform.Boxes.begin());  // the question about the changes
        ASSERT_EQ(platform.Boxes.size(), 1u) << c.Name;
        EXPECT_EQ(platform.Boxes[0].Text, c.Text) << c.Name;
        EXPECT_EQ(platform.Boxes[0].Caption, path) << c.Name;
        EXPECT_EQ(platform.Boxes[0].BoxIcon, Platform::Icon::Error) << c.Name;
        EXPECT_EQ(platform.Boxes[0].BoxButtons, Platform::Buttons::Ok) << c.Name;
        EXPECT_TRUE(Snapshot() == before) << c.Name;
    }

    // A file that cannot be read: no frame, and the window comes to the front again for the box.
    platform.Boxes.clear();
    // Set to zero because the files opened above have added to the count, and the exact number is
    // checked below.
    platform.ForegroundRequests = 0;
    w.discardChanges();
    EXPECT_FALSE(w.open(Work("missing.gsd")));
    platform.Boxes.erase(platform.Boxes.begin());  // the question about the changes
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text,
              FileFailureBox(w, quorvel::CannotOpenFileMessage, "No such file or directory",
                             Work("missing.gsd")));
    EXPECT_EQ(platform.Boxes[0].Caption, Work("missing.gsd"));
    EXPECT_EQ(platform.Boxes[0].BoxIcon, Platform::Icon::Error);
    EXPECT_EQ(platform.ForegroundRequests, 2);
    EXPECT_TRUE(Snapshot() == before);
    ASSERT_NE(w.recentFiles(), nullptr);
    // This window has saved nothing and opened nothing with success, so the list must be empty;
    // refused files do not enter it.
    EXPECT_TRUE(w.recentFiles()->Files().empty());
}

TEST_F(FilesTest, JapaneseMessages)
{
    // The language comes from the command line. The reason given by the system must be translated
    // as well, not only the text around it.
    WindowDriver& w = Open({"/japanese"});
    const QString path = Work("missing/doc.gsd");
    EXPECT_FALSE(w.saveAs(path));
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text,
              FileFailureBox(w, quorvel::CannotSaveFileMessage,
                             QString::fromUtf8("ファイルまたはフォルダが存在しません"), path));

    platform.Boxes.clear();
    QByteArray tooLong = Golden("empty");
    // The output length this time, one over the limit, so the reader's own message is seen in
    // Japanese too. The document has no changes here, so no question comes before the error box.
    tooLong.replace("Max_Output_Len=1", "Max_Output_Len=161");
    WriteAll(Work("bad.gsd"), tooLong);
    EXPECT_FALSE(w.open(Work("bad.gsd")));
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text,
              QString::fromUtf8(
                  "この GSD ファイルは、この GSD ファイル エディタで\n作成されたものでは "
                  "ありません。\n\nエラーの原因は、\n\tMax_Output_Len が 160 を超えています。"));

    ASSERT_TRUE(w.saveAs(Work("jp.gsd")));
    EXPECT_EQ(w.caption(), QString::fromUtf8("TOVANE GSDファイル エディタ ( ZEL-K 版 ) - jp.gsd"));
}

// Save keeps the file it saves: an ACL goes with the new file, and a file with a second hard
// link is written in place, so that both names show the saved document.
TEST_F(FilesTest, SaveKeepsTheFilesAclAndLinks)
{
    using quorvel::test::FactsOf;
    WindowDriver& w = Open();
    ComposeThreeInTwoOut();
    const QString acl = Work("acl.gsd");
    const QString linked = Work("linked.gsd");
    const QString other = Work("other-name.gsd");
    for (const QString& path : {acl, linked}) WriteAll(path, "the old file\n");
    const std::string aclName = QFile::encodeName(acl).toStdString();
    // The mode is set before the ACL, whose entry for a named user is what a plain copy of the
    // mode bits would lose.
    ASSERT_EQ(::chmod(aclName.c_str(), 0640), 0);
    if (!quorvel::test::SetAcl(aclName, "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "the file system of the temporary folder takes no ACL";
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(other).constData()),
              0);

    for (const QString& path : {acl, linked}) {
        SCOPED_TRACE(path.toStdString());
        // Taken right before the save, so that the comparison shows what this one save did to the
        // file.
        const quorvel::test::FileFacts before = FactsOf(QFile::encodeName(path).toStdString());
        ASSERT_TRUE(w.saveAs(path));
        EXPECT_EQ(ReadAll(path), Golden("three_in_two_out"));
        const quorvel::test::FileFacts after = FactsOf(QFile::encodeName(path).toStdString());
        EXPECT_TRUE(after.SameIdentity(before))
            << "before: " << before.Describe() << "\nafter:  " << after.Describe();
    }
    // Two empty ACLs would also compare as equal; this makes sure there was one to keep.
    EXPECT_FALSE(FactsOf(aclName).Acl.empty());
    // Had the save put a new file in the place of the linked one, this second name would still
    // lead to the old content.
    EXPECT_EQ(ReadAll(other), Golden("three_in_two_out"));
    EXPECT_EQ(QDir(Work("")).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{"acl.gsd", "linked.gsd", "other-name.gsd"}));
}

// A working folder longer than PATH_MAX cannot be learnt: a file named relative to it on the
// command line is opened, saved and remembered there, never at the root of the file system.
TEST_F(FilesTest, ARelativeNameInAWorkingFolderTooDeepToKnow)
{
    // Each name of 250 bytes is within the usual limit of 255 for one name, and twenty of them
    // with their slashes make 5020 bytes, more than the 4096 of PATH_MAX on Linux.
    const std::string step(250, 'd');
    // A descriptor of the starting folder, kept as the way back, since the working folder belongs
    // to the whole process and later tests need the old one.
    const int start = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::chdir(QFile::encodeName(Work("")).constData()), 0);
    // Made and entered one level at a time: a single call with the whole path would be refused as
    // too long.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(::mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
    }
    WriteAll("x.gsd", Golden("three_in_two_out"));
    {
        WindowDriver& w = Open({"x.gsd"});
        EXPECT_EQ(w.fileName(), "x.gsd");
        EXPECT_EQ(w.items("listOutputParams"), (QStringList{"Run/Stop [S2]", "Beta alarm [B1]"}));
        w.edit("txtConnectedControllers")->setText("3");
        w.action("mnuFileSave_Eng")->trigger();  // Save, to the current file
        EXPECT_TRUE(platform.Boxes.empty());
        ASSERT_NE(w.recentFiles(), nullptr);
        EXPECT_EQ(w.recentFiles()->Files(), std::deque<std::string>{"x.gsd"});
    }
    // The window is closed while its working folder still exists; the folders are taken away after
    // that.
    window.reset();
    // An unknown working folder taken as an empty string would turn the name into "/x.gsd", and
    // this is where the file would then appear.
    EXPECT_FALSE(QFile::exists("/x.gsd"));
    EXPECT_NE(ReadAll("x.gsd"), Golden("three_in_two_out"));  // the new settings were saved here
    EXPECT_EQ(::unlink("x.gsd"), 0);
    // Climbs out and removes each level behind it. rmdir takes only an empty folder, so the file
    // is deleted first, and a temporary file left by the save would make the deepest one fail.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(::chdir(".."), 0);
        ASSERT_EQ(::rmdir(step.c_str()), 0);
    }
    ASSERT_EQ(::fchdir(start), 0);
    ::close(start);
}

TEST_F(FilesTest, DroppedFilesAndTheCommandLine)
{
    const QString path = Work("drop.gsd");
    WriteAll(path, Golden("three_in_two_out"));

    // The file named on the command line opens at start-up.
    {
        // Kept in its own block, because the reference is of no use once the next Open replaces
        // this window.
        WindowDriver& w = Open({path});
        EXPECT_EQ(w.fileName(), path);
        EXPECT_EQ(w.items("listOutputParams"), (QStringList{"Run/Stop [S2]", "Beta alarm [B1]"}));
        EXPECT_EQ(w.caption(), Title + " - drop.gsd");
    }

    WindowDriver& w = Open();
    // The drop posts the files to the window; the driver lets that run.
    const auto drop = [&](const QStringList& paths) {
        // True is expected for two files as well: the drop itself is accepted, and the window
        // decides afterwards whether to open anything.
        EXPECT_TRUE(w.dropFiles(paths, nullptr, {10, 10}));
    };

    // Two files: nothing happens.
    drop({path, path});
    EXPECT_EQ(w.fileName(), "");
    EXPECT_TRUE(w.items("listInputParams").isEmpty());
    EXPECT_TRUE(platform.Boxes.empty());

    // One file: opened.
    drop({path});
    EXPECT_EQ(w.fileName(), path);
    EXPECT_EQ(w.items("listInputParams"),
              (QStringList{"Measured value [M1]", "Set value [S1]", "Alarm 1 [A1]"}));
    EXPECT_EQ(w.edit("txtConnectedControllers")->text(), "2");
    EXPECT_EQ(w.edit("txtNumberOfDemandData")->text(), "1");
}

TEST_F(FilesTest, ExitClosesAnUnchangedWindowWithoutAsking)
{
    WindowDriver& w = Open();
    ComposeThreeInTwoOut();
    // The save leaves no changes behind, which is why Exit has nothing to ask.
    ASSERT_TRUE(w.saveAs(Work("exit.gsd")));
    platform.SaveDialogs = 0;
    // A window that was never shown is not visible either, so without this the check after Exit
    // would prove nothing.
    w.show();
    ASSERT_TRUE(w.window().isVisible());
    w.click("mnuFileExit_Eng");
    EXPECT_FALSE(w.window().isVisible());
    EXPECT_TRUE(platform.Boxes.empty());
    EXPECT_EQ(platform.SaveDialogs, 0);
}

}  // namespace
