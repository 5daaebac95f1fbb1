// The main window's life: construction and start-up, the interface language and fonts, the
// function list pages, dropped files and the window's own events.
#include "app/frmMain_Src.h"

#include "app/DescriptionWarning.h"
#include "app/ListBox.h"
#include "app/PageControl.h"
#include "app/ProgramPlaces.h"
#include "app/UpDown.h"
#include "app/Utf8.h"
#include "catalogue/FunctionList.h"
#include "mru/IniFile.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "platform/FileNames.h"
#include "text/CommandLine.h"
#include "text/SharedTexts.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTranslator>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt's filter list from a filter of "description|patterns|description|patterns..." pairs; a
// description that does not already show its patterns in brackets gets them appended.
QStringList QtFilters(const char* filter)
{
    const QStringList parts = U8(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString shown = "(" + parts[i + 1] + ")";
        filters << (parts[i].endsWith(shown) ? parts[i] : parts[i] + " " + shown);
    }
    return filters;
}

// The size and the family of `from` on `to`; `to`'s style stays.
void CopyFontSizeAndName(QWidget* to, const QFont& from)
{
    QFont font = to->font();
    if (from.pixelSize() > 0) {
        font.setPixelSize(from.pixelSize());
    } else {
        font.setPointSizeF(from.pointSizeF());
    }
    font.setFamily(from.family());
    to->setFont(font);
}

// A tab caption shows an ampersand of a file name as it is.
QString LiteralAmpersands(QString text) { return text.replace('&', "&&"); }

}  // namespace

TfrmMain::TfrmMain(Platform& platform, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      platform_(platform),
      arguments_(arguments)
{
    setObjectName("frmMain");
    InstallFontSubstitutions();

    programFolder_ = platform_.ProgramFolder();
    // The design is built once, in the fonts of the language in force: an English run never
    // lays out text in the Japanese fonts only to replace them (FormCreate reads the command
    // line again in its own step).
    designInEnglish_ = ReadCommandLine().UseEnglish;
    // Relative paths name files of the folder the program started in, wherever it goes later.
    startFolder_ = QDir::currentPath();

    BuildDesign();
    BuildMenus();
    CreateHistory();
    ConnectHandlers();
    descriptionWarning_ = new TDescriptionWarning(txtDescription, language_);
    SetDesignTabOrder();
    setWindowTitle(U8(quorvel::WindowTitle));
    UpdateAccessibleNames();

    // A failing step ends the start-up there; the window is still shown.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        platform_.MessageBox(this, QString::fromUtf8(e.what()), U8(quorvel::ApplicationTitle),
                             Platform::Icon::Error, Platform::Buttons::Ok);
    } catch (...) {
        platform_.MessageBox(this, "Unknown exception.", U8(quorvel::ApplicationTitle),
                             Platform::Icon::Error, Platform::Buttons::Ok);
    }
    if (menuWidget() == nullptr) {
        setMenuBar(MainMenu1);
        MainMenu1->setVisible(true);
    }
    const int menuHeight = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    resize(clientArea_->width(), clientArea_->height() + menuHeight);
    // Smaller than designed, controls would be cut off: the design is the least size.
    setMinimumSize(size());
}

TfrmMain::~TfrmMain()
{
    qtTranslation_.reset();
    FormDestroy();
    DetachHandlers();
}

void TfrmMain::DetachHandlers()
{
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
    for (int page = 0; page < pageDevParams->count(); ++page) {
        if (auto* lazy = dynamic_cast<TLazyPage*>(pageDevParams->widget(page))) {
            lazy->Forget();
        }
    }
    for (TListBox* list : findChildren<TListBox*>()) {
        list->OnKeyDown = nullptr;
        list->OnEndDrag = nullptr;
        list->OnDropFiles = nullptr;
    }
    CurrentPageList = nullptr;
    CurrentPage = nullptr;
}

void TfrmMain::FormCreate()
{
    setAcceptDrops(true);
    InstallListItemHints();
    updownNumberOfDemandData->setRange(0, 10);
    updownConnectedControllers->setRange(1, 31);
    listInputParams->setDragEnabled(true);
    listOutputParams->setDragEnabled(true);

    const quorvel::CommandLine commandLine = ReadCommandLine();
    commandLineFileName_ = FileNameFromBytes(commandLine.FileName);
    SettleRunLanguage(commandLine.UseEnglish);

    SetEnglishTexts();
    LoadFunctionLists();
    if (pageDevParams->count() > 0) {
        CurrentPage = &Catalogue.at(0);
        CurrentPageCount = static_cast<int>(CurrentPage->size());
        CurrentPageList = FindPageList(pageDevParams->widget(0));
    }
    CreateMRUMenu();
    ResetDocument();
    if (!commandLineFileName_.isEmpty()) {
        OpenGSDFile(commandLineFileName_);
    }
}

quorvel::CommandLine TfrmMain::ReadCommandLine() const
{
    std::vector<std::string> arguments;
    for (const QString& argument : arguments_) {
        arguments.push_back(FileNameToStdString(argument));
    }
    return quorvel::ParseCommandLine(arguments);
}

