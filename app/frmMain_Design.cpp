// The main window's design: every control with its name, parent, place, settings and designed
// (Japanese) texts and fonts, both menu bars, the focus order, the accessible names, and the
// wiring of every control to its handler.
#include "app/frmMain_Src.h"

#include "app/Icons.h"
#include "app/ListBox.h"
#include "app/PageControl.h"
#include "app/UpDown.h"
#include "app/Utf8.h"
#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <span>
#include <utility>

namespace {

// The selection groups repeat this grid in their own numbers: 265 + 347 = 612 across, and the
// lower group ends at 216 + 182 = 398, which is 434 - 36, where the description panel begins. A
// change to one of these sizes needs the matching change in BuildSelectionGroup.
constexpr int ClientWidth = 612;
constexpr int ClientHeight = 434;
constexpr int ToolBarHeight = 33;
constexpr int DevParamsWidth = 265;
constexpr int DescriptionHeight = 36;

// A font of the design: family and height in pixels.
QFont DesignFont(int pixels, bool bold = false)
{
    QFont font(U8(JapaneseGothicFamily));
    // Controls are placed at fixed pixel positions, so the height is given in pixels too; a size
    // in points would vary with the screen's resolution and could outgrow the places.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A panel with a lowered outer and a raised inner bevel.
QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // A sunken Box draws two lines of the line width with the mid-line between them, so the frame
    // takes 1 + 0 + 1 = 2 pixels on each side.
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* label = new QLabel(U8(caption), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    // By default a label guesses whether its text is rich text; plain text is forced so that a
    // caption holding angle brackets is shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = new QPushButton(U8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* hint, int left,
                            const char* glyph, QStyle::StandardPixmap fallback)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // A 26-pixel square from 4 ends at 30 inside the 33-pixel bar. Lefts that differ by 26, such
    // as 4, 30 and 56, put the buttons edge to edge.
    button->setGeometry(left, 4, 26, 26);
    button->setAutoRaise(true);
    // A click on the tool bar leaves the keyboard focus in the edit or list where the user was
    // working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    const QIcon own = ToolGlyph(glyph);
    // When ToolGlyph gives a null icon, the current style's standard picture takes its place, so
    // the button does not stay blank.
    button->setIcon(own.isNull() ? button->style()->standardIcon(fallback, nullptr, button) : own);
    button->setToolTip(U8(hint));
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, QRect place)
{
    // The first text goes in through the constructor, before a handler can be connected, so it
    // does not count as a change.
    auto* edit = new QLineEdit(U8(text), parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

TListBox* MakeSelectionList(QWidget* parent, const char* name)
{
    auto* list = new TListBox(parent);
    list->setObjectName(name);
    // The place is relative to the group box, so the same numbers serve both groups; 96 + 241 =
    // 337 leaves 10 pixels at the right of the 347-pixel group.
    list->setGeometry(96, 32, 241, 105);
    return list;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                 QKeySequence shortcut = QKeySequence())
{
    QAction* action = menu->addAction(U8(caption));
    action->setObjectName(name);
    // The default argument is an empty sequence, which leaves the entry without a shortcut.
    action->setShortcut(shortcut);
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

QMenuBar* MakeMenuBar(QWidget* window, const char* name)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(name);
    // Keeps the bar inside the window on desktops that would otherwise move it to a menu bar of
    // their own.
    bar->setNativeMenuBar(false);
    bar->setFont(QFont());  // menus keep the desktop's menu font, not the window's
    // A child that was not hidden explicitly would appear together with its window. The two bars
    // also define the same shortcuts, and Qt triggers neither of two actions whose shortcut is
    // ambiguous; those of a hidden bar do not take part.
    bar->hide();
    return bar;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(U8(caption));
    menu->setObjectName(name);
    // The menu and the action that stands for it in the bar are separate objects; both get the
    // name, so a search by name finds either type.
    menu->menuAction()->setObjectName(name);
    // Qt otherwise hides separators that follow one another or stand at a menu's edge, which would
    // alter the table's layout when entries between them are hidden.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

QMenu* AddSubMenu(QMenu* parent, const char* name, const char* caption)
{
    QMenu* menu = parent->addMenu(U8(caption));
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->setSeparatorsCollapsible(false);
    return menu;
}

// Text without the access-key marks, for accessible names.
QString Plain(QString text)
{
    // A doubled mark means a literal ampersand, so it is first parked as a private-use character
    // that captions do not contain. "R&&D (&X)" keeps its first ampersand this way while the
    // single mark goes, giving "R&D (X)"; removing the marks straight away would give "RD (X)".
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), '&');
    return text.trimmed();
}

}  // namespace

// Order matters here: the client area comes before its parts, and AlignPanels needs the tool bar,
// the description panel and the function group to exist. Menus, handlers and the focus order have
// methods of their own.
void TfrmMain::BuildDesign()
{
    // The window's font first, so that its controls are made in it.
    if (designInEnglish_) {
        SetEnglishFont(this, 12);
    } else {
        setFont(DesignFont(16));
    }
    setWindowIcon(ProgramIcon());
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName("ClientArea");
    // The designed size is set now because AlignPanels below computes its places from the area's
    // current width and height.
    clientArea_->resize(ClientWidth, ClientHeight);
    // A child widget does not paint its background unless told to, so without this the role set
    // next would not show.
    clientArea_->setAutoFillBackground(true);
    clientArea_->setBackgroundRole(QPalette::Button);  // button-face background
    setCentralWidget(clientArea_);
    clientArea_->installEventFilter(this);

    BuildToolBar(clientArea_);
    BuildDevParams(clientArea_);
    BuildSelectionGroup(clientArea_, true);
    BuildSelectionGroup(clientArea_, false);
    BuildDescription(clientArea_);
    AlignPanels();
    if (designInEnglish_) {
        ApplyEnglishFonts();  // SetEnglishFonts fits the labels once their captions are set
    } else {
        FitLabels();
    }

    // These use the form Qt's file dialogs read, a description followed by the patterns in
    // parentheses; a changed text must keep the parentheses and patterns intact.
    dialogFilters_ = QStringList{U8("GSD ファイル (*.gsd)"), U8("GS? ファイル (*.gs?)"),
                                 U8("すべてのファイル (*.*)")};
}

// The hints given here are also the buttons' source of accessible names: UpdateAccessibleNames
// copies the tool tips, so it has to run again after they change.
void TfrmMain::BuildToolBar(QWidget* client)
{
    panToolBar = MakePanel(client, "panToolBar");
    toolbtnNew =
        MakeToolButton(panToolBar, "toolbtnNew", "新規作成", 4, "new", QStyle::SP_FileIcon);
    toolbtnOpen = MakeToolButton(panToolBar, "toolbtnOpen", "GSD ファイルを開く", 30, "open",
                                 QStyle::SP_DialogOpenButton);
    toolbtnSave = MakeToolButton(panToolBar, "toolbtnSave", "名前を付けて保存", 56, "save",
                                 QStyle::SP_DialogSaveButton);
    toolbtnWebPage = MakeToolButton(panToolBar, "toolbtnWebPage", "ホームページへ", 578, "webpage",
                                    QStyle::SP_DriveNetIcon);
}

// The group gets no place here; AlignPanels gives it one. The children's places are relative to it
// and end at 332 + 24 = 356, within its designed height of 434 - 33 - 36 = 365.
void TfrmMain::BuildDevParams(QWidget* client)
{
    // A group box measures its caption as soon as it has one: in English the caption comes
    // with SetEnglishTexts.
    grpDevParams = new QGroupBox(designInEnglish_ ? QString() : U8(" 機能番号一覧 "), client);
    grpDevParams->setObjectName("grpDevParams");

    pageDevParams = new TPageControl(grpDevParams);
    pageDevParams->setObjectName("pageDevParams");
    pageDevParams->setGeometry(8, 24, 249, 265);
    if (!designInEnglish_) {
        // Widgets inside the page control inherit this font unless they set their own, so the
        // pages use 13 pixels too, against the window's 16.
        pageDevParams->setFont(DesignFont(13));
    }

    lblNumberOfDemandData = MakeLabel(grpDevParams, "lblNumberOfDemandData",
                                      "動的データ要求の個数：", {16, 304, 176, 16});
    // The edit ends at 208 + 33 = 241, exactly where its up-down starts, so the two look like one
    // control; the row below repeats this 32 pixels lower.
    txtNumberOfDemandData =
        MakeEdit(grpDevParams, "txtNumberOfDemandData", "0", {208, 300, 33, 24});
    updownNumberOfDemandData = new TUpDown(grpDevParams);
    updownNumberOfDemandData->setObjectName("updownNumberOfDemandData");
    updownNumberOfDemandData->setGeometry(241, 300, 12, 24);
    updownNumberOfDemandData->setAssociate(txtNumberOfDemandData);
    // This bounds the steps of the arrows, not what can be typed: typed text goes through the
    // edit's own textChanged handler.
    updownNumberOfDemandData->setRange(0, 10);
    // The position has to agree with the edit's first text, because a step falls back on it when
    // the text is no number.
    updownNumberOfDemandData->setPosition(0);

    lblConnectedControllers = MakeLabel(grpDevParams, "lblConnectedControllers",
                                        "接続コントローラ台数：", {16, 336, 176, 16});
    txtConnectedControllers =
        MakeEdit(grpDevParams, "txtConnectedControllers", "1", {208, 332, 33, 24});
    updownConnectedControllers = new TUpDown(grpDevParams);
    updownConnectedControllers->setObjectName("updownConnectedControllers");
    updownConnectedControllers->setGeometry(241, 332, 12, 24);
    updownConnectedControllers->setAssociate(txtConnectedControllers);
    updownConnectedControllers->setRange(1, 30);  // start-up widens it to 31
    updownConnectedControllers->setPosition(1);

    // The buddy link tells accessibility tools which edit the label describes, and makes an
    // access-key mark in the caption move the focus to that edit.
    lblNumberOfDemandData->setBuddy(txtNumberOfDemandData);
    lblConnectedControllers->setBuddy(txtConnectedControllers);
    for (QLineEdit* edit : {txtNumberOfDemandData, txtConnectedControllers}) {
        // Qt calls the filter installed last first, so the window sees an edit's events ahead of
        // filters installed on it earlier.
        edit->installEventFilter(this);
    }
}

// One builder serves both groups so that they cannot drift apart in layout; the flag chooses
// names, captions, the vertical place and, at the end, the members that receive the controls.
void TfrmMain::BuildSelectionGroup(QWidget* client, bool input)
{
    auto* group = new QGroupBox(designInEnglish_ ? QString()
                                : input ? U8(" コントローラから静的に読み出すデータ ")
                                        : U8(" コントローラに静的に書き込むデータ "),
                                client);
    group->setObjectName(input ? "grpInputParams" : "grpOutputParams");
    // The upper group covers 33 to 215 and the lower one 216 to 398. AlignPanels does not move
    // these two, so they keep this place when the client area changes size.
    group->setGeometry(265, input ? 33 : 216, 347, 182);

    TListBox* list = MakeSelectionList(group, input ? "listInputParams" : "listOutputParams");
    QPushButton* add =
        MakeButton(group, input ? "cmdAddToInput" : "cmdAddToOutput", "追加 >", {12, 32, 65, 28});
    if (designInEnglish_) {
        // The button has inherited the English font set on the window at the start of BuildDesign;
        // copying it and changing the weight keeps its family and size.
        QFont bold = add->font();
        bold.setBold(true);
        add->setFont(bold);
    } else {
        list->setFont(DesignFont(13));
        add->setFont(DesignFont(16, true));
    }
    QPushButton* remove = MakeButton(group, input ? "cmdDeleteFromInput" : "cmdDeleteFromOutput",
                                     "削除", {12, 80, 73, 25});
    QPushButton* clear =
        MakeButton(group, input ? "cmdClearInput" : "cmdClearOutput", "消去", {12, 112, 73, 25});
    QLabel* caption =
        MakeLabel(group, input ? "lblRead" : "lblWrite",
                  input ? "読み出しに使用するバイト数：" : "書き込みに使用するバイト数：",
                  {32, 152, 224, 16});
    // Eight pixels are room for about one digit. A label outside a layout does not resize itself,
    // so a longer count is cut until FitLabels or another call widens it.
    QLabel* count = MakeLabel(group, input ? "lblInputBytes" : "lblOutputBytes", input ? "2" : "1",
                              {264, 152, 8, 16});

    // Other methods reach the controls through these members, and ConfigureSelectionList compares
    // its argument with listInputParams, so they have to be set before handlers are connected.
    if (input) {
        grpInputParams = group;
        listInputParams = list;
        cmdAddToInput = add;
        cmdDeleteFromInput = remove;
        cmdClearInput = clear;
        lblRead = caption;
        lblInputBytes = count;
    } else {
        grpOutputParams = group;
        listOutputParams = list;
        cmdAddToOutput = add;
        cmdDeleteFromOutput = remove;
        cmdClearOutput = clear;
        lblWrite = caption;
        lblOutputBytes = count;
        // A group box that is not checkable emits no clicked signal, so the window has to catch
        // the mouse events through its filter.
        group->installEventFilter(this);  // its click
    }
}

void TfrmMain::BuildDescription(QWidget* client)
{
    panDescription = MakePanel(client, "panDescription");
    lblDescription = MakeLabel(panDescription, "lblDescription", "説明：", {16, 10, 48, 16});
    txtDescription = MakeEdit(panDescription, "txtDescription", "ZEL-K", {120, 7, 297, 24});
    lblDescription->setBuddy(txtDescription);
    // Without the filter the edit would handle the drop itself, and a dropped file can arrive with
    // its path as text.
    txtDescription->installEventFilter(this);  // dropped files go to the window
}

// One line of a menu bar's table: a menu of the bar, an entry of the menu above it (with its
// handler), the recent-files submenu (filled later) or a separator.
struct TfrmMain::MenuLine {
    enum class Kind { Menu, Item, SubMenu, Separator };
    // The kind decides which fields BuildMenuBar reads: Menu and SubMenu store through Menu, Item
    // uses Shortcut, Handler and Action, and Separator needs just the name. A line must fill the
    // pointers of its kind, because using a null member pointer is undefined.
    Kind What;
    const char* Name;
    const char* Caption = "";
    const char* Shortcut = "";
    void (TfrmMain::*Handler)() = nullptr;
    // Pointers to members hold no window, so the static tables can fill the members of whichever
    // window is building its bars.
    QAction* TfrmMain::*Action = nullptr;
    QMenu* TfrmMain::*Menu = nullptr;
};

void TfrmMain::BuildMenus()
{
    using M = TfrmMain;
    using K = MenuLine::Kind;
    // The order of the lines is the layout: an entry belongs to the nearest Menu line above it.
    // Here mnuFileSave is Save As and runs mnuFileSaveClick, while plain Save is mnuFileOverWrite
    // with Ctrl+S.
    static const MenuLine Japanese[] = {
        {K::Menu, "mnuFile", "ファイル(&F)", "", nullptr, nullptr, &M::mnuFile},
        {K::Item, "mnuFileNew", "新規作成(&N)", "Ctrl+N", &M::mnuFileNewClick, &M::mnuFileNew},
        {K::Item, "mnuFileOpen", "GSD ファイルを開く(&O)...", "Ctrl+O", &M::mnuFileOpenClick,
         &M::mnuFileOpen},
        {K::Item, "mnuFileSave", "名前を付けて保存(&A)...", "", &M::mnuFileSaveClick,
         &M::mnuFileSave},
        {K::Item, "mnuFileOverWrite", "上書き保存(&S)", "Ctrl+S", &M::mnuFileOverWriteClick,
         &M::mnuFileOverWrite},
        {K::Separator, "mnuL5"},
        {K::Item, "mnuFilePrint", "印刷(&P)...", "Ctrl+P", &M::mnuFilePrintClick, &M::mnuFilePrint},
        {K::Item, "mnuFileExportPdf", "PDF に書き出す(&E)...", "", &M::mnuFileExportPdfClick,
         &M::mnuFileExportPdf},
        {K::Separator, "mnuL3"},
        {K::SubMenu, "mnuFileMRU", "最近使ったファイル(&R)", "", nullptr, nullptr, &M::mnuFileMRU},
        {K::Separator, "mnuL1"},
        {K::Item, "mnuFileExit", "終了(&X)", "Ctrl+Q", &M::mnuFileExitClick, &M::mnuFileExit},
        {K::Menu, "mnuEdit", "編集(&E)", "", nullptr, nullptr, &M::mnuEdit},
        {K::Item, "mnuEditUndo", "元に戻す(&U)", "Ctrl+Z", &M::mnuEditUndoClick, &M::mnuEditUndo},
        {K::Item, "mnuEditRedo", "やり直し(&R)", "Ctrl+Y", &M::mnuEditRedoClick, &M::mnuEditRedo},
        {K::Separator, "mnuL4"},
        {K::Item, "mnuEditFind", "機能の検索(&F)...", "Ctrl+F", &M::mnuEditFindClick,
         &M::mnuEditFind},
        {K::Menu, "mnuHelp", "ヘルプ(&H)", "", nullptr, nullptr, &M::mnuHelp},
        {K::Item, "mnuHelpHelp", "ヘルプ(&H)", "F1", &M::mnuHelpHelpClick, &M::mnuHelpHelp},
        {K::Separator, "mnuL2"},
        {K::Item, "mnuHelpWebPage", "TOVANE の ホームページへ (&W)", "", &M::mnuHelpWebPageClick,
         &M::mnuHelpWebPage},
        {K::Item, "mnuHelpVersion", "バージョン情報(&A)...", "", &M::mnuHelpVersionClick,
         &M::mnuHelpVersion},
    };
    // The entries are separate actions that share the Japanese table's handlers, so a new command
    // needs a line in both. The names do not match pairwise: mnuFileSave_Eng is plain Save and
    // corresponds to mnuFileOverWrite, while mnuFileSave corresponds to mnuFileSaveAs_Eng.
    static const MenuLine English[] = {
        {K::Menu, "mnuFile_Eng", "&File", "", nullptr, nullptr, &M::mnuFile_Eng},
        {K::Item, "mnuFileNew_Eng", "&New", "Ctrl+N", &M::mnuFileNewClick, &M::mnuFileNew_Eng},
        {K::Item, "mnuFileOpen_Eng", "&Open GSD File...", "Ctrl+O", &M::mnuFileOpenClick,
         &M::mnuFileOpen_Eng},
        {K::Item, "mnuFileSaveAs_Eng", "Save &As...", "", &M::mnuFileSaveClick,
         &M::mnuFileSaveAs_Eng},
        {K::Item, "mnuFileSave_Eng", "&Save", "Ctrl+S", &M::mnuFileOverWriteClick,
         &M::mnuFileSave_Eng},
        {K::Separator, "mnuL5_Eng"},
        {K::Item, "mnuFilePrint_Eng", "&Print...", "Ctrl+P", &M::mnuFilePrintClick,
         &M::mnuFilePrint_Eng},
        {K::Item, "mnuFileExportPdf_Eng", "&Export as PDF...", "", &M::mnuFileExportPdfClick,
         &M::mnuFileExportPdf_Eng},
        {K::Separator, "mnuL1_Eng"},
        {K::SubMenu, "mnuFileMRU_Eng", "Most &Resent Used Files", "", nullptr, nullptr,
         &M::mnuFileMRU_Eng},
        {K::Separator, "mnuL2_Eng"},
        {K::Item, "mnuFileExit_Eng", "E&xit", "Ctrl+Q", &M::mnuFileExitClick, &M::mnuFileExit_Eng},
        {K::Menu, "mnuEdit_Eng", "&Edit", "", nullptr, nullptr, &M::mnuEdit_Eng},
        {K::Item, "mnuEditUndo_Eng", "&Undo", "Ctrl+Z", &M::mnuEditUndoClick, &M::mnuEditUndo_Eng},
        {K::Item, "mnuEditRedo_Eng", "&Redo", "Ctrl+Y", &M::mnuEditRedoClick, &M::mnuEditRedo_Eng},
        {K::Separator, "mnuL4_Eng"},
        {K::Item, "mnuEditFind_Eng", "&Find Function...", "Ctrl+F", &M::mnuEditFindClick,
         &M::mnuEditFind_Eng},
        {K::Menu, "mnuHelp_Eng", "&Help", "", nullptr, nullptr, &M::mnuHelp_Eng},
        {K::Item, "mnuHelpHelp_Eng", "&Help", "F1", &M::mnuHelpHelpClick, &M::mnuHelpHelp_Eng},
        {K::Separator, "mnuL3_Eng"},
        {K::Item, "mnuHelpWebPage_Eng", "Go to TOVANE's &Webpage", "", &M::mnuHelpWebPageClick,
         &M::mnuHelpWebPage_Eng},
        {K::Item, "mnuHelpAbout_Eng", "&About...", "", &M::mnuHelpVersionClick,
         &M::mnuHelpAbout_Eng},
    };

    // Both bars stay children of the window; SetEnglishTexts installs one and the other is never
    // shown (installing a bar in place of another would delete the one replaced).
    MainMenu1 = BuildMenuBar("MainMenu1", Japanese);
    MainMenu_Eng = BuildMenuBar("MainMenu_Eng", English);
    // Redo answers the second common key too.
    for (QAction* redo : {mnuEditRedo, mnuEditRedo_Eng}) {
        // Setting the list replaces the shortcut from the table, so Ctrl+Y is repeated; it stays
        // first because the menu shows the first one. Both BuildMenuBar calls must have stored
        // their redo actions by now.
        redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    }
}

QMenuBar* TfrmMain::BuildMenuBar(const char* name, std::span<const MenuLine> lines)
{
    using Kind = MenuLine::Kind;
    // A menu bar measures its items when its font changes: it gets its font before them.
    QMenuBar* bar = MakeMenuBar(this, name);
    // Null until the first Menu line, so a table has to begin with one; any other kind there would
    // use a null menu.
    QMenu* menu = nullptr;
    for (const MenuLine& line : lines) {
        switch (line.What) {
        case Kind::Menu:
            menu = AddMenu(bar, line.Name, line.Caption);
            this->*line.Menu = menu;
            break;
        case Kind::SubMenu:
            // The submenu does not become the current menu: lines after it, such as the separator
            // mnuL1 and mnuFileExit, still go to the File menu.
            this->*line.Menu = AddSubMenu(menu, line.Name, line.Caption);
            break;
        case Kind::Separator:
            AddSeparator(menu, line.Name);
            break;
        case Kind::Item: {
            QAction* action = AddItem(menu, line.Name, line.Caption, QKeySequence(line.Shortcut));
            this->*line.Action = action;
            // The handler is copied into the lambda, so the connection does not depend on the
            // table line. The lambda also drops the checked flag that the signal carries, since
            // handlers take no argument.
            connect(action, &QAction::triggered, this,
                    [this, handler = line.Handler] { (this->*handler)(); });
            break;
        }
        }
    }
    return bar;
}

// Needs the controls of BuildDesign. Texts and positions set before this call reach no handler, so
// the designed values do not become undo steps.
void TfrmMain::ConnectHandlers()
{
    // The tool buttons run the same handlers as the menu entries; the one for saving calls
    // mnuFileSaveClick, which is Save As, in line with its hint.
    connect(toolbtnNew, &QToolButton::clicked, this, [this] { mnuFileNewClick(); });
    connect(toolbtnOpen, &QToolButton::clicked, this, [this] { mnuFileOpenClick(); });
    connect(toolbtnSave, &QToolButton::clicked, this, [this] { mnuFileSaveClick(); });
    connect(toolbtnWebPage, &QToolButton::clicked, this, [this] { mnuHelpWebPageClick(); });

    for (QPushButton* button : {cmdAddToInput, cmdAddToOutput}) {
        // The button pointer is captured by value, as the loop variable is gone when the click
        // comes; the shared handler learns from it which group is meant.
        connect(button, &QPushButton::clicked, this, [this, button] { cmdAddClick(button); });
    }
    for (QPushButton* button : {cmdDeleteFromInput, cmdDeleteFromOutput}) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { cmdDeleteFromClick(button); });
    }
    for (QPushButton* button : {cmdClearInput, cmdClearOutput}) {
        connect(button, &QPushButton::clicked, this, [this, button] { cmdClearClick(button); });
    }
    ConfigureSelectionList(listInputParams);
    ConfigureSelectionList(listOutputParams);

    // Qt also emits this signal when the first page is added and becomes current, so the handler
    // can run without a click of the user.
    connect(pageDevParams, &QTabWidget::currentChanged, this, [this] { pageDevParamsChange(); });

    // A validated change of the user is a step. Typing in a number field (the edit marks it
    // modified; the up-down sets the text, which does not) merges with the typing before it.
    connect(txtNumberOfDemandData, &QLineEdit::textChanged, this, [this] {
        // Read before the calls below, because setting the edit's text from code clears its
        // modified mark. Typing a digit gives true here and merges, while an arrow step gives
        // false and becomes a step of its own.
        const bool typed = txtNumberOfDemandData->isModified();
        // A true result skips the change handler, but the step is recorded in either case.
        if (!EnforceTypingLimit(txtNumberOfDemandData, demandDataField_,
                                quorvel::NumberFieldBytes)) {
            txtNumberOfDemandDataChange();
        }
        RecordStep(StepKind::Field, typed);
    });
    connect(txtConnectedControllers, &QLineEdit::textChanged, this, [this] {
        const bool typed = txtConnectedControllers->isModified();
        if (!EnforceTypingLimit(txtConnectedControllers, controllersField_,
                                quorvel::NumberFieldBytes)) {
            txtConnectedControllersChange();
        }
        RecordStep(StepKind::Field, typed);
    });
    connect(txtDescription, &QLineEdit::textChanged, this, [this] {
        if (!EnforceTypingLimit(txtDescription, descriptionField_, quorvel::MaxDescriptionBytes)) {
            txtDescriptionChange();
        }
        RecordStep(StepKind::Field, true);  // the description changes only by typing
    });
    // An edit and its field object form a pair: the same object is passed to EnforceTypingLimit
    // above, so both calls have to name the same two.
    TrackEditState(txtNumberOfDemandData, demandDataField_);
    TrackEditState(txtConnectedControllers, controllersField_);
    TrackEditState(txtDescription, descriptionField_);
}

