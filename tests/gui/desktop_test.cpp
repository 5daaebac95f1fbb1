// The window among the conventions of a Linux desktop: Qt's own texts in the run's language, the
// code page of a run and the lists read in the other of UTF-8 and CP932, the command line of a
// desktop program, the least size, the Add buttons' reasons, counts a screen reader can read,
// lists without horizontal scrolling, F1 and Ctrl+Q, the dialogs' starting folder and the list
// font at a device pixel ratio above 1.
#include "app/ListBox.h"
#include "platform/Platform.h"
#include "support/TempProgramFolder.h"
#include "ui/Fonts.h"
#include "ui/HintWindowEx.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }

// What Qt itself shows: the buttons of a message box, the context menu of a line edit and the
// labels of its file dialog.
struct QtTexts {
    QStringList Buttons;
    QStringList EditMenu;
    QStringList Dialog;
};

QtTexts ShownQtTexts(QLineEdit* edit)
{
    QtTexts texts;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                           QMessageBox::Cancel);
    for (QMessageBox::StandardButton button :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
        texts.Buttons << box.button(button)->text();
    }
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts.EditMenu << action->text().section('\t', 0, 0);
        }
    }
    // The open dialog as the platform shows it, read while it is up and then cancelled.
    QTimer::singleShot(0, [&texts] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            for (QFileDialog::DialogLabel label :
                 {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                  QFileDialog::Accept, QFileDialog::Reject}) {
                texts.Dialog << dialog->labelText(label);
            }
            dialog->reject();
        }
    });
    DesktopPlatform().GetOpenFileName(nullptr, {"GSD File (*.gsd)"}, QDir::tempPath());
    return texts;
}

TEST(QtOwnTexts, AJapaneseRunShowsQtsJapaneseTextsAndAnEnglishRunItsEnglishOnes)
{
    const QtTexts english{{"&Yes", "&No", "OK", "Cancel"},
                          {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"},
                          {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"}};
    const QtTexts japanese{{U8("はい(&Y)"), U8("いいえ(&N)"), "OK", U8("キャンセル")},
                           {U8("元に戻す(&U)"), U8("やり直す(&R)"), U8("切り取り(&T)"),
                            U8("コピー(&C)"), U8("貼り付け(&P)"), U8("削除"), U8("すべてを選択")},
                           {U8("アドレス:"), U8("ファイル名(&N):"), U8("ファイルの種類:"),
                            U8("開く(&O)"), U8("キャンセル")}};
    struct Case {
        const char* Name;
        QStringList Arguments;
        const QtTexts& Expected;
    } const cases[] = {
        {"english", {}, english},
        {"/japanese", {"/japanese"}, japanese},
        {"--japanese", {"--japanese"}, japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(c.Arguments);
        const QtTexts shown = ShownQtTexts(w->edit("txtDescription"));
        EXPECT_EQ(shown.Buttons, c.Expected.Buttons);
        EXPECT_EQ(shown.EditMenu, c.Expected.EditMenu);
        EXPECT_EQ(shown.Dialog, c.Expected.Dialog);
    }
    // The translation goes with the window that loaded it.
    TempProgramFolder folder;
    folder.MakeWindow({"/japanese"}).reset();
    QLineEdit edit;
    EXPECT_EQ(ShownQtTexts(&edit).Buttons, english.Buttons);
}

// The code page of a run: the setting when present (blanks at its ends aside), else CP932 in
// Japanese, else the locale's; an unknown name is told once and the rule's own choice stands.
TEST(CodePageOfARun, TheSettingThenTheLanguageThenTheLocale)
{
    const std::string locale = quorvel::CodePage::FromLocale().Name();
    struct Case {
        const char* Name;
        const char* Ini;  // nullptr: no ini file
        QStringList Arguments;
        std::string Page;
        const char* Box;  // nullptr: none
    } const cases[] = {
        {"english without the setting", nullptr, {}, locale, nullptr},
        {"japanese without the setting", nullptr, {"/japanese"}, "CP932", nullptr},
        {"the setting decides in japanese",
         "[Settings]\nCodePage=UTF-8\n",
         {"/japanese"},
         "UTF-8",
         nullptr},
        {"the setting decides in english",
         "[Settings]\nCodePage= cp932 \t\n",
         {},
         "CP932",
         nullptr},
        {"an empty setting counts as none",
         "[Settings]\nCodePage=\n",
         {"--japanese"},
         "CP932",
         nullptr},
        {"an unknown name in english",
         "[Settings]\nCodePage=Klingon\n",
         {},
         locale,
         "Quorvel.ini: the CodePage setting \"Klingon\" names no known code page; "},
        {"an unknown name in japanese",
         "[Settings]\nCodePage=Klingon\n",
         {"/japanese"},
         "CP932",
         "Quorvel.ini: CodePage の設定 \"Klingon\" は既知のコードページではありません。代わりに "
         "CP932 を使います。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        if (c.Ini != nullptr) {
            folder.Write("Quorvel.ini", c.Ini);
        }
        const auto w = folder.MakeWindow(c.Arguments);
        EXPECT_EQ(w->window().language().Page.Name(), c.Page);
        if (c.Box == nullptr) {
            EXPECT_TRUE(folder.Platform.Boxes.empty());
            continue;
        }
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_TRUE(folder.Platform.Boxes[0].Text.startsWith(U8(c.Box)))
            << folder.Platform.Boxes[0].Text.toStdString();
        EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Warning);
        EXPECT_EQ(folder.Platform.Boxes[0].Caption, "TOVANE GSD File Editor");
    }
}

// A description typed in a Japanese run is saved in CP932, in an English UTF-8 run in UTF-8.
TEST(CodePageOfARun, TheSavedDescriptionIsInTheRunsCodePage)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        QByteArray Line;
    } const cases[] = {
        {"japanese", {"/japanese"}, "Model_Name = \"\x89\xb7\x93\x78\"\r\n"},
        {"english", {}, "Model_Name = \"\xe6\xb8\xa9\xe5\xba\xa6\"\r\n"},
    };
    ASSERT_EQ(quorvel::CodePage::FromLocale().Name(), "UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(c.Arguments);
        w->edit("txtDescription")->clear();
        w->type("txtDescription", U8("温度"));
        ASSERT_TRUE(w->saveAs(folder.Path() + "T.gsd"));
        QFile file(folder.Path() + "T.gsd");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(c.Line));
    }
}