void TfrmMain::SettleRunLanguage(bool useEnglish)
{
    std::string problem;
    language_ = quorvel::SettleLanguage(
        useEnglish, quorvel::ReadCodePageSetting(FileNameToStdString(IniPathFor(programFolder_))),
        problem);
    if (!useEnglish) {
        auto translation = std::make_unique<QTranslator>();
        if (translation->load(QStringLiteral("qtbase_ja"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translation.get());
            qtTranslation_ = std::move(translation);
        }
    }
    if (!problem.empty()) {
        platform_.MessageBox(this, ToQt(problem), U8(quorvel::ApplicationTitle),
                             Platform::Icon::Warning, Platform::Buttons::Ok);
    }
}

void TfrmMain::FormDestroy()
{
    delete MRUMenuIni;
    MRUMenuIni = nullptr;
}

QString TfrmMain::BareWindowTitle() const
{
    return U8(language_.UseEnglish ? quorvel::WindowTitle_Eng : quorvel::WindowTitle);
}

void TfrmMain::WMDropFiles(const QStringList& paths)
{
    if (paths.size() == 1 && MaySaveChanges()) {
        OpenGSDFile(paths.first());
    }
}

void TfrmMain::SetEnglishTexts()
{
    QMenuBar* chosen = language_.UseEnglish ? MainMenu_Eng : MainMenu1;
    QMenuBar* other = language_.UseEnglish ? MainMenu1 : MainMenu_Eng;
    if (menuWidget() != chosen && menuWidget() != other) {
        setMenuBar(chosen);
        chosen->setVisible(true);
        other->hide();
    }
    if (!language_.UseEnglish) {
        UpdateAccessibleNames();
        return;
    }
    toolbtnNew->setToolTip("New");
    toolbtnOpen->setToolTip("Open GSD File");
    toolbtnSave->setToolTip("Save As");
    toolbtnWebPage->setToolTip("Go to TOVANE's Webpage");
    grpDevParams->setTitle("Function List");
    grpInputParams->setTitle("The Data to be read from a Controller Statically");
    grpOutputParams->setTitle("The Data to be written into a Controller Statically");
    lblNumberOfDemandData->setText("Number of Dynamic Data:");
    lblConnectedControllers->setText("Connected Controllers:");
    lblDescription->setText("Description:");
    cmdAddToInput->setText("ADD >");
    cmdAddToOutput->setText("ADD >");
    cmdDeleteFromInput->setText("DELETE");
    cmdDeleteFromOutput->setText("DELETE");
    cmdClearInput->setText("CLEAR");
    cmdClearOutput->setText("CLEAR");
    lblRead->setText("Number of Input Bytes:");
    lblWrite->setText("Number of Output Bytes:");
    dialogFilters_ = QtFilters("GSD File (*.gsd)|*.gsd|GS? File (*.gs?)|*.gs?|All files (*.*)|*.*");
    SetEnglishFonts();
    UpdateAccessibleNames();
}

void TfrmMain::SetEnglishFonts()
{
    ApplyEnglishFonts();
    FitLabels();
}

void TfrmMain::ApplyEnglishFonts()
{
    SetEnglishFont(this, 12);
    for (QWidget* control :
         {static_cast<QWidget*>(grpDevParams), static_cast<QWidget*>(grpInputParams),
          static_cast<QWidget*>(grpOutputParams)}) {
        SetEnglishFont(control, 12);
    }
    SetEnglishFont(pageDevParams, 10);
    for (QLabel* label : {lblNumberOfDemandData, lblConnectedControllers, lblDescription}) {
        SetEnglishFont(label, 12);
    }
    for (QPushButton* button : {cmdAddToInput, cmdAddToOutput, cmdDeleteFromInput,
                                cmdDeleteFromOutput, cmdClearInput, cmdClearOutput}) {
        SetEnglishFont(button, 12);
    }
    for (QLabel* label : {lblRead, lblWrite}) {
        SetEnglishFont(label, 12);
    }
    SetListFont(listInputParams);
    SetListFont(listOutputParams);
}

void TfrmMain::SetListFont(TListBox* list)
{
    if (list != nullptr) {
        SetEnglishFont(list, 9, ListFamily);
    }
}

void TfrmMain::LoadFunctionLists()
{
    const std::vector<std::string> folders = FunctionListFoldersFor(programFolder_);
    // Qt would announce each first page as a change of page; the current page is set after.
    const bool blocked = pageDevParams->blockSignals(true);
    // The pages are sized once all their tabs stand: asking the page area lays out every tab.
    auto* pages = static_cast<TPageControl*>(pageDevParams);
    const int first = pages->count();
    loadingPages_ = true;
    pages->BeginPages();
    const auto finish = [&] {
        pages->EndPages();
        loadingPages_ = false;
        FitPages(first);
        pageDevParams->blockSignals(blocked);
    };
    try {
        for (const std::string& path : quorvel::FindFunctionListFiles(folders)) {
            LoadFunctionListFile(FileNameFromBytes(path));
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TfrmMain::FitPages(int first)
{
    if (first >= pageDevParams->count()) {
        return;
    }
    const QSize area = static_cast<TPageControl*>(pageDevParams)->PageArea().size();
    for (int page = first; page < pageDevParams->count(); ++page) {
        pageDevParams->widget(page)->resize(area);
    }
}

void TfrmMain::LoadFunctionListFile(const QString& path)
{
    quorvel::FunctionListPage loaded;
    switch (quorvel::LoadFunctionListFile(FileNameToStdString(path), language_, loaded)) {
    case quorvel::LoadStatus::CannotOpen:
        BringToFront();
        platform_.MessageBox(this, ToQt(quorvel::CannotOpenFileMessage(language_)),
                             ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return;
    case quorvel::LoadStatus::Malformed:
        return;
    case quorvel::LoadStatus::Loaded:
        break;
    }
    Catalogue.push_back(std::move(loaded.Functions));

    // The page's list is built when the page is first shown or asked for (FindPageList): one
    // page shows at a time, and a start-up with many pages builds the one it shows.
    const std::size_t entry = Catalogue.size() - 1;
    auto* sheet = new TLazyPage([this, entry](TLazyPage* page) { BuildPageList(page, entry); });
    CopyFontSizeAndName(sheet, pageDevParams->font());
    static_cast<TPageControl*>(pageDevParams)
        ->AddPage(sheet, LiteralAmpersands(QString::fromStdString(loaded.Caption)));
    if (!loadingPages_) {
        FitPages(pageDevParams->count() - 1);
    }
}

void TfrmMain::BuildPageList(QWidget* sheet, std::size_t entry)
{
    auto* list = new TListBox(sheet);
    list->setGeometry(4, 4, sheet->width() - 8, sheet->height() - 8);
    CopyFontSizeAndName(list, listInputParams->font());
    // All items in one insertion: one by one costs a model update each.
    QStringList names;
    names.reserve(static_cast<qsizetype>(Catalogue[entry].size()));
    for (const quorvel::FunctionID_t& record : Catalogue[entry]) {
        names.append(ToQt(record.Name));
    }
    list->addItems(names);
    list->setAccessibleName(pageDevParams->tabText(pageDevParams->indexOf(sheet)));
    ConfigurePageList(list);
    if (sheet->isVisible()) {
        list->show();
    }
}

bool TfrmMain::BringToFront() { return platform_.BringToFront(this); }

TListBox* TfrmMain::FindPageList(QWidget* page) const
{
    if (page == nullptr) {
        return nullptr;
    }
    if (auto* lazy = dynamic_cast<TLazyPage*>(page)) {
        lazy->EnsureBuilt();
    }
    for (QObject* child : page->children()) {
        if (auto* list = qobject_cast<TListBox*>(child)) {
            return list;
        }
    }
    return nullptr;
}

QString TfrmMain::ToQt(const std::string& bytes) const
{
    return QString::fromStdString(language_.Page.ToUtf8(bytes));
}

std::string TfrmMain::FromQt(const QString& text) const
{
    return language_.Page.FromUtf8OrKeep(text.toStdString());
}

bool TfrmMain::RouteFileDrag(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (TListBox::LocalFiles(drag->mimeData()).isEmpty()) {
            return false;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = TListBox::LocalFiles(drop->mimeData());
        if (paths.isEmpty()) {
            return false;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        PostDroppedFiles(paths);
        return true;
    }
    default:
        return false;
    }
}

void TfrmMain::PostDroppedFiles(const QStringList& paths)
{
    QMetaObject::invokeMethod(
        this, [this, paths] { WMDropFiles(paths); }, Qt::QueuedConnection);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!RouteFileDrag(event)) {
        event->ignore();
    }
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (!RouteFileDrag(event)) {
        event->ignore();
    }
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    if (!RouteFileDrag(event)) {
        event->ignore();
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == clientArea_ && event->type() == QEvent::Resize) {
        AlignPanels();
        return false;
    }
    if (watched == grpOutputParams && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            grpOutputParams->rect().contains(mouse->position().toPoint())) {
            cmdClearClick(grpOutputParams);
        }
        return false;
    }
    const bool demand = watched == txtNumberOfDemandData;
    const bool controllers = watched == txtConnectedControllers;
    if (demand || controllers || watched == txtDescription) {
        if (RouteFileDrag(event)) {
            return true;
        }
    }
    if (demand || controllers) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The field validates and never receives the Enter.
                if (demand) {
                    RunFieldChange(demandDataField_, &TfrmMain::ValidateNumberOfDemandData);
                } else {
                    RunFieldChange(controllersField_, &TfrmMain::ValidateConnectedControllers);
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            if (demand) {
                txtNumberOfDemandDataExit();
            } else {
                txtConnectedControllersExit();
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (QScreen* shown = screen()) {
            const QRect desktop = shown->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(desktop.center());
            move(frame.topLeft());
        }
    }
}
