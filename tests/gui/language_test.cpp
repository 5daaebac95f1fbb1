// The interface language on the real window: the menu bar chosen, the texts replaced in English,
// the designed Japanese texts, the fonts as they resolve on this desktop.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/UpDown.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The text a control shows: a group's title, a label's or button's text, a tool button's hint.
QString Shown(QWidget* control) {
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* tool = qobject_cast<QToolButton*>(control)) return tool->toolTip();
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
    return {};
}

struct TextCase {
    const char* Control;
    const char* Japanese;
    const char* English;
};

const TextCase Texts[] = {
    {"toolbtnNew", "新規作成", "New"},
    {"toolbtnOpen", "GSD ファイルを開く", "Open GSD File"},
    {"toolbtnSave", "名前を付けて保存", "Save As"},
    {"toolbtnWebPage", "ホームページへ", "Go to TOVANE's Webpage"},
    {"grpDevParams", " 機能番号一覧 ", "Function List"},
    {"grpInputParams", " コントローラから静的に読み出すデータ ", "The Data to be read from a Controller Statically"},
    {"grpOutputParams", " コントローラに静的に書き込むデータ ", "The Data to be written into a Controller Statically"},
    {"lblNumberOfDemandData", "動的データ要求の個数：", "Number of Dynamic Data:"},
    {"lblConnectedControllers", "接続コントローラ台数：", "Connected Controllers:"},
    {"lblDescription", "説明：", "Description:"},
    {"cmdAddToInput", "追加 >", "ADD >"},
    {"cmdAddToOutput", "追加 >", "ADD >"},
    {"cmdDeleteFromInput", "削除", "DELETE"},
    {"cmdDeleteFromOutput", "削除", "DELETE"},
    {"cmdClearInput", "消去", "CLEAR"},
    {"cmdClearOutput", "消去", "CLEAR"},
    {"lblRead", "読み出しに使用するバイト数：", "Number of Input Bytes:"},
    {"lblWrite", "書き込みに使用するバイト数：", "Number of Output Bytes:"},
};

struct MenuCase {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
};

// Each bar's File and Help menus in order, separators included (their caption "-").
const MenuCase JapaneseFile[] = {
    {"mnuFileNew", "新規作成(&N)", "Ctrl+N"}, {"mnuFileOpen", "GSD ファイルを開く(&O)...", "Ctrl+O"},
    {"mnuFileSave", "名前を付けて保存(&A)...", ""}, {"mnuFileOverWrite", "上書き保存(&S)", "Ctrl+S"},
    {"mnuL3", "-", ""}, {"mnuFileMRU", "最近使ったファイル(&R)", ""}, {"mnuL1", "-", ""},
    {"mnuFileExit", "終了(&X)", ""}};
const MenuCase JapaneseHelp[] = {
    {"mnuHelpHelp", "ヘルプ(&H)", ""}, {"mnuL2", "-", ""},
    {"mnuHelpWebPage", "TOVANE の ホームページへ (&W)", ""}, {"mnuHelpVersion", "バージョン情報(&A)...", ""}};
const MenuCase EnglishFile[] = {
    {"mnuFileNew_Eng", "&New", "Ctrl+N"}, {"mnuFileOpen_Eng", "&Open GSD File...", "Ctrl+O"},
    {"mnuFileSaveAs_Eng", "Save &As...", ""}, {"mnuFileSave_Eng", "&Save", "Ctrl+S"},
    {"mnuL1_Eng", "-", ""}, {"mnuFileMRU_Eng", "Most &Resent Used Files", ""}, {"mnuL2_Eng", "-", ""},
    {"mnuFileExit_Eng", "E&xit", ""}};
const MenuCase EnglishHelp[] = {
    {"mnuHelpHelp_Eng", "&Help", ""}, {"mnuL3_Eng", "-", ""},
    {"mnuHelpWebPage_Eng", "Go to TOVANE's &Webpage", ""}, {"mnuHelpAbout_Eng", "&About...", ""}};

template <std::size_t N>
void ExpectMenu(const QMenu* menu, const char* caption, const MenuCase (&items)[N]) {
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), Q(caption));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(N)) << caption;
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(items[i].Name);
        QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->objectName(), items[i].Name);
        EXPECT_EQ(action->isSeparator() ? QString("-") : action->text(), Q(items[i].Caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(items[i].Shortcut));
    }
}

// The face a font resolves to on this desktop, its height in pixels and its weight.
struct Resolved {
    QString Family;
    int Pixels;
    bool Bold;
};
Resolved Resolve(const QWidget* control) {
    const QFontInfo info(control->font());
    return {info.family(), info.pixelSize(), info.bold()};
}

}  // namespace

