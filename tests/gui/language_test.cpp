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

// Checks the window that MakeWindow builds in its two languages: no argument gives English,
// "/japanese" gives Japanese. Static tables hold the expected texts and menu items. The tests walk
// them, look controls up by object name, and compare what Shown and ExpectMenu read with the UTF-8
// literals that Q decodes. Font tests compare the font a control asks for with the face that
// Resolve reports. Function files and the code page are put in place before MakeWindow, because
// the tests read the pages right after it with no further load step.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The text a control shows: a group's title, a label's or button's text, a tool button's hint.
QString Shown(QWidget* control)
{
    // A failed qobject_cast gives null and the next type is tried; null goes in safely as well. A
    // control that findChild did not find therefore falls through to the empty string, and the
    // caller's comparison fails instead of crashing.
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* tool = qobject_cast<QToolButton*>(control)) return tool->toolTip();
    if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
    return {};
}

// One control with its text in both languages. Each language's test walks the same rows, so a row
// needs both texts filled in.
struct TextCase {
    // The object name given to findChild; a control renamed in the window shows up here as an
    // empty text.
    const char* Control;
    const char* Japanese;
    const char* English;
};

// Compared character by character: the Japanese group titles keep a space at both ends, and the
// English ones have none.
const TextCase Texts[] = {
    {"toolbtnNew", "新規作成", "New"},
    {"toolbtnOpen", "GSD ファイルを開く", "Open GSD File"},
    {"toolbtnSave", "名前を付けて保存", "Save As"},
    {"toolbtnWebPage", "ホームページへ", "Go to TOVANE's Webpage"},
    {"grpDevParams", " 機能番号一覧 ", "Function List"},
    {"grpInputParams", " コントローラから静的に読み出すデータ ",
     "The Data to be read from a Controller Statically"},
    {"grpOutputParams", " コントローラに静的に書き込むデータ ",
     "The Data to be written into a Controller Statically"},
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

// One expected menu item, matched by its position in the menu as well as by its name.
struct MenuCase {
    // The action's object name, checked for separators too.
    const char* Name;
    // Includes the ampersand of the access key. The caption "-" stands for a separator, whose own
    // text is not looked at.
    const char* Caption;
    // An empty string makes an empty QKeySequence, which equals the shortcut of an action that has
    // none.
    const char* Shortcut;
};

// Each bar's File, Edit and Help menus in order, separators included (their caption "-"); F1
// and Ctrl+Q stand beside the designed shortcuts, as desktop programs have them; Print, Export
// as PDF and Find Function follow the designed entries.
const MenuCase JapaneseFile[] = {{"mnuFileNew", "新規作成(&N)", "Ctrl+N"},
                                 {"mnuFileOpen", "GSD ファイルを開く(&O)...", "Ctrl+O"},
                                 {"mnuFileSave", "名前を付けて保存(&A)...", ""},
                                 {"mnuFileOverWrite", "上書き保存(&S)", "Ctrl+S"},
                                 {"mnuL5", "-", ""},
                                 {"mnuFilePrint", "印刷(&P)...", "Ctrl+P"},
                                 {"mnuFileExportPdf", "PDF に書き出す(&E)...", ""},
                                 {"mnuL3", "-", ""},
                                 {"mnuFileMRU", "最近使ったファイル(&R)", ""},
                                 {"mnuL1", "-", ""},
                                 {"mnuFileExit", "終了(&X)", "Ctrl+Q"}};
// With nothing to undo or redo the Edit items name no step.
const MenuCase JapaneseEdit[] = {{"mnuEditUndo", "元に戻す(&U)", "Ctrl+Z"},
                                 {"mnuEditRedo", "やり直し(&R)", "Ctrl+Y"},
                                 {"mnuL4", "-", ""},
                                 {"mnuEditFind", "機能の検索(&F)...", "Ctrl+F"}};
const MenuCase JapaneseHelp[] = {{"mnuHelpHelp", "ヘルプ(&H)", "F1"},
                                 {"mnuL2", "-", ""},
                                 {"mnuHelpWebPage", "TOVANE の ホームページへ (&W)", ""},
                                 {"mnuHelpVersion", "バージョン情報(&A)...", ""}};
// The names do not map to the Japanese ones by suffix alone. mnuFileSave is the Japanese Save As,
// while mnuFileSave_Eng is the plain Save that mnuFileOverWrite is in Japanese. The separators
// differ as well: mnuL5, mnuL3, mnuL1 there, and mnuL5_Eng, mnuL1_Eng, mnuL2_Eng here.
const MenuCase EnglishFile[] = {{"mnuFileNew_Eng", "&New", "Ctrl+N"},
                                {"mnuFileOpen_Eng", "&Open GSD File...", "Ctrl+O"},
                                {"mnuFileSaveAs_Eng", "Save &As...", ""},
                                {"mnuFileSave_Eng", "&Save", "Ctrl+S"},
                                {"mnuL5_Eng", "-", ""},
                                {"mnuFilePrint_Eng", "&Print...", "Ctrl+P"},
                                {"mnuFileExportPdf_Eng", "&Export as PDF...", ""},
                                {"mnuL1_Eng", "-", ""},
                                {"mnuFileMRU_Eng", "Most &Resent Used Files", ""},
                                {"mnuL2_Eng", "-", ""},
                                {"mnuFileExit_Eng", "E&xit", "Ctrl+Q"}};
// Here the names are the Japanese ones with _Eng added, and the shortcuts are the same in both
// bars.
const MenuCase EnglishEdit[] = {{"mnuEditUndo_Eng", "&Undo", "Ctrl+Z"},
                                {"mnuEditRedo_Eng", "&Redo", "Ctrl+Y"},
                                {"mnuL4_Eng", "-", ""},
                                {"mnuEditFind_Eng", "&Find Function...", "Ctrl+F"}};
// mnuL3_Eng is the separator of Help, whereas mnuL3 without the suffix belongs to the Japanese
// File menu.
const MenuCase EnglishHelp[] = {{"mnuHelpHelp_Eng", "&Help", "F1"},
                                {"mnuL3_Eng", "-", ""},
                                {"mnuHelpWebPage_Eng", "Go to TOVANE's &Webpage", ""},
                                {"mnuHelpAbout_Eng", "&About...", ""}};

// N is deduced from the table, so adding a row to a table also raises the item count expected. A
// failed ASSERT leaves only this function, and the caller goes on to the next menu.
template <std::size_t N>
void ExpectMenu(const QMenu* menu, const char* caption, const MenuCase (&items)[N])
{
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), Q(caption));
    const QList<QAction*> actions = menu->actions();
    // The loop indexes actions by table position, so the counts must agree before it starts. QList
    // sizes are signed, hence the casts.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(N)) << caption;
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(items[i].Name);
        QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->objectName(), items[i].Name);
        EXPECT_EQ(action->isSeparator() ? QString("-") : action->text(), Q(items[i].Caption));
        // shortcut() gives only the primary key sequence; the second one of Redo is checked
        // through shortcuts() in the menu bar test.
        EXPECT_EQ(action->shortcut(), QKeySequence(items[i].Shortcut));
    }
}