// A function list or a GSD file in the other of UTF-8 and CP932 shows its names right; the
// identifier bytes are read as they stand.
TEST(CodePageOfARun, ListsAndFilesInTheOtherCodePageShowRight)
{
    const QByteArray cp932List =
        "\"M1\", \"\x8c\xbb\x8d\xdd\x92\x6c\", 1, 0, 0\r\n"  // 現在値
        "\"S1\", \"\x95\x5c\", 0, 1, 0\r\n";                 // 表, trail 0x5C
    const QByteArray utf8List = "\"M1\", \"現在値\", 1, 0, 0\n\"S1\", \"表\", 0, 1, 0\n";
    const QByteArray cp932Description = "\x89\xb7\x93\x78";  // 温度
    const QByteArray utf8Description = "温度";
    struct Case {
        const char* Name;
        const QByteArray& List;
        const QByteArray& Description;
        QStringList Arguments;
        std::string Page;
    } const cases[] = {
        {"cp932 list in a utf-8 run", cp932List, cp932Description, {}, "UTF-8"},
        {"utf-8 list in a cp932 run", utf8List, utf8Description, {"/japanese"}, "CP932"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.Write("Unit.fnl", c.List);
        // The file as the editor writes it (M1 in, S1 out), its description in the other page.
        folder.Write("T.gsd",
                     "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\nIdent_Number = 0x05AA\n"
                     "Model_Name = \"" +
                         c.Description +
                         "\"\nUser_Prm_Data_Len=8\n"
                         "User_Prm_Data=0x00,0x01,0x00,0x01,0x4D,0x31,0x53,0x31\n"
                         "Max_Input_Len=4\nMax_Output_Len=3\nMax_Data_Len=7\n"
                         "Module=\"ZEL-K\" 0x10,0x30,0x50,0x60\n");
        const auto w = folder.MakeWindow(c.Arguments);
        ASSERT_EQ(w->window().language().Page.Name(), c.Page);
        EXPECT_EQ(ItemTexts(w->page(0)).mid(0, 2), (QStringList{U8("現在値"), U8("表")}));
        ASSERT_TRUE(w->open(folder.Path() + "T.gsd"));
        EXPECT_EQ(w->text("txtDescription"), U8("温度"));
        EXPECT_EQ(w->items("listInputParams"), QStringList{U8("現在値 [M1]")});
        EXPECT_EQ(w->items("listOutputParams"), QStringList{U8("表 [S1]")});
    }
}

TEST(CommandLine, SwitchesAndFileNamesReachTheWindow)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        const char* Opened;  // the file the open flow was asked for ("" for none)
        bool English;
    } const cases[] = {
        {"--japanese", {"--japanese"}, "", false},
        {"a file in the root folder", {"/a.gsd"}, "/a.gsd", true},
        {"a slash word that is no switch", {"/english"}, "/english", true},
        {"after -- the switch is a file name", {"--", "/japanese"}, "/japanese", true},
        {"--japanese beside a file", {"/b.gsd", "--japanese"}, "/b.gsd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(c.Arguments);
        EXPECT_EQ(w->window().language().UseEnglish, c.English);
        if (*c.Opened == 0) {
            EXPECT_TRUE(folder.Platform.Boxes.empty());
        } else {
            // None of them exists: the open flow says so, captioned with the path.
            ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
            EXPECT_EQ(folder.Platform.Boxes[0].Caption, c.Opened);
        }
    }
}