TEST(Language, EnglishReplacesTheDesignedTexts) {
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();

    for (const TextCase& c : Texts) {
        EXPECT_EQ(Shown(w->findChild<QWidget*>(c.Control)), Q(c.English)) << c.Control;
    }
    EXPECT_EQ(w->DialogFilters,
              (QStringList{"GSD File (*.gsd)", "GS? File (*.gs?)", "All files (*.*)"}));
    EXPECT_EQ(w->windowTitle(), "TOVANE GSD File Editor ( for ZEL-K )");
}

TEST(Language, JapaneseKeepsTheDesignedTexts) {
    TempProgramFolder folder;
    const auto w = folder.MakeWindow({"/japanese"});

    for (const TextCase& c : Texts) {
        EXPECT_EQ(Shown(w->findChild<QWidget*>(c.Control)), Q(c.Japanese)) << c.Control;
    }
    EXPECT_EQ(w->DialogFilters,
              (QStringList{Q("GSD ファイル (*.gsd)"), Q("GS? ファイル (*.gs?)"), Q("すべてのファイル (*.*)")}));
    EXPECT_EQ(w->windowTitle(), Q("TOVANE GSDファイル エディタ ( ZEL-K 版 )"));
    EXPECT_EQ(w->txtNumberOfDemandData->accessibleName(), Q("動的データ要求の個数："));
    EXPECT_EQ(w->updownNumberOfDemandData->downButton()->accessibleName(), Q("動的データ要求の個数： 下"));
}

TEST(Language, TheLanguageChoosesTheMenuBarAndKeepsTheOther) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});

        QMenuBar* chosen = english ? w->MainMenu_Eng : w->MainMenu1;
        QMenuBar* other = english ? w->MainMenu1 : w->MainMenu_Eng;
        EXPECT_EQ(w->menuWidget(), chosen);
        EXPECT_FALSE(chosen->isHidden());
        EXPECT_TRUE(other->isHidden());
        EXPECT_EQ(other->parent(), w.get());
        // Both bars are whole in either language.
        ExpectMenu(w->mnuFile, "ファイル(&F)", JapaneseFile);
        ExpectMenu(w->mnuHelp, "ヘルプ(&H)", JapaneseHelp);
        ExpectMenu(w->mnuFile_Eng, "&File", EnglishFile);
        ExpectMenu(w->mnuHelp_Eng, "&Help", EnglishHelp);
        EXPECT_EQ(w->MainMenu1->actions(),
                  (QList<QAction*>{w->mnuFile->menuAction(), w->mnuHelp->menuAction()}));
        EXPECT_EQ(w->MainMenu_Eng->actions(),
                  (QList<QAction*>{w->mnuFile_Eng->menuAction(), w->mnuHelp_Eng->menuAction()}));
        EXPECT_EQ(w->mnuFileMRU->menuAction(), w->findChild<QAction*>("mnuFileMRU"));
        EXPECT_FALSE(w->mnuFile->separatorsCollapsible());
    }
}

TEST(Language, EnglishFontsResolveToTheSubstitutes) {
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow();

    // Points at 96 dots per inch: 12 pt = 16 px, 10 pt = 13 px (13.3 rounded), 9 pt = 12 px.
    struct Case {
        QWidget* Control;
        const char* Family;  // as set
        int Points;
        const char* Face;  // as found
        bool Bold;
    };
    QWidget* page = w->pageDevParams->widget(0);
    const Case cases[] = {
        {w.get(), "Arial", 12, "Liberation Sans", false},
        {w->grpDevParams, "Arial", 12, "Liberation Sans", false},
        {w->grpOutputParams, "Arial", 12, "Liberation Sans", false},
        {w->pageDevParams, "Arial", 10, "Liberation Sans", false},
        {w->lblConnectedControllers, "Arial", 12, "Liberation Sans", false},
        {w->cmdAddToInput, "Arial", 12, "Liberation Sans", true},
        {w->cmdAddToOutput, "Arial", 12, "Liberation Sans", true},
        {w->cmdClearOutput, "Arial", 12, "Liberation Sans", false},
        {w->lblWrite, "Arial", 12, "Liberation Sans", false},
        {w->lblInputBytes, "Arial", 12, "Liberation Sans", false},   // follows its parent
        {w->txtDescription, "Arial", 12, "Liberation Sans", false},  // follows its parent
        {w->toolbtnNew, "Arial", 12, "Liberation Sans", false},      // follows its parent
        {w->listInputParams, "FixedSys", 9, "Terminus", false},
        {w->listOutputParams, "FixedSys", 9, "Terminus", false},
        {page, "Arial", 10, "Liberation Sans", false},
        {w->FindPageList(page), "FixedSys", 9, "Terminus", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control->objectName().toStdString() + " " + c.Family);
        EXPECT_EQ(c.Control->font().family(), c.Family);
        EXPECT_EQ(c.Control->font().pointSize(), c.Points);
        const Resolved resolved = Resolve(c.Control);
        EXPECT_EQ(resolved.Family, c.Face);
        EXPECT_EQ(resolved.Bold, c.Bold);
    }
    EXPECT_EQ(Resolve(w->listInputParams).Pixels, 12);
    EXPECT_EQ(Resolve(w->cmdAddToInput).Pixels, 16);
}