// The face a font resolves to on this desktop, its height in pixels and its weight.
struct Resolved {
    QString Family;
    int Pixels;
    bool Bold;
};
// font() tells what was asked for, QFontInfo what the system matched to it. In the Japanese test
// the two differ: "ＭＳ ゴシック" is asked for and IPAGothic is found.
Resolved Resolve(const QWidget* control)
{
    const QFontInfo info(control->font());
    return {info.family(), info.pixelSize(), info.bold()};
}

}  // namespace

TEST(Language, EnglishReplacesTheDesignedTexts)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();

    // findChild searches the whole widget tree below the window, so controls inside the group
    // boxes are found by name too.
    for (const TextCase& c : Texts) {
        EXPECT_EQ(Shown(w->window().findChild<QWidget*>(c.Control)), Q(c.English)) << c.Control;
    }
    w->click("toolbtnOpen");  // the dialog is cancelled
    // The filters are compared as one list, so their order counts along with their wording.
    EXPECT_EQ(folder.Platform.LastFilters,
              (QStringList{"GSD File (*.gsd)", "GS? File (*.gs?)", "All files (*.*)"}));
    // With no file open the caption ends after the program's title; an opened file adds " - " and
    // its name.
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K )");
}

TEST(Language, JapaneseKeepsTheDesignedTexts)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow({"/japanese"});

    for (const TextCase& c : Texts) {
        EXPECT_EQ(Shown(w->window().findChild<QWidget*>(c.Control)), Q(c.Japanese)) << c.Control;
    }
    w->click("toolbtnOpen");  // the dialog is cancelled
    EXPECT_EQ(folder.Platform.LastFilters,
              (QStringList{Q("GSD ファイル (*.gsd)"), Q("GS? ファイル (*.gs?)"),
                           Q("すべてのファイル (*.*)")}));
    EXPECT_EQ(w->caption(), Q("TOVANE GSDファイル エディタ ( ZEL-K 版 )"));
    // The edit field carries the text of lblNumberOfDemandData as its accessible name, and the
    // down button adds its direction to the same text. A change to that label's Japanese text has
    // to be made in these two checks as well.
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->accessibleName(), Q("動的データ要求の個数："));
    EXPECT_EQ(w->find<TUpDown>("updownNumberOfDemandData")->downButton()->accessibleName(),
              Q("動的データ要求の個数： 下"));
}