// The built editor answers --help, --version and an unknown option without a window.
TEST(CommandLine, HelpVersionAndUnknownOptionsEndTheRunWithoutAWindow)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        int Status;
        QString Out;  // the start of standard output
        QString Err;
    } const cases[] = {
        {"help", {"--help"}, 0, "Usage: quorvel [--japanese] [FILE.gsd]\n", ""},
        {"help in japanese", {"/japanese", "--help", "a.gsd"}, 0, U8("使い方: quorvel"), ""},
        {"version", {"--version"}, 0, "quorvel 1.0.3\n", ""},
        {"version in japanese", {"--version", "--japanese"}, 0, "quorvel 1.0.3\n", ""},
        {"unknown option",
         {"--bogus", "a.gsd"},
         2,
         "",
         "quorvel: unknown option: --bogus (see quorvel --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "C.UTF-8");
        environment.insert("QUORVEL_EXIT_AFTER_SHOW", "1");  // a window, should one come, ends
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(QUORVEL_PROGRAM_DIR) + "/Quorvel", c.Arguments);
        ASSERT_TRUE(editor.waitForFinished(30000));
        EXPECT_EQ(editor.exitCode(), c.Status);
        const QString out = QString::fromUtf8(editor.readAllStandardOutput());
        EXPECT_EQ(out.left(c.Out.size()), c.Out);
        if (c.Out.isEmpty()) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
        // Qt may warn on standard error beside the editor's own line.
        const QString err = QString::fromUtf8(editor.readAllStandardError());
        EXPECT_EQ(err.contains("quorvel:"), !c.Err.isEmpty()) << err.toStdString();
        EXPECT_TRUE(err.contains(c.Err)) << err.toStdString();
    }
}

TEST(WindowSize, TheDesignedSizeIsTheLeastSize)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{"/japanese"}}) {
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(arguments);
        const QWidget* menu = w->window().menuWidget();
        ASSERT_NE(menu, nullptr);
        const QSize designed(612, 434 + menu->sizeHint().height());
        EXPECT_EQ(w->window().minimumSize(), designed);
        w->show();
        w->window().resize(300, 200);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->window().size(), designed);
        // Every control of the description panel, the lowest one, is still inside the window.
        const QRect inside = w->window().rect();
        const QWidget* description = w->find("txtDescription");
        EXPECT_TRUE(inside.contains(
            QRect(description->mapTo(&w->window(), QPoint(0, 0)), description->size())));
    }
}