TEST(Language, JapaneseFontsAreTheDesignedPixelSizes) {
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow({"/japanese"});

    const QString gothic = Q("ＭＳ ゴシック");
    struct Case {
        QWidget* Control;
        int Pixels;
        bool Bold;
    };
    QWidget* page = w->pageDevParams->widget(0);
    const Case cases[] = {
        {w.get(), 16, false},
        {w->grpInputParams, 16, false},
        {w->lblDescription, 16, false},
        {w->cmdDeleteFromInput, 16, false},
        {w->cmdAddToInput, 16, true},
        {w->cmdAddToOutput, 16, true},
        {w->pageDevParams, 13, false},
        {w->listInputParams, 13, false},
        {w->listOutputParams, 13, false},
        {page, 13, false},
        {w->FindPageList(page), 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control->objectName().toStdString());
        EXPECT_EQ(c.Control->font().family(), gothic);
        EXPECT_EQ(c.Control->font().pixelSize(), c.Pixels);
        const Resolved resolved = Resolve(c.Control);
        EXPECT_EQ(resolved.Family, "IPAGothic");
        EXPECT_EQ(resolved.Pixels, c.Pixels);
        EXPECT_EQ(resolved.Bold, c.Bold);
    }
}

TEST(Language, ThePagesEndWithControllerStatusInTheLanguage) {
    for (const bool english : {true, false}) {
        TempProgramFolder folder;
        folder.Copy("window/Unit_B.fnl");
        const auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});
        const QString status = english ? Q("Controller Status") : Q("コントローラステータス");
        TListBox* list = w->FindPageList(w->pageDevParams->widget(0));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ItemTexts(list), (QStringList{"Echo", "Alpha on B", status}));

        SelectRows(list, {2});
        w->cmdAddClick(w->cmdAddToOutput);
        EXPECT_EQ(ItemTexts(w->listOutputParams), QStringList{status + " [x0x1]"});
    }
}

TEST(Language, TextsOfTheFilesShowUnderTheCodePage) {
    // The name ｱﾗｰﾑ値 (half-width katakana, then a kanji whose CP932 trail byte is 0x5F, the
    // underscore), written in the bytes of each code page, shows as written.
    struct Case {
        const char* CodePage;
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"CP932", "\xB1\xD7\xB0\xD1\x92\x6C"},
        {"UTF-8", Q("ｱﾗｰﾑ値").toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CodePage);
        TempProgramFolder folder;
        folder.SetCodePage(c.CodePage);
        folder.Write("Unit.fnl", "\"K1\" \"" + c.Bytes + "\" 0 0 0\n");
        const auto w = folder.MakeWindow({"/japanese"});
        TListBox* list = w->FindPageList(w->pageDevParams->widget(0));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->item(0)->text(), Q("ｱﾗｰﾑ値"));
        SelectRows(list, {0});
        w->cmdAddClick(w->cmdAddToInput);
        EXPECT_EQ(w->listInputParams->item(0)->text(), Q("ｱﾗｰﾑ値 [K1]"));
    }
}

TEST(Language, AFileNameWithUnderscoresAndAnAmpersandMakesTheCaption) {
    TempProgramFolder folder;
    folder.SetCodePage("CP932");
    folder.Write(Q("R&D_ユニット_2.fnl"), "\"K1\" \"Key\" 0 0 0\n");
    const auto w = folder.MakeWindow();
    ASSERT_EQ(w->pageDevParams->count(), 1);
    // The tab shows the ampersand as it stands (doubled so that it is no access key).
    EXPECT_EQ(w->pageDevParams->tabText(0), Q("R&&D ユニット 2"));
}