TEST(Language, TheLanguageChoosesTheMenuBarAndKeepsTheOther)
{
    // Folder and window are made anew in each pass, so the second language starts without anything
    // left by the first.
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});

        // Both bars are looked up whichever language runs, because the one not chosen has to exist
        // too.
        QMenuBar* chosen =
            english ? w->find<QMenuBar>("MainMenu_Eng") : w->find<QMenuBar>("MainMenu1");
        QMenuBar* other =
            english ? w->find<QMenuBar>("MainMenu1") : w->find<QMenuBar>("MainMenu_Eng");
        // menuWidget() is the widget that QMainWindow lays out in the place of the menu bar.
        EXPECT_EQ(w->window().menuWidget(), chosen);
        // isHidden() looks at the widget's own state. isVisible() would also depend on whether the
        // window itself is on screen.
        EXPECT_FALSE(chosen->isHidden());
        EXPECT_TRUE(other->isHidden());
        // As a child of the window the unused bar can still be found by name, and it is destroyed
        // together with the window.
        EXPECT_EQ(other->parent(), &w->window());
        // Both bars are whole in either language.
        ExpectMenu(w->menu("mnuFile"), "ファイル(&F)", JapaneseFile);
        ExpectMenu(w->menu("mnuEdit"), "編集(&E)", JapaneseEdit);
        ExpectMenu(w->menu("mnuHelp"), "ヘルプ(&H)", JapaneseHelp);
        ExpectMenu(w->menu("mnuFile_Eng"), "&File", EnglishFile);
        ExpectMenu(w->menu("mnuEdit_Eng"), "&Edit", EnglishEdit);
        ExpectMenu(w->menu("mnuHelp_Eng"), "&Help", EnglishHelp);
        // Comparing the action lists fixes the order File, Edit, Help and rules out a further menu
        // in the bar.
        EXPECT_EQ(
            w->find<QMenuBar>("MainMenu1")->actions(),
            (QList<QAction*>{w->menu("mnuFile")->menuAction(), w->menu("mnuEdit")->menuAction(),
                             w->menu("mnuHelp")->menuAction()}));
        EXPECT_EQ(w->find<QMenuBar>("MainMenu_Eng")->actions(),
                  (QList<QAction*>{w->menu("mnuFile_Eng")->menuAction(),
                                   w->menu("mnuEdit_Eng")->menuAction(),
                                   w->menu("mnuHelp_Eng")->menuAction()}));
        for (const char* redo : {"mnuEditRedo", "mnuEditRedo_Eng"}) {
            EXPECT_EQ(w->action(redo)->shortcuts(),
                      (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        }
        // The recent files menu hangs on the designed item itself: its menuAction() is the action
        // of that name, not a second one beside it.
        EXPECT_EQ(w->menu("mnuFileMRU")->menuAction(),
                  w->window().findChild<QAction*>("mnuFileMRU"));
        // A collapsing QMenu hides leading, trailing and doubled separators. With this off, the
        // separators listed in the tables are also the ones drawn.
        EXPECT_FALSE(w->menu("mnuFile")->separatorsCollapsible());
    }
}