void TfrmMain::ConfigureSelectionList(TListBox* list)
{
    // A selection list is both source and target of drags, unlike a page's list, which
    // ConfigurePageList makes a source alone.
    list->setAcceptsListDrops(true);
    list->setDragEnabled(true);
    list->OnEndDrag = [this](TListBox* sender, TListBox* target, QPoint point) {
        listParamsEndDrag(sender, target, point.x(), point.y());
    };
    list->OnDropFiles = [this](const QStringList& paths) { PostDroppedFiles(paths); };
    // The comparison needs listInputParams to be set already; a list that is not the input one
    // gets the output handler.
    if (list == listInputParams) {
        list->OnKeyDown = [this](TListBox* sender, int& key, Qt::KeyboardModifiers shift) {
            listInputParamsKeyDown(sender, key, shift);
        };
    } else {
        list->OnKeyDown = [this](TListBox* sender, int& key, Qt::KeyboardModifiers shift) {
            listOutputParamsKeyDown(sender, key, shift);
        };
    }
}

void TfrmMain::ConfigurePageList(TListBox* list)
{
    // Functions can be dragged out of a page but not dropped back on it; the end of such a drag
    // runs the same handler as one that starts in a selection list.
    list->setAcceptsListDrops(false);
    list->setDragEnabled(true);
    list->OnEndDrag = [this](TListBox* sender, TListBox* target, QPoint point) {
        listParamsEndDrag(sender, target, point.x(), point.y());
    };
    list->OnDropFiles = [this](const QStringList& paths) { PostDroppedFiles(paths); };
    // A click that changes the selection, by mouse or keyboard, is the list's click.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] { listDevParamsClick(); });
    // Each page's list takes the focus right after the page control.
    setTabOrder(pageDevParams, list);
    setTabOrder(list, listInputParams);
}