// A disabled Add button tells why: the bytes the selected functions need and those left
// within 160. C = 31: each function takes 62 bytes in each direction.
TEST(AddButtons, ADisabledButtonsToolTipSaysWhatTheSelectionNeeds)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        QString Refusal;
    } const cases[] = {
        {"english", {}, "The selected functions need 186 bytes; 158 bytes are left within 160."},
        {"japanese",
         {"/japanese"},
         U8("選択した機能には 186 バイトが必要です。160 バイトのうち残りは 158 バイトです。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        const auto w = folder.MakeWindow(c.Arguments);
        w->show();
        w->paste("txtConnectedControllers", "31");
        w->key("txtConnectedControllers", Qt::Key_Return);
        ASSERT_EQ(w->text("txtConnectedControllers"), "31");
        w->select(w->page(0), {0});  // 2 + 62 = 64 fits
        EXPECT_TRUE(w->enabled("cmdAddToInput"));
        EXPECT_EQ(w->hoverToolTip("cmdAddToInput"), "");
        w->select(w->page(0), {0, 1, 2});  // 2 + 186 does not
        EXPECT_FALSE(w->enabled("cmdAddToInput"));
        EXPECT_FALSE(w->enabled("cmdAddToOutput"));
        EXPECT_EQ(w->hoverToolTip("cmdAddToInput"), c.Refusal);
        // The output side starts at 1 byte: 159 left.
        QString output = c.Refusal;
        output.replace("158", "159");
        EXPECT_EQ(w->hoverToolTip("cmdAddToOutput"), output);
        w->select(w->page(0), {1});
        EXPECT_EQ(w->hoverToolTip("cmdAddToInput"), "");
    }
    QToolTip::hideText();
}

// A screen reader reads each count with its number, and the name follows the number.
TEST(ByteCounts, TheAccessibleNameHoldsTheNumberAndFollowsIt)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        QString Input, Output;
    } const cases[] = {
        {"english", {}, "Number of Input Bytes: ", "Number of Output Bytes: "},
        {"japanese",
         {"/japanese"},
         U8("読み出しに使用するバイト数： "),
         U8("書き込みに使用するバイト数： ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        const auto w = folder.MakeWindow(c.Arguments);
        EXPECT_EQ(w->accessibleName("lblInputBytes"), c.Input + "2");
        EXPECT_EQ(w->accessibleName("lblOutputBytes"), c.Output + "1");
        w->select(w->page(0), {0, 1});
        w->click("cmdAddToInput");
        w->click("cmdAddToOutput");
        EXPECT_EQ(w->accessibleName("lblInputBytes"), c.Input + "6");    // 2 + 2·1·2
        EXPECT_EQ(w->accessibleName("lblOutputBytes"), c.Output + "5");  // 1 + 2·1·2
    }
}

// A long item is cut at the list's edge instead of scrolling sideways; its hint shows it whole.
// A page shows each row where a list of items, measuring every item, puts it: rows in the
// list's own font share one measured height, and a row drawn partly in a fallback font (Japanese
// names in an English run) keeps its own.
TEST(Lists, EveryRowHasTheHeightAndPlaceOfAMeasuredItem)
{
    const QByteArray mixed =
        "\"A1\", \"Alpha\", 0, 0, 0\n\"B1\", \"現在値\", 0, 0, 0\n"
        "\"C1\", \"Charlie\", 0, 0, 0\n\"D1\", \"表 of ｱﾗｰﾑ\", 0, 0, 0\n";
    struct Case {
        const char* Name;
        QByteArray List;
        QStringList Arguments;
    } const cases[] = {
        {"ASCII names",
         "\"A1\", \"Alpha\", 0, 0, 0\n\"B1\", \"A longer name, with (marks)\", 0, 0, 0\n",
         {}},
        {"Japanese names among ASCII ones", mixed, {}},
        {"the same in a Japanese run", mixed, {"/japanese"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.Write("Unit.fnl", c.List);
        const auto w = folder.MakeWindow(c.Arguments);
        w->show();
        TListBox* page = w->page(0);
        ASSERT_NE(page, nullptr);
        ASSERT_GE(page->count(), 3);  // the names and the Controller Status
        QCoreApplication::processEvents();
        QListWidget measured;
        measured.setFont(page->font());
        measured.addItems(ItemTexts(page));
        measured.resize(page->size());
        measured.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(measured.count(), page->count());
        for (int row = 0; row < page->count(); ++row) {
            SCOPED_TRACE(row);
            const QRect expected = measured.visualItemRect(measured.item(row));
            EXPECT_EQ(page->RowRect(row).top(), expected.top());
            EXPECT_EQ(page->RowRect(row).height(), expected.height());
        }
    }
}

TEST(Lists, NoHorizontalScrollBarAndTheHintShowsTheWholeItem)
{
    TempProgramFolder folder;
    const QString name = "A function name far too long for any of the lists of this window";
    folder.Write("Long.fnl", "\"L1\", \"" + name.toUtf8() + "\", 0, 0, 0\n");
    const auto w = folder.MakeWindow();
    w->show();
    w->select(w->page(0), {0});
    w->click("cmdAddToInput");
    QCoreApplication::processEvents();
    for (TListBox* list : {w->page(0), w->list("listInputParams")}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_GT(list->RowRect(0).right(), list->viewport()->width());
    }
    TListBox* list = w->list("listInputParams");
    const QPoint at = list->RowRect(0).topLeft() + QPoint(10, 3);
    QHelpEvent hint(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &hint);
    auto* filter = w->window().findChild<TListItemHintFilter*>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->HintWindow(), nullptr);
    EXPECT_TRUE(filter->HintWindow()->isVisible());
    EXPECT_EQ(filter->HintWindow()->Text(), name + " [L1]");
}

// F1 opens the help and Ctrl+Q ends the editor, in both menu bars.
TEST(Keys, F1OpensTheHelpAndCtrlQExits)
{
    for (const QStringList& arguments : {QStringList{}, QStringList{"/japanese"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(arguments);
        w->show();
        w->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
        QTest::keyClick(&w->window(), Qt::Key_F1);
        EXPECT_EQ(folder.Platform.OpenedDocuments, QStringList{folder.Path() + "Quorvel.chm"});
        QTest::keyClick(&w->window(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(w->window().isVisible());
    }
}

// The dialogs start in the folder of the current file, else in the folder they last chose a
// file in (kept across runs), else where they start by themselves.
TEST(Dialogs, TheyStartInTheFilesFolderElseTheLastOne)
{
    TempProgramFolder folder;
    const QString work = folder.MakeFolder("work");
    const QString other = folder.MakeFolder("other");
    {
        const auto w = folder.MakeWindow();
        w->click("toolbtnOpen");  // nothing known yet: the dialog's own start; cancelled
        ASSERT_TRUE(w->saveAs(work + "/A.gsd"));
        w->click("toolbtnSave");  // the current file's folder; cancelled
        w->click("mnuFileNew_Eng");
        w->click("toolbtnOpen");  // no file now: the folder the dialogs last used
        EXPECT_EQ(folder.Platform.DialogFolders, (QStringList{"", "", work, work}));
    }
    // The next run starts where this one left off; a file opened another way leads.
    folder.Platform.DialogFolders.clear();
    ASSERT_TRUE(QFile::copy(work + "/A.gsd", other + "/B.gsd"));
    const auto w = folder.MakeWindow();
    w->click("toolbtnOpen");
    ASSERT_TRUE(w->window().OpenGSDFile(other + "/B.gsd"));
    w->click("toolbtnOpen");
    ASSERT_TRUE(QDir(work).removeRecursively());
    w->click("mnuFileNew_Eng");
    w->click("toolbtnSave");  // the folder kept is gone: the dialog's own start again
    EXPECT_EQ(folder.Platform.DialogFolders, (QStringList{work, other, ""}));
}

// The real dialog starts in the folder it is given.
TEST(Dialogs, ThePlatformsDialogStartsInTheGivenFolder)
{
    QTemporaryDir dir;
    QString started;
    QTimer::singleShot(0, [&started] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            started = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    DesktopPlatform().GetSaveFileName(nullptr, {"GSD File (*.gsd)"}, dir.path());
    EXPECT_EQ(started, QDir(dir.path()).absolutePath());
}

TEST(ListFont, ABitmapFaceAtRatioOneAScalableOneAbove)
{
    EXPECT_STREQ(ListFamilySubstitute(1.0), "Terminus");
    EXPECT_STREQ(ListFamilySubstitute(1.25), "Liberation Mono");
    EXPECT_STREQ(ListFamilySubstitute(2.0), "Liberation Mono");
}

// The design's names are asked for as the faces that stand in for them, so that the font system
// never looks for fallbacks of a name it lacks; a name without an installed substitute stays.
TEST(ListFont, TheDesignNamesResolveToTheirInstalledSubstitutes)
{
    InstallFontSubstitutions();
    const struct {
        const char* Family;
        QString Expected;
    } cases[] = {
        {EnglishFamily, QStringLiteral("Liberation Sans")},
        {ListFamily, QString::fromUtf8(ListFamilySubstitute(qApp->devicePixelRatio()))},
        {JapaneseGothicFamily, QStringLiteral("IPAGothic")},
        {JapanesePGothicFamily, QStringLiteral("IPAPGothic")},
        {"No Such Face", QStringLiteral("No Such Face")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Family);
        EXPECT_EQ(ResolvedFamily(c.Family), c.Expected);
        EXPECT_EQ(ResolvedFamily(c.Family), c.Expected);  // as kept for the next control
        if (c.Expected != QLatin1String("No Such Face")) {
            // The same face as asking for the design's name gives.
            QFont asked{QString::fromUtf8(c.Family)};
            asked.setPixelSize(13);
            QFont resolved{c.Expected};
            resolved.setPixelSize(13);
            EXPECT_EQ(QFontInfo(asked).family(), QFontInfo(resolved).family());
            EXPECT_EQ(QFontInfo(asked).pixelSize(), QFontInfo(resolved).pixelSize());
        }
    }
}

// Run as it stands and once more with QT_SCALE_FACTOR=1.5 (see the tests' CMake file): the
// lists' font resolves to the face of the application's pixel ratio.
TEST(ListFont, TheListsUseTheFaceOfThePixelRatio)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow();
    const double ratio = qApp->devicePixelRatio();
    for (TListBox* list : {w->list("listInputParams"), w->page(0)}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QFontInfo info(list->font());
        EXPECT_EQ(info.family(), ListFamilySubstitute(ratio));
        if (ratio > 1.0) {
            EXPECT_TRUE(QFontDatabase::isScalable(info.family(), info.styleName()));
        }
    }
}

}  // namespace
