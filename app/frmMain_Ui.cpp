// The main window's design: every control with its name, parent, place, settings and designed
// (Japanese) texts and fonts, their English texts, the menu bar of each language, the focus
// order and the accessible names.
#include "app/frmMain_Ui.h"

#include "app/DesignParts.h"
#include "app/Icons.h"
#include "app/ListBox.h"
#include "app/PageControl.h"
#include "app/SelectionGroup.h"
#include "app/UpDown.h"
#include "app/Utf8.h"
#include "gsd/Document.h"
#include "text/WindowTexts.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace design {

QFont DesignFont(int pixels, bool bold)
{
    // The face that stands in for the design's name: the same pixels, without the font system
    // sorting its fallbacks for a name it does not hold.
    QFont font(ResolvedFamily(JapaneseGothicFamily));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* label = new QLabel(U8(caption), parent);
    label->setObjectName(name);
    label->setGeometry(place);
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

void FitLabel(QLabel* label)
{
    const QRect place = label->geometry();
    label->setGeometry(place.x(), place.y(), label->sizeHint().width(), place.height());
}

QString Plain(QString text)
{
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), '&');
    return text.trimmed();
}

}  // namespace design

namespace {

using namespace design;

constexpr int ClientWidth = 612;
constexpr int ClientHeight = 434;
constexpr int ToolBarHeight = 33;
constexpr int DevParamsWidth = 265;
constexpr int DescriptionHeight = 36;

// The window's client area: the tool bar along its top, the description along its bottom and
// the function list group between them on the left follow its size. Beyond the designed size
// the room goes to the lists: the function list group and its pages take the first half of the
// extra width, the two selection groups and their lists the rest; the pages take all the extra
// height, the input group its first half and the output group the rest. Every other control
// keeps its designed size and its place beside the list it follows; at the designed size
// everything is where the design puts it.
class TClientArea : public QWidget {
public:
    explicit TClientArea(QWidget* parent) : QWidget(parent) {}

    // Which share of the extra room (width or height) a control moves or grows by.
    enum class Share { None, FirstHalf, SecondHalf, All };
    struct Follower {
        QWidget* Control;
        Share MoveX, MoveY, GrowWidth, GrowHeight;
    };

    void Align()
    {
        if (ToolBar == nullptr || DevParams == nullptr || Description == nullptr) {
            return;  // not built yet
        }
        ToolBar->setGeometry(0, 0, width(), ToolBarHeight);
        Description->setGeometry(0, height() - DescriptionHeight, width(), DescriptionHeight);
        const QSize extra(std::max(0, width() - ClientWidth), std::max(0, height() - ClientHeight));
        DevParams->setGeometry(0, ToolBarHeight,
                               DevParamsWidth + Part(extra.width(), Share::FirstHalf),
                               std::max(0, height() - ToolBarHeight - DescriptionHeight));
        // By the change of each share since the last alignment, so that what the design or the
        // fitting of captions set in between (a label's width) stays.
        for (const Follower& f : Followers) {
            const auto by = [this, &extra](Share share, bool across) {
                return across ? Part(extra.width(), share) - Part(applied_.width(), share)
                              : Part(extra.height(), share) - Part(applied_.height(), share);
            };
            const QRect place = f.Control->geometry();
            f.Control->setGeometry(place.x() + by(f.MoveX, true), place.y() + by(f.MoveY, false),
                                   place.width() + by(f.GrowWidth, true),
                                   place.height() + by(f.GrowHeight, false));
        }
        applied_ = extra;
    }

    QWidget* ToolBar = nullptr;
    QWidget* DevParams = nullptr;
    QWidget* Description = nullptr;
    std::vector<Follower> Followers;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Align();
    }

private:
    static int Part(int room, Share share)
    {
        switch (share) {
        case Share::None:
            return 0;
        case Share::FirstHalf:
            return room / 2;
        case Share::SecondHalf:
            return room - room / 2;
        case Share::All:
            return room;
        }
        return 0;
    }

    QSize applied_{0, 0};  // the extra room the controls are placed for
};

