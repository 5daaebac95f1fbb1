// The open file on disk while another program writes it: the question to read it again for an
// unmodified document, the question before Save writes over it for a modified one, and the
// editor's own saves, which are no change by another program.
#include "support/FileBytes.h"
#include "support/TempProgramFolder.h"

#include "app/frmMain_Src.h"
#include "gsd/Document.h"
#include "gsd/Writer.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString AppTitle = "TOVANE GSD File Editor";

QString U8(const char* text) { return QString::fromUtf8(text); }

quorvel::GsdDocument Mine()
{
    quorvel::GsdDocument document;
    document.InputParams = {quorvel::MakeFunctionID('A', '1')};
    document.Description = "Mine";
    return document;
}

// The other program: the command-line tool writing `path` (a replace by rename, as every safe
// save does).
void WriteElsewhere(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral(QUORVEL_PROGRAM_DIR) + "/quorvel-gsd",
               {"write", path, "--description", "EXTERNAL", "--controllers", "5"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

QString ReloadQuestion(const QString& path)
{
    return "The file \"" + path + "\" has been changed by another program. Reload it?";
}

QString OverwriteQuestion(const QString& path)
{
    return "The file \"" + path +
           "\" has been changed by another program since it was opened or saved. Overwrite it?";
}

// Lets the file system's notices reach the window: until a box came, or for `ms` when none is
// expected.
void WaitForBoxes(const RecordingPlatform& platform, std::size_t count, int ms = 3000)
{
    if (count == 0) {
        QTest::qWait(ms / 6);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(platform.Boxes.size() >= count, ms);
}

}  // namespace

// An unmodified document is asked about at once: Yes reads the file again through the open,
// No keeps the document and marks it modified (and the next Save asks before writing over).
TEST(ChangedOnDisk, AnUnmodifiedDocumentAsksToReload)
{
    for (const Platform::Answer answer : {Platform::Answer::Yes, Platform::Answer::No}) {
        SCOPED_TRACE(answer == Platform::Answer::Yes ? "yes" : "no");
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        auto w = folder.MakeWindow();
        ASSERT_TRUE(w->load(Mine(), "t.gsd"));
        const QString path = folder.Path() + "t.gsd";
        folder.Platform.Answers.push_back(answer);
        WriteElsewhere(path);
        WaitForBoxes(folder.Platform, 1);
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_EQ(folder.Platform.Boxes[0].Text, ReloadQuestion(path));
        EXPECT_EQ(folder.Platform.Boxes[0].Caption, AppTitle);
        EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Question);
        EXPECT_EQ(folder.Platform.Boxes[0].BoxButtons, Platform::Buttons::YesNo);
        if (answer == Platform::Answer::Yes) {
            EXPECT_EQ(w->text("txtDescription"), "EXTERNAL");
            EXPECT_EQ(w->text("txtConnectedControllers"), "5");
            EXPECT_FALSE(w->modified());
            EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - t.gsd");
        } else {
            EXPECT_EQ(w->text("txtDescription"), "Mine");
            EXPECT_TRUE(w->modified());
            EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - t.gsd*");
            folder.Platform.Answers.push_back(Platform::Answer::No);
            w->click("mnuFileSave_Eng");
            ASSERT_EQ(folder.Platform.Boxes.size(), 2u);
            EXPECT_EQ(folder.Platform.Boxes[1].Text, OverwriteQuestion(path));
            EXPECT_TRUE(ReadAll(path).contains("EXTERNAL"));
        }
        // Either way the change was told once: nothing more comes of it.
        WaitForBoxes(folder.Platform, 0);
        EXPECT_EQ(folder.Platform.Boxes.size(), answer == Platform::Answer::Yes ? 1u : 2u);
    }
}

// A modified document asks nothing at once; Save asks, No keeps the other program's file and the
// document as they are, Yes writes; Save As is never asked about.
TEST(ChangedOnDisk, AModifiedDocumentAsksBeforeSaveWritesOver)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    auto w = folder.MakeWindow();
    ASSERT_TRUE(w->load(Mine(), "t.gsd"));
    const QString path = folder.Path() + "t.gsd";
    w->type("txtDescription", "+");
    WriteElsewhere(path);
    WaitForBoxes(folder.Platform, 0);
    EXPECT_TRUE(folder.Platform.Boxes.empty());

    folder.Platform.Answers.push_back(Platform::Answer::No);
    w->click("mnuFileSave_Eng");
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(folder.Platform.Boxes[0].Text, OverwriteQuestion(path));
    EXPECT_EQ(folder.Platform.Boxes[0].Caption, AppTitle);
    EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Warning);
    EXPECT_EQ(folder.Platform.Boxes[0].BoxButtons, Platform::Buttons::YesNo);
    EXPECT_TRUE(ReadAll(path).contains("EXTERNAL"));
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(w->text("txtDescription"), "Mine+");

    // Save As to the same file: the dialog's own question about an existing file is the only one.
    folder.Platform.SaveFileNames.push_back(path);
    w->click("mnuFileSaveAs_Eng");
    EXPECT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_TRUE(ReadAll(path).contains("Mine+"));
    EXPECT_FALSE(w->modified());

    // Again changed elsewhere, Yes this time.
    w->type("txtDescription", "2");
    WriteElsewhere(path);
    WaitForBoxes(folder.Platform, 0);
    folder.Platform.Answers.push_back(Platform::Answer::Yes);
    w->click("mnuFileSave_Eng");
    ASSERT_EQ(folder.Platform.Boxes.size(), 2u);
    EXPECT_EQ(folder.Platform.Boxes[1].Text, OverwriteQuestion(path));
    EXPECT_TRUE(ReadAll(path).contains("Mine+2"));
    EXPECT_FALSE(w->modified());
}