TEST(Language, EnglishFontsResolveToTheSubstitutes)
{
    TempProgramFolder folder;
    // Copied before the window is made, because widget(0) below needs the page that this function
    // file gives.
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow();

    // Points at 96 dots per inch: 12 pt = 16 px, 10 pt = 13 px (13.3 rounded), 9 pt = 12 px.
    struct Case {
        QWidget* Control;
        const char* Family;  // as asked for: the substitute itself, not the design's name
        int Points;
        const char* Face;  // as found
        bool Bold;
    };
    // The first page and its list box are made at run time from the function file, so they are
    // reached through the tab widget and not by a name.
    QWidget* page = w->find<QTabWidget>("pageDevParams")->widget(0);
    const Case cases[] = {
        {&w->window(), "Liberation Sans", 12, "Liberation Sans", false},
        {w->find<QGroupBox>("grpDevParams"), "Liberation Sans", 12, "Liberation Sans", false},
        {w->find<QGroupBox>("grpOutputParams"), "Liberation Sans", 12, "Liberation Sans", false},
        {w->find<QTabWidget>("pageDevParams"), "Liberation Sans", 10, "Liberation Sans", false},
        {w->label("lblConnectedControllers"), "Liberation Sans", 12, "Liberation Sans", false},
        {w->find<QPushButton>("cmdAddToInput"), "Liberation Sans", 12, "Liberation Sans", true},
        {w->find<QPushButton>("cmdAddToOutput"), "Liberation Sans", 12, "Liberation Sans", true},
        {w->find<QPushButton>("cmdClearOutput"), "Liberation Sans", 12, "Liberation Sans", false},
        {w->label("lblWrite"), "Liberation Sans", 12, "Liberation Sans", false},
        {w->label("lblInputBytes"), "Liberation Sans", 12, "Liberation Sans",
         false},  // follows its parent
        {w->edit("txtDescription"), "Liberation Sans", 12, "Liberation Sans",
         false},  // follows its parent
        {w->find<QToolButton>("toolbtnNew"), "Liberation Sans", 12, "Liberation Sans",
         false},  // follows its parent
        {w->list("listInputParams"), "Terminus", 9, "Terminus", false},
        {w->list("listOutputParams"), "Terminus", 9, "Terminus", false},
        {page, "Liberation Sans", 10, "Liberation Sans", false},
        {page->findChild<TListBox*>(), "Terminus", 9, "Terminus", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control->objectName().toStdString() + " " + c.Family);
        EXPECT_EQ(c.Control->font().family(), c.Family);
        // pointSize() is -1 for a font whose size was set in pixels, so this also proves that the
        // English sizes are set in points.
        EXPECT_EQ(c.Control->font().pointSize(), c.Points);
        const Resolved resolved = Resolve(c.Control);
        EXPECT_EQ(resolved.Family, c.Face);
        EXPECT_EQ(resolved.Bold, c.Bold);
    }
    // These two hold only on a desktop at 96 dots per inch: 9 * 96 / 72 = 12 and 12 * 96 / 72 =
    // 16.
    EXPECT_EQ(Resolve(w->list("listInputParams")).Pixels, 12);
    EXPECT_EQ(Resolve(w->find<QPushButton>("cmdAddToInput")).Pixels, 16);
}

TEST(Language, JapaneseFontsAreTheDesignedPixelSizes)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow({"/japanese"});

    // The family is compared as asked for, full-width letters included.
    const QString gothic = Q("ＭＳ ゴシック");
    struct Case {
        QWidget* Control;
        int Pixels;
        bool Bold;
    };
    QWidget* page = w->find<QTabWidget>("pageDevParams")->widget(0);
    // Only the two Add buttons are bold. The tab widget, its page and the lists ask for 13 pixels,
    // the rest for 16.
    const Case cases[] = {
        {&w->window(), 16, false},
        {w->find<QGroupBox>("grpInputParams"), 16, false},
        {w->label("lblDescription"), 16, false},
        {w->find<QPushButton>("cmdDeleteFromInput"), 16, false},
        {w->find<QPushButton>("cmdAddToInput"), 16, true},
        {w->find<QPushButton>("cmdAddToOutput"), 16, true},
        {w->find<QTabWidget>("pageDevParams"), 13, false},
        {w->list("listInputParams"), 13, false},
        {w->list("listOutputParams"), 13, false},
        {page, 13, false},
        {page->findChild<TListBox*>(), 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control->objectName().toStdString());
        EXPECT_EQ(c.Control->font().family(), gothic);
        // pixelSize() is -1 for a font set in points, so this proves that the Japanese sizes do
        // not depend on the screen's resolution.
        EXPECT_EQ(c.Control->font().pixelSize(), c.Pixels);
        const Resolved resolved = Resolve(c.Control);
        // The test needs a desktop where the designed family resolves to this font.
        EXPECT_EQ(resolved.Family, "IPAGothic");
        EXPECT_EQ(resolved.Pixels, c.Pixels);
        EXPECT_EQ(resolved.Bold, c.Bold);
    }
}