void TfrmMain::SetDesignTabOrder()
{
    // Windows of the design in their focus order; group boxes, panels, labels and the up-downs
    // take no focus, so the chain links the controls inside them.
    QWidget* const order[] = {txtNumberOfDemandData, txtConnectedControllers, pageDevParams,
                              listInputParams,       cmdAddToInput,           cmdDeleteFromInput,
                              cmdClearInput,         listOutputParams,        cmdAddToOutput,
                              cmdDeleteFromOutput,   cmdClearOutput,          txtDescription};
    // Each call moves its second widget to just behind the first, so the pairs have to be linked
    // from front to back: 12 controls need 11 calls. Run after ConfigurePageList, this would pull
    // listInputParams directly behind pageDevParams and push the page's list out from between
    // them.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

// The names are copies of the visible texts, so this has to run again after a change of title,
// captions, hints or language.
void TfrmMain::UpdateAccessibleNames()
{
    setAccessibleName(windowTitle());
    clientArea_->setAccessibleName(BareWindowTitle());
    // The tool bar shows no caption that could be copied, so its name is chosen here by language.
    panToolBar->setAccessibleName(language_.UseEnglish ? "Tool Bar" : U8("ツールバー"));
    for (QToolButton* button : {toolbtnNew, toolbtnOpen, toolbtnSave, toolbtnWebPage}) {
        button->setAccessibleName(button->toolTip());
    }
    for (QGroupBox* group : {grpDevParams, grpInputParams, grpOutputParams}) {
        // The designed titles have a blank at both ends to set them off from the frame, which is
        // of no use in a spoken name.
        group->setAccessibleName(group->title().trimmed());
    }
    // The page control has no caption of its own and borrows that of the group around it.
    pageDevParams->setAccessibleName(grpDevParams->title().trimmed());
    for (QLabel* label :
         {lblNumberOfDemandData, lblConnectedControllers, lblRead, lblWrite, lblDescription}) {
        label->setAccessibleName(label->text());
    }
    txtNumberOfDemandData->setAccessibleName(lblNumberOfDemandData->text());
    txtConnectedControllers->setAccessibleName(lblConnectedControllers->text());
    // The arrows are buttons of their own: each is named after its field and its direction.
    const QString up = language_.UseEnglish ? " Up" : U8(" 上");
    const QString down = language_.UseEnglish ? " Down" : U8(" 下");
    // Label text and direction are joined, so the first pair's arrows get "動的データ要求の個数： 上" and
    // "動的データ要求の個数： 下" in Japanese.
    for (auto [updown, label] : {std::pair{updownNumberOfDemandData, lblNumberOfDemandData},
                                 std::pair{updownConnectedControllers, lblConnectedControllers}}) {
        updown->setAccessibleName(label->text());
        updown->upButton()->setAccessibleName(label->text() + up);
        updown->downButton()->setAccessibleName(label->text() + down);
    }
    listInputParams->setAccessibleName(grpInputParams->title().trimmed());
    listOutputParams->setAccessibleName(grpOutputParams->title().trimmed());
    NameByteCounts();
    for (QPushButton* button : {cmdAddToInput, cmdDeleteFromInput, cmdClearInput, cmdAddToOutput,
                                cmdDeleteFromOutput, cmdClearOutput}) {
        button->setAccessibleName(Plain(button->text()));
    }
    panDescription->setAccessibleName(lblDescription->text());
    txtDescription->setAccessibleName(lblDescription->text());
}

// At the designed 612 by 434 the tool bar takes the top 33 pixels, the description starts at 434 -
// 36 = 398, and the function group gets the 365 between them. The panels stretch with the width;
// the group keeps its 265.
void TfrmMain::AlignPanels()
{
    const int width = clientArea_->width();
    const int height = clientArea_->height();
    panToolBar->setGeometry(0, 0, width, ToolBarHeight);
    panDescription->setGeometry(0, height - DescriptionHeight, width, DescriptionHeight);
    // Below a height of 33 + 36 = 69 the difference turns negative, so it is held at zero.
    grpDevParams->setGeometry(0, ToolBarHeight, DevParamsWidth,
                              std::max(0, height - ToolBarHeight - DescriptionHeight));
}

void TfrmMain::FitLabels()
{
    // Labels size themselves to their text, keeping their place and height; a longer English
    // caption grows to the right instead of being cut.
    for (QLabel* label : {lblNumberOfDemandData, lblConnectedControllers, lblRead, lblInputBytes,
                          lblWrite, lblOutputBytes, lblDescription}) {
        const QRect place = label->geometry();
        // The size hint depends on both text and font, so this must follow a change of either. The
        // count labels are fitted too: their 8-pixel width grows with the digits.
        label->setGeometry(place.x(), place.y(), label->sizeHint().width(), place.height());
    }
}