// The editor's own saves are no change by another program; a file that was deleted is simply
// written again, and an unmodified document whose file went is marked modified (closing then
// asks before the only copy goes).
TEST(ChangedOnDisk, OwnSavesAndADeletedFile)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    auto w = folder.MakeWindow();
    ASSERT_TRUE(w->load(Mine(), "t.gsd"));
    const QString path = folder.Path() + "t.gsd";
    for (int save = 0; save < 3; ++save) {
        w->type("txtDescription", "x");
        w->click("mnuFileSave_Eng");
        WaitForBoxes(folder.Platform, 0);
    }
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    EXPECT_FALSE(w->modified());

    ASSERT_TRUE(QFile::remove(path));
    WaitForBoxes(folder.Platform, 0);
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    EXPECT_TRUE(w->modified());
    w->click("mnuFileSave_Eng");
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    EXPECT_TRUE(ReadAll(path).contains("Minexxx"));
    EXPECT_FALSE(w->modified());
}

// Both questions in Japanese, with the application title.
TEST(ChangedOnDisk, TheQuestionsInJapanese)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.SetCodePage("UTF-8");
    auto w = folder.MakeWindow({"/japanese"});
    ASSERT_TRUE(w->load(Mine(), "t.gsd"));
    const QString path = folder.Path() + "t.gsd";
    folder.Platform.Answers.push_back(Platform::Answer::No);
    WriteElsewhere(path);
    WaitForBoxes(folder.Platform, 1);
    folder.Platform.Answers.push_back(Platform::Answer::No);
    w->click("mnuFileOverWrite");
    ASSERT_EQ(folder.Platform.Boxes.size(), 2u);
    EXPECT_EQ(folder.Platform.Boxes[0].Text,
              U8("ファイル \"") + path +
                  U8("\" は別のプログラムによって変更されました。再読み込みしますか？"));
    EXPECT_EQ(folder.Platform.Boxes[1].Text,
              U8("ファイル \"") + path +
                  U8("\" は、開いたか保存した後に別のプログラムによって変更されました。"
                     "上書きしますか？"));
    for (const auto& box : folder.Platform.Boxes) {
        EXPECT_EQ(box.Caption, AppTitle);
    }
}