TEST(Language, ThePagesEndWithControllerStatusInTheLanguage)
{
    for (const bool english : {true, false}) {
        TempProgramFolder folder;
        folder.Copy("window/Unit_B.fnl");
        const auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});
        const QString status = english ? Q("Controller Status") : Q("コントローラステータス");
        TListBox* list = w->page(0);
        ASSERT_NE(list, nullptr);
        // Two functions come from the file, and the status entry follows them as row 2, which is
        // the row selected below.
        EXPECT_EQ(ItemTexts(list), (QStringList{"Echo", "Alpha on B", status}));

        WindowDriver::select(list, {2});
        w->click("cmdAddToOutput");
        // A chosen function is listed as its name with the key in brackets; the key is the same in
        // both languages while the name follows the language.
        EXPECT_EQ(w->items("listOutputParams"), QStringList{status + " [x0x1]"});
    }
}

TEST(Language, TextsOfTheFilesShowUnderTheCodePage)
{
    // The name ｱﾗｰﾑ値 (half-width katakana, then a kanji whose CP932 trail byte is 0x5F, the
    // underscore), written in the bytes of each code page, shows as written.
    struct Case {
        const char* CodePage;
        // Raw bytes, not text. The CP932 row has six: one for each of the four half-width katakana
        // and two for the kanji. The same name takes fifteen bytes in UTF-8, three per character.
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"CP932", "\xB1\xD7\xB0\xD1\x92\x6C"},
        {"UTF-8", Q("ｱﾗｰﾑ値").toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.CodePage);
        TempProgramFolder folder;
        // Set before MakeWindow, so that the window reads the file under this code page.
        folder.SetCodePage(c.CodePage);
        folder.Write("Unit.fnl", "\"K1\" \"" + c.Bytes + "\" 0 0 0\n");
        const auto w = folder.MakeWindow({"/japanese"});
        TListBox* list = w->page(0);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowText(0), Q("ｱﾗｰﾑ値"));
        WindowDriver::select(list, {0});
        w->click("cmdAddToInput");
        // The decoded name has to survive the move to the input list, where the key K1 is added in
        // brackets.
        EXPECT_EQ(w->list("listInputParams")->RowText(0), Q("ｱﾗｰﾑ値 [K1]"));
    }
}

TEST(Language, AFileNameWithUnderscoresAndAnAmpersandMakesTheCaption)
{
    // Under CP932, file names as the desktop writes them (UTF-8): the tab shows an ampersand as it
    // stands (doubled so that it is no access key), and a name CP932 cannot hold as well.
    struct Case {
        const char* Name;
        const char* Caption;
    };
    // The caption is the file name without its extension, with underscores turned into spaces and
    // an ampersand doubled: R&D_ユニット_2.fnl becomes "R&&D ユニット 2". In the last row the escape \xA9
    // ends by itself, since neither "s" nor "_" is a hexadecimal digit.
    const Case cases[] = {
        {"R&D_ユニット_2.fnl", "R&&D ユニット 2"},
        {"温度_設定.fnl",
         "温度 設定"},  // the UTF-8 bytes of 設 would pair with the underscore in CP932
        {"r\xC3\xA9sum\xC3\xA9_1.fnl", "r\xC3\xA9sum\xC3\xA9 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.SetCodePage("CP932");
        // The content is plain ASCII, so only the file name can make a case fail.
        folder.Write(Q(c.Name), "\"K1\" \"Key\" 0 0 0\n");
        const auto w = folder.MakeWindow();
        // One function file gives one tab; the check guards the tabText(0) that follows.
        ASSERT_EQ(w->find<QTabWidget>("pageDevParams")->count(), 1);
        EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->tabText(0), Q(c.Caption));
    }
}