// A panel with a lowered outer and a raised inner bevel.
QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    return panel;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* hint, int left,
                            const char* glyph, QStyle::StandardPixmap fallback)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 4, 26, 26);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    const QIcon own = ToolGlyph(glyph);
    button->setIcon(own.isNull() ? button->style()->standardIcon(fallback, nullptr, button) : own);
    button->setToolTip(U8(hint));
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, QRect place)
{
    auto* edit = new QLineEdit(U8(text), parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    return edit;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                 QKeySequence shortcut = QKeySequence())
{
    QAction* action = menu->addAction(U8(caption));
    action->setObjectName(name);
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
    bar->setNativeMenuBar(false);
    bar->setFont(QFont());  // menus keep the desktop's menu font, not the window's
    bar->hide();
    return bar;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(U8(caption));
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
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

}  // namespace

void TfrmMainUi::setupUi(QMainWindow* window, bool english)
{
    english_ = english;
    // The window's font first, so that its controls are made in it.
    if (english_) {
        SetEnglishFont(window, 12);
    } else {
        window->setFont(DesignFont(16));
    }
    window->setWindowIcon(ProgramIcon());
    auto* client = new TClientArea(window);
    ClientArea = client;
    ClientArea->setObjectName("ClientArea");
    ClientArea->resize(ClientWidth, ClientHeight);
    ClientArea->setAutoFillBackground(true);
    ClientArea->setBackgroundRole(QPalette::Button);  // button-face background
    window->setCentralWidget(ClientArea);

    BuildToolBar();
    BuildDevParams();
    Input = new TSelectionGroup(ClientArea, TSelectionGroup::Direction::Input, english_);
    Output = new TSelectionGroup(ClientArea, TSelectionGroup::Direction::Output, english_);
    BuildDescription();
    client->ToolBar = panToolBar;
    client->DevParams = grpDevParams;
    client->Description = panDescription;
    {
        using S = TClientArea::Share;
        client->Followers = {
            {pageDevParams, S::None, S::None, S::FirstHalf, S::All},
            {lblNumberOfDemandData, S::None, S::All, S::None, S::None},
            {txtNumberOfDemandData, S::None, S::All, S::None, S::None},
            {updownNumberOfDemandData, S::None, S::All, S::None, S::None},
            {lblConnectedControllers, S::None, S::All, S::None, S::None},
            {txtConnectedControllers, S::None, S::All, S::None, S::None},
            {updownConnectedControllers, S::None, S::All, S::None, S::None},
            {Input->Box, S::FirstHalf, S::None, S::SecondHalf, S::FirstHalf},
            {Input->List, S::None, S::None, S::SecondHalf, S::FirstHalf},
            {Input->Caption, S::None, S::FirstHalf, S::None, S::None},
            {Input->Count, S::None, S::FirstHalf, S::None, S::None},
            {Output->Box, S::FirstHalf, S::FirstHalf, S::SecondHalf, S::SecondHalf},
            {Output->List, S::None, S::None, S::SecondHalf, S::SecondHalf},
            {Output->Caption, S::None, S::SecondHalf, S::None, S::None},
            {Output->Count, S::None, S::SecondHalf, S::None, S::None},
        };
    }
    client->Align();
    if (english_) {
        ApplyEnglishFonts();  // SetEnglishTexts fits the labels once their captions are set
    } else {
        FitLabels();
    }
    DialogFilters = QStringList{U8("GSD ファイル (*.gsd)"), U8("GS? ファイル (*.gs?)"),
                                U8("すべてのファイル (*.*)")};
    BuildMenuBar(window, english_);
    SetTabOrder();
}

void TfrmMainUi::BuildToolBar()
{
    panToolBar = MakePanel(ClientArea, "panToolBar");
    toolbtnNew =
        MakeToolButton(panToolBar, "toolbtnNew", "新規作成", 4, "new", QStyle::SP_FileIcon);
    toolbtnOpen = MakeToolButton(panToolBar, "toolbtnOpen", "GSD ファイルを開く", 30, "open",
                                 QStyle::SP_DialogOpenButton);
    toolbtnSave = MakeToolButton(panToolBar, "toolbtnSave", "名前を付けて保存", 56, "save",
                                 QStyle::SP_DialogSaveButton);
    toolbtnWebPage = MakeToolButton(panToolBar, "toolbtnWebPage", "ホームページへ", 578, "webpage",
                                    QStyle::SP_DriveNetIcon);
    ToolCommands = {{toolbtnNew, Command::New},
                    {toolbtnOpen, Command::Open},
                    {toolbtnSave, Command::SaveAs},
                    {toolbtnWebPage, Command::WebPage}};
}

void TfrmMainUi::BuildDevParams()
{
    // A group box measures its caption as soon as it has one: in English the caption comes
    // with SetEnglishTexts.
    grpDevParams = new QGroupBox(english_ ? QString() : U8(" 機能番号一覧 "), ClientArea);
    grpDevParams->setObjectName("grpDevParams");

    pageDevParams = new TPageControl(grpDevParams);
    pageDevParams->setObjectName("pageDevParams");
    pageDevParams->setGeometry(8, 24, 249, 265);
    if (!english_) {
        pageDevParams->setFont(DesignFont(13));
    }

    lblNumberOfDemandData = MakeLabel(grpDevParams, "lblNumberOfDemandData",
                                      "動的データ要求の個数：", {16, 304, 176, 16});
    txtNumberOfDemandData =
        MakeEdit(grpDevParams, "txtNumberOfDemandData", "0", {208, 300, 33, 24});
    updownNumberOfDemandData = new TUpDown(grpDevParams);
    updownNumberOfDemandData->setObjectName("updownNumberOfDemandData");
    updownNumberOfDemandData->setGeometry(241, 300, 12, 24);
    updownNumberOfDemandData->setAssociate(txtNumberOfDemandData);
    updownNumberOfDemandData->setRange(0, 10);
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

    lblNumberOfDemandData->setBuddy(txtNumberOfDemandData);
    lblConnectedControllers->setBuddy(txtConnectedControllers);
}

void TfrmMainUi::BuildDescription()
{
    panDescription = MakePanel(ClientArea, "panDescription");
    lblDescription = MakeLabel(panDescription, "lblDescription", "説明：", {16, 10, 48, 16});
    txtDescription =
        MakeEdit(panDescription, "txtDescription", quorvel::DefaultDescription, {120, 7, 297, 24});
    lblDescription->setBuddy(txtDescription);
    // The mark of characters that other tools misread: at the field's right end, and taking no
    // room while hidden, so that the field looks as designed until it is shown. Its picture
    // (the style's warning icon) is loaded when it is first shown: loading the style's icons
    // costs a start-up that never shows the mark a good part of its whole time.
    DescriptionWarningMark = txtDescription->addAction(QIcon(), QLineEdit::TrailingPosition);
    DescriptionWarningMark->setObjectName("DescriptionWarningMark");
    DescriptionWarningMark->setText(U8("他のツールが読み違える文字"));
    DescriptionWarningMark->setVisible(false);
}

// One line of a menu bar's table: a menu of the bar, an entry of the menu above it (with its
// command), the recent-files submenu (filled later) or a separator.
struct TfrmMainUi::MenuLine {
    enum class Kind { Menu, Item, SubMenu, Separator };
    Kind What;
    const char* Name;
    const char* Caption = "";
    const char* Shortcut = "";
    Command Does = Command::New;
    QAction* TfrmMainUi::*Action = nullptr;
    QMenu* TfrmMainUi::*Menu = nullptr;
};

void TfrmMainUi::BuildMenuBar(QMainWindow* window, bool english)
{
    using U = TfrmMainUi;
    using K = MenuLine::Kind;
    using C = Command;
    static const MenuLine Japanese[] = {
        {K::Menu, "mnuFile", "ファイル(&F)", "", C::New, nullptr, &U::mnuFile},
        {K::Item, "mnuFileNew", "新規作成(&N)", "Ctrl+N", C::New, &U::mnuFileNew},
        {K::Item, "mnuFileOpen", "GSD ファイルを開く(&O)...", "Ctrl+O", C::Open, &U::mnuFileOpen},
        {K::Item, "mnuFileSave", "名前を付けて保存(&A)...", "", C::SaveAs, &U::mnuFileSave},
        {K::Item, "mnuFileOverWrite", "上書き保存(&S)", "Ctrl+S", C::Save, &U::mnuFileOverWrite},
        {K::Separator, "mnuL5"},
        {K::Item, "mnuFilePrint", "印刷(&P)...", "Ctrl+P", C::Print, &U::mnuFilePrint},
        {K::Item, "mnuFileExportPdf", "PDF に書き出す(&E)...", "", C::ExportPdf,
         &U::mnuFileExportPdf},
        {K::Separator, "mnuL3"},
        {K::SubMenu, "mnuFileMRU", "最近使ったファイル(&R)", "", C::New, nullptr, &U::mnuFileMRU},
        {K::Separator, "mnuL1"},
        {K::Item, "mnuFileExit", "終了(&X)", "Ctrl+Q", C::Exit, &U::mnuFileExit},
        {K::Menu, "mnuEdit", "編集(&E)", "", C::New, nullptr, &U::mnuEdit},
        {K::Item, "mnuEditUndo", "元に戻す(&U)", "Ctrl+Z", C::Undo, &U::mnuEditUndo},
        {K::Item, "mnuEditRedo", "やり直し(&R)", "Ctrl+Y", C::Redo, &U::mnuEditRedo},
        {K::Separator, "mnuL4"},
        {K::Item, "mnuEditFind", "機能の検索(&F)...", "Ctrl+F", C::FindFunction, &U::mnuEditFind},
        {K::Menu, "mnuHelp", "ヘルプ(&H)", "", C::New, nullptr, &U::mnuHelp},
        {K::Item, "mnuHelpHelp", "ヘルプ(&H)", "F1", C::Help, &U::mnuHelpHelp},
        {K::Separator, "mnuL2"},
        {K::Item, "mnuHelpWebPage", "TOVANE の ホームページへ (&W)", "", C::WebPage,
         &U::mnuHelpWebPage},
        {K::Item, "mnuHelpVersion", "バージョン情報(&A)...", "", C::About, &U::mnuHelpVersion},
    };
    static const MenuLine English[] = {
        {K::Menu, "mnuFile_Eng", "&File", "", C::New, nullptr, &U::mnuFile_Eng},
        {K::Item, "mnuFileNew_Eng", "&New", "Ctrl+N", C::New, &U::mnuFileNew_Eng},
        {K::Item, "mnuFileOpen_Eng", "&Open GSD File...", "Ctrl+O", C::Open, &U::mnuFileOpen_Eng},
        {K::Item, "mnuFileSaveAs_Eng", "Save &As...", "", C::SaveAs, &U::mnuFileSaveAs_Eng},
        {K::Item, "mnuFileSave_Eng", "&Save", "Ctrl+S", C::Save, &U::mnuFileSave_Eng},
        {K::Separator, "mnuL5_Eng"},
        {K::Item, "mnuFilePrint_Eng", "&Print...", "Ctrl+P", C::Print, &U::mnuFilePrint_Eng},
        {K::Item, "mnuFileExportPdf_Eng", "&Export as PDF...", "", C::ExportPdf,
         &U::mnuFileExportPdf_Eng},
        {K::Separator, "mnuL1_Eng"},
        {K::SubMenu, "mnuFileMRU_Eng", "Most &Resent Used Files", "", C::New, nullptr,
         &U::mnuFileMRU_Eng},
        {K::Separator, "mnuL2_Eng"},
        {K::Item, "mnuFileExit_Eng", "E&xit", "Ctrl+Q", C::Exit, &U::mnuFileExit_Eng},
        {K::Menu, "mnuEdit_Eng", "&Edit", "", C::New, nullptr, &U::mnuEdit_Eng},
        {K::Item, "mnuEditUndo_Eng", "&Undo", "Ctrl+Z", C::Undo, &U::mnuEditUndo_Eng},
        {K::Item, "mnuEditRedo_Eng", "&Redo", "Ctrl+Y", C::Redo, &U::mnuEditRedo_Eng},
        {K::Separator, "mnuL4_Eng"},
        {K::Item, "mnuEditFind_Eng", "&Find Function...", "Ctrl+F", C::FindFunction,
         &U::mnuEditFind_Eng},
        {K::Menu, "mnuHelp_Eng", "&Help", "", C::New, nullptr, &U::mnuHelp_Eng},
        {K::Item, "mnuHelpHelp_Eng", "&Help", "F1", C::Help, &U::mnuHelpHelp_Eng},
        {K::Separator, "mnuL3_Eng"},
        {K::Item, "mnuHelpWebPage_Eng", "Go to TOVANE's &Webpage", "", C::WebPage,
         &U::mnuHelpWebPage_Eng},
        {K::Item, "mnuHelpAbout_Eng", "&About...", "", C::About, &U::mnuHelpAbout_Eng},
    };

    // Only the bar of a language in use is built: a run keeps its language, and the other
    // bar's menus and actions would only cost their making.
    QMenuBar*& bar = english ? MainMenu_Eng : MainMenu1;
    if (bar != nullptr) {
        return;
    }
    bar = english ? BuildMenuBar(window, "MainMenu_Eng", English)
                  : BuildMenuBar(window, "MainMenu1", Japanese);
    // Redo answers the second common key too.
    (english ? mnuEditRedo_Eng : mnuEditRedo)
        ->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
}

QMenuBar* TfrmMainUi::BuildMenuBar(QMainWindow* window, const char* name,
                                   std::span<const MenuLine> lines)
{
    using Kind = MenuLine::Kind;
    // A menu bar measures its items when its font changes: it gets its font before them.
    QMenuBar* bar = MakeMenuBar(window, name);
    QMenu* menu = nullptr;
    for (const MenuLine& line : lines) {
        switch (line.What) {
        case Kind::Menu:
            menu = AddMenu(bar, line.Name, line.Caption);
            this->*line.Menu = menu;
            break;
        case Kind::SubMenu:
            this->*line.Menu = AddSubMenu(menu, line.Name, line.Caption);
            break;
        case Kind::Separator:
            AddSeparator(menu, line.Name);
            break;
        case Kind::Item: {
            QAction* action = AddItem(menu, line.Name, line.Caption, QKeySequence(line.Shortcut));
            this->*line.Action = action;
            MenuCommands.emplace_back(action, line.Does);
            break;
        }
        }
    }
    return bar;
}

void TfrmMainUi::InstallMenuBar(QMainWindow* window, bool english)
{
    // The first bar installed stays: installing a bar in place of another would delete the one
    // replaced.
    if (window->menuWidget() != nullptr &&
        (window->menuWidget() == MainMenu1 || window->menuWidget() == MainMenu_Eng)) {
        return;
    }
    BuildMenuBar(window, english);
    QMenuBar* chosen = english ? MainMenu_Eng : MainMenu1;
    window->setMenuBar(chosen);
    chosen->setVisible(true);
}

void TfrmMainUi::SetTabOrder()
{
    // Windows of the design in their focus order; group boxes, panels, labels and the up-downs
    // take no focus, so the chain links the controls inside them.
    QWidget* const order[] = {txtNumberOfDemandData,
                              txtConnectedControllers,
                              pageDevParams,
                              Input->List,
                              Input->Add,
                              Input->Delete,
                              Input->Clear,
                              Output->List,
                              Output->Add,
                              Output->Delete,
                              Output->Clear,
                              txtDescription};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TfrmMainUi::SetEnglishTexts()
{
    toolbtnNew->setToolTip("New");
    toolbtnOpen->setToolTip("Open GSD File");
    toolbtnSave->setToolTip("Save As");
    toolbtnWebPage->setToolTip("Go to TOVANE's Webpage");
    grpDevParams->setTitle("Function List");
    Input->SetEnglishTexts();
    Output->SetEnglishTexts();
    lblNumberOfDemandData->setText("Number of Dynamic Data:");
    lblConnectedControllers->setText("Connected Controllers:");
    lblDescription->setText("Description:");
    DescriptionWarningMark->setText("Characters other tools misread");
    DialogFilters = QStringList{"GSD File (*.gsd)", "GS? File (*.gs?)", "All files (*.*)"};
    ApplyEnglishFonts();
    FitLabels();
}

void TfrmMainUi::ApplyEnglishFonts()
{
    SetEnglishFont(ClientArea->window(), 12);
    SetEnglishFont(grpDevParams, 12);
    SetEnglishFont(pageDevParams, 10);
    for (QLabel* label : {lblNumberOfDemandData, lblConnectedControllers, lblDescription}) {
        SetEnglishFont(label, 12);
    }
    Input->ApplyEnglishFonts();
    Output->ApplyEnglishFonts();
}

void TfrmMainUi::FitLabels()
{
    for (QLabel* label : {lblNumberOfDemandData, lblConnectedControllers, lblDescription}) {
        FitLabel(label);
    }
    Input->FitLabels();
    Output->FitLabels();
}

void TfrmMainUi::UpdateAccessibleNames(const QString& caption, const QString& bareTitle,
                                       bool english)
{
    ClientArea->window()->setAccessibleName(caption);
    ClientArea->setAccessibleName(bareTitle);
    panToolBar->setAccessibleName(U8(quorvel::window_text::ToolBar.In(english)));
    for (QToolButton* button : {toolbtnNew, toolbtnOpen, toolbtnSave, toolbtnWebPage}) {
        button->setAccessibleName(button->toolTip());
    }
    grpDevParams->setAccessibleName(grpDevParams->title().trimmed());
    pageDevParams->setAccessibleName(grpDevParams->title().trimmed());
    for (QLabel* label : {lblNumberOfDemandData, lblConnectedControllers, lblDescription}) {
        label->setAccessibleName(label->text());
    }
    txtNumberOfDemandData->setAccessibleName(lblNumberOfDemandData->text());
    txtConnectedControllers->setAccessibleName(lblConnectedControllers->text());
    // The arrows are buttons of their own: each is named after its field and its direction.
    const QString up = U8(quorvel::window_text::ArrowUp.In(english));
    const QString down = U8(quorvel::window_text::ArrowDown.In(english));
    for (auto [updown, label] : {std::pair{updownNumberOfDemandData, lblNumberOfDemandData},
                                 std::pair{updownConnectedControllers, lblConnectedControllers}}) {
        updown->setAccessibleName(label->text());
        updown->upButton()->setAccessibleName(label->text() + up);
        updown->downButton()->setAccessibleName(label->text() + down);
    }
    Input->UpdateAccessibleNames(english);
    Output->UpdateAccessibleNames(english);
    panDescription->setAccessibleName(lblDescription->text());
    txtDescription->setAccessibleName(lblDescription->text());
}

void TfrmMainUi::ShowHistorySteps(const QString& undoStep, bool canUndo, const QString& redoStep,
                                  bool canRedo)
{
    // English: "&Undo Clear"; Japanese: "元に戻す(&U): 消去".
    const auto english = [](const char* item, const QString& step) {
        return step.isEmpty() ? QString(item) : QString(item) + " " + step;
    };
    const auto japanese = [](const char* item, const QString& step) {
        return step.isEmpty() ? U8(item) : U8(item) + ": " + step;
    };
    for (auto [action, text, enabled] :
         {std::tuple{mnuEditUndo, japanese("元に戻す(&U)", undoStep), canUndo},
          std::tuple{mnuEditRedo, japanese("やり直し(&R)", redoStep), canRedo},
          std::tuple{mnuEditUndo_Eng, english("&Undo", undoStep), canUndo},
          std::tuple{mnuEditRedo_Eng, english("&Redo", redoStep), canRedo}}) {
        if (action == nullptr) {
            continue;  // the bar of the other language is not built
        }
        action->setText(text);
        action->setEnabled(enabled);
    }
}
