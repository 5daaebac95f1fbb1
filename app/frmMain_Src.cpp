// The main window's life: construction and start-up, its size and place between runs, the
// interface language, the function list pages, the wiring of the design's commands and controls
// to the handlers, dropped files, the text fields' Undo and Redo keys and menu, and the window's
// own events.
#include "app/frmMain_Src.h"

#include "app/DescriptionWarning.h"
#include "app/EditorDocument.h"
#include "app/ListBox.h"
#include "app/PageControl.h"
#include "app/ProgramPlaces.h"
#include "app/SelectionGroup.h"
#include "app/UpDown.h"
#include "app/Utf8.h"
#include "catalogue/FunctionList.h"
#include "mru/IniFile.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "platform/FileNames.h"
#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"
#include "text/CommandLine.h"
#include "text/SharedTexts.h"
#include "text/WindowTexts.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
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

// The size and the family of `from` on `to`; `to`'s style stays.
void CopyFontSizeAndName(QWidget* to, const QFont& from)
{
    QFont font = to->font();
    // A QFont holds its size either in pixels or in points, and the unused one reads as -1.
    // Copying the one in use avoids setting a size of -1.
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

    document_ = new TEditorDocument(this);
    ui_ = std::make_unique<TfrmMainUi>();
    ui_->setupUi(this, designInEnglish_);
    CreateHistory();
    CreateDiskGuards();
    ConnectHandlers();
    descriptionWarning_ =
        new TDescriptionWarning(ui_->txtDescription, ui_->DescriptionWarningMark, language_);
    setWindowTitle(U8(quorvel::WindowTitle));
    UpdateAccessibleNames();

    // A failing step ends the start-up there; the window is still shown.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        platform_.MessageBox(this, QString::fromUtf8(e.what()), U8(quorvel::ApplicationTitle),
                             Platform::Icon::Error, Platform::Buttons::Ok);
    } catch (...) {
        platform_.MessageBox(this, quorvel::window_text::UnknownException,
                             U8(quorvel::ApplicationTitle), Platform::Icon::Error,
                             Platform::Buttons::Ok);
    }
    // A start-up that failed before its menu bar was installed gets the bar of its language.
    ui_->InstallMenuBar(this, designInEnglish_);
    ConnectMenuCommands();
    const int menuHeight = menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0;
    resize(ui_->ClientArea->width(), ui_->ClientArea->height() + menuHeight);
    // Smaller than designed, controls would be cut off: the design is the least size.
    setMinimumSize(size());
    RestorePlace();
}

void TfrmMain::RestorePlace()
{
    const std::optional<quorvel::WindowPlace> place =
        quorvel::ParseWindowPlace(RunSettingsFor(programFolder_)
                                      .Read(quorvel::SettingsSection, quorvel::WindowPlaceKey)
                                      .value_or(""));
    if (!place) {
        return;
    }
    resize(QSize(place->Width, place->Height).expandedTo(minimumSize()));
    // A place on no screen any more (a screen taken away) is left to the centring of the
    // first show.
    const QPoint corner(place->Left, place->Top);
    if (QGuiApplication::screenAt(corner) != nullptr) {
        move(corner);
        centred_ = true;
    }
}

void TfrmMain::StorePlace()
{
    // A convenience, as the dialogs' folder: a place that cannot be kept costs the next start
    // its place, nothing more, so a failure is not reported.
    const QRect frame = frameGeometry();
    const QSize client = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    std::string error;
    quorvel::StoreIniValue(
        FileNameToStdString(IniPathFor(programFolder_)), quorvel::SettingsSection,
        quorvel::WindowPlaceKey,
        quorvel::WindowPlaceValue({frame.x(), frame.y(), client.width(), client.height()}), error);
}

TfrmMain::~TfrmMain()
{
    // The lists show the catalogue's pages and the document, members that go before the
    // widgets do: the focus leaves them now, while those still stand, rather than when the
    // closing window hands it on.
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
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
    for (int page = 0; page < ui_->pageDevParams->count(); ++page) {
        if (auto* lazy = dynamic_cast<TLazyPage*>(ui_->pageDevParams->widget(page))) {
            lazy->Forget();
        }
    }
    for (TListBox* list : findChildren<TListBox*>()) {
        list->OnKeyDown = nullptr;
        list->OnEndDrag = nullptr;
        list->OnDropFiles = nullptr;
    }
    CurrentPage = nullptr;
    CurrentPageCount = 0;
}

void TfrmMain::FormCreate()
{
    setAcceptDrops(true);
    InstallListItemHints();
    ui_->updownNumberOfDemandData->setRange(0, quorvel::MaxDemandData);
    ui_->updownConnectedControllers->setRange(quorvel::MinConnectedControllers,
                                              quorvel::MaxControllers);

    const quorvel::CommandLine commandLine = ReadCommandLine();
    commandLineFileName_ = FileNameFromBytes(commandLine.FileName);
    SettleRunLanguage(commandLine.UseEnglish);

    SetEnglishTexts();
    LoadFunctionLists();
    if (ui_->pageDevParams->count() > 0) {
        CurrentPage = &Catalogue.at(0);
        CurrentPageCount = static_cast<int>(CurrentPage->size());
        FindPageList(ui_->pageDevParams->widget(0));  // the page shown first is built now
    }
    CreateMRUMenu();
    ResetDocument();
    // A restored document stands in place of the file of the command line.
    if (!OfferRecovery() && !commandLineFileName_.isEmpty()) {
        OpenGSDFile(commandLineFileName_);
    }
}

// Parses arguments_ afresh at each call and needs nothing from language_, so the constructor can
// use it before the language is settled.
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
    const quorvel::RunSettings settings = RunSettingsFor(programFolder_);
    std::string problem;
    language_ = quorvel::SettleLanguage(
        useEnglish, settings.Read(quorvel::SettingsSection, quorvel::CodePageKey), problem);
    if (!useEnglish) {
        auto translation = std::make_unique<QTranslator>();
        if (translation->load(QStringLiteral("qtbase_ja"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translation.get());
            qtTranslation_ = std::move(translation);
        }
    }
    // A settings file that cannot be read is told once; the run goes on with the defaults.
    for (const quorvel::RunSettings::Problem& unreadable : settings.Unreadable()) {
        platform_.MessageBox(this,
                             WithShownName(ShownFileName(FileNameFromBytes(unreadable.Path)),
                                           [&](const std::string& name) {
                                               return quorvel::UnreadableSettingsMessage(
                                                   name, unreadable.Reason, language_);
                                           }),
                             U8(quorvel::ApplicationTitle), Platform::Icon::Warning,
                             Platform::Buttons::Ok);
    }
    if (!problem.empty()) {
        platform_.MessageBox(this, ToQt(problem), U8(quorvel::ApplicationTitle),
                             Platform::Icon::Warning, Platform::Buttons::Ok);
    }
}

void TfrmMain::FormDestroy()
{
    // Null when the start-up failed before CreateMRUMenu, which delete permits. The pointer is
    // cleared because RememberFile uses it as its test for a menu.
    delete MRUMenuIni;
    MRUMenuIni = nullptr;
}

QString TfrmMain::BareWindowTitle() const
{
    return U8(language_.UseEnglish ? quorvel::WindowTitle_Eng : quorvel::WindowTitle);
}

void TfrmMain::WMDropFiles(const QStringList& paths)
{
    if (paths.size() == 1) {
        OpenGSDFile(paths.first(), {.AsksToSaveChanges = true});
    }
}

void TfrmMain::SetEnglishTexts()
{
    ui_->InstallMenuBar(this, language_.UseEnglish);
    ConnectMenuCommands();
    if (language_.UseEnglish) {
        ui_->SetEnglishTexts();
    }
    UpdateAccessibleNames();
}

void TfrmMain::UpdateAccessibleNames()
{
    ui_->UpdateAccessibleNames(windowTitle(), BareWindowTitle(), language_.UseEnglish);
}

void TfrmMain::LoadFunctionLists()
{
    const std::vector<std::string> folders = FunctionListFoldersFor(programFolder_);
    // Every file is read before the first page goes in: the pages then go in as one run of
    // insertions, whose small allocations Qt keeps together, rather than between the reads.
    std::vector<QString> captions;
    const auto addPages = [&] {
        // Qt would announce each first page as a change of page; the current page is set after.
        const bool blocked = ui_->pageDevParams->blockSignals(true);
        auto* pages = static_cast<TPageControl*>(ui_->pageDevParams);
        const std::size_t first = Catalogue.size() - captions.size();
        pages->BeginPages();
        for (std::size_t page = 0; page < captions.size(); ++page) {
            AddFunctionListPage(first + page, captions[page]);
        }
        pages->EndPages();
        ui_->pageDevParams->blockSignals(blocked);
    };
    try {
        for (const std::string& path : quorvel::FindFunctionListFiles(folders)) {
            ReadFunctionListFile(FileNameFromBytes(path), captions);
        }
    } catch (...) {
        addPages();  // the pages read before the failure stay
        throw;
    }
    addPages();
}

void TfrmMain::ReadFunctionListFile(const QString& path, std::vector<QString>& captions)
{
    quorvel::FunctionListPage loaded;
    int errorNumber = 0;
    switch (
        quorvel::LoadFunctionListFile(FileNameToStdString(path), language_, loaded, &errorNumber)) {
    case quorvel::LoadStatus::CannotOpen:
        BringToFront();
        platform_.MessageBox(
            this, FileFailureText(quorvel::CannotOpenFileMessage(language_), path, errorNumber),
            ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return;
    case quorvel::LoadStatus::Malformed:
        return;
    case quorvel::LoadStatus::Loaded:
        break;
    }
    captions.push_back(LiteralAmpersands(QString::fromStdString(loaded.Caption)));
    Catalogue.push_back(std::move(loaded.Functions));
}

void TfrmMain::AddFunctionListPage(std::size_t entry, const QString& caption)
{
    // The page's list is built when the page is first shown or asked for (FindPageList): one
    // page shows at a time, and a start-up with many pages builds the one it shows. The page
    // takes the page control's font as any child does.
    auto* sheet = new TLazyPage([this, entry](TLazyPage* page) { BuildPageList(page, entry); });
    auto* pages = static_cast<TPageControl*>(ui_->pageDevParams);
    const int index = pages->AddPage(sheet, caption);
    if (index == 0) {
        // The first page is built before the window is first shown, when Qt has not laid out
        // the page control yet: it gets the size of the page area now, while its tab is the
        // only one to measure (the area's height depends on the bar's font, not on the tabs).
        sheet->resize(pages->PageArea().size());
    }
}

void TfrmMain::BuildPageList(QWidget* sheet, std::size_t entry)
{
    // A page that Qt has not placed yet (not shown, or asked for before the first show) is
    // sized as the page control will place it.
    if (!sheet->testAttribute(Qt::WA_Resized)) {
        sheet->resize(static_cast<TPageControl*>(ui_->pageDevParams)->PageArea().size());
    }
    auto* list = new TListBox(sheet);
    // The page places it (TLazyPage::FitContents).
    CopyFontSizeAndName(list, ui_->Input->List->font());
    // The rows are the page's records; a name is converted when its row is drawn or asked for.
    const quorvel::CodePage page = language_.Page;
    list->Show(&Catalogue[entry], [page](const quorvel::FunctionID_t& record) {
        return QString::fromStdString(page.ToUtf8(record.Name));
    });
    list->setAccessibleName(ui_->pageDevParams->tabText(ui_->pageDevParams->indexOf(sheet)));
    ConfigurePageList(list);
    if (sheet->isVisible()) {
        list->show();
    }
}

const quorvel::FunctionIndex& TfrmMain::CatalogueIndex()
{
    if (!catalogueIndex_) {
        catalogueIndex_.emplace(Catalogue);
    }
    return *catalogueIndex_;
}

TListBox* TfrmMain::CurrentPageList() const
{
    return CurrentPage != nullptr ? FindPageList(ui_->pageDevParams->currentWidget()) : nullptr;
}

bool TfrmMain::BringToFront() { return platform_.BringToFront(this); }

TListBox* TfrmMain::FindPageList(QWidget* page) const
{
    if (page == nullptr) {
        return nullptr;
    }
    // Asking for a page's list may create it, so the search below finds it even if the page was
    // never shown. Only direct children are searched.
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

QString TfrmMain::PageCaption(int page) const
{
    return ui_->pageDevParams->tabText(page).replace("&&", "&");
}

// ToQt and FromQt convert through language_.Page, so they depend on SettleRunLanguage having run.
// File names take the FileNameToBytes route instead.
QString TfrmMain::ToQt(const std::string& bytes) const
{
    return QString::fromStdString(language_.Page.ToUtf8(bytes));
}

std::string TfrmMain::FromQt(const QString& text) const
{
    return language_.Page.FromUtf8OrKeep(text.toStdString());
}

QString TfrmMain::WithShownName(
    const QString& shown, const std::function<std::string(const std::string&)>& makeText) const
{
    const QString marker = QStringLiteral("\x01");
    return ToQt(makeText(FromQt(marker))).replace(marker, shown);
}

QString TfrmMain::DescriptionText(const std::string& bytes) const
{
    return QString::fromStdString(language_.Page.ToUtf8OrKept(bytes));
}

// True means the event carried local files and has been dealt with. False leaves it to the caller:
// the window's own handlers then ignore it, while eventFilter passes it on, so text can still be
// dragged into a field.
bool TfrmMain::RouteFileDrag(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (TListBox::LocalFiles(drag->mimeData()).isEmpty()) {
            return false;
        }
        // The action is forced to copy, so that a source offering a move does not take the drop as
        // leave to remove its file.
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
    // Opening may show modal boxes, and a queued call lets the drop finish first instead of
    // holding up the program the files came from. The paths are captured by copy because the event
    // is gone by then, and Qt drops the call if the window is destroyed before it runs.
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

// The window watches its three settings fields only: in any of them the keys and menu of Undo
// and Redo are the document's and files dragged over go to the window; each number field has
// its Enter and its exit.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    const bool demand = watched == ui_->txtNumberOfDemandData;
    const bool controllers = watched == ui_->txtConnectedControllers;
    if ((demand || controllers || watched == ui_->txtDescription) &&
        (HistoryKeyEvent(event) || HistoryContextMenu(watched, event) || RouteFileDrag(event))) {
        return true;
    }
    if (demand) {
        return NumberFieldEvent(event, demandDataField_, &TfrmMain::ValidateNumberOfDemandData,
                                &TfrmMain::txtNumberOfDemandDataExit);
    }
    if (controllers) {
        return NumberFieldEvent(event, controllersField_, &TfrmMain::ValidateConnectedControllers,
                                &TfrmMain::txtConnectedControllersExit);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The user has one history, the document's: its typing is recorded there as it goes. So in a
// text field the keys of Undo and Redo (the menu's shortcuts and the platform's own) are taken
// from the field, whose own undo would put back its text out of the document's order, and do
// what the Edit menu does. Taking the shortcut override keeps the menu's shortcut from firing
// as well; the key press that follows runs the command, which does nothing when the menu
// offers nothing.
bool TfrmMain::HistoryKeyEvent(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const auto isShortcutOf = [&pressed](const QAction* action) {
        return action != nullptr && action->shortcuts().contains(pressed);
    };
    using C = TfrmMainUi::Command;
    C command;
    if (key->matches(QKeySequence::Undo) || isShortcutOf(ui_->EditUndo())) {
        command = C::Undo;
    } else if (key->matches(QKeySequence::Redo) || isShortcutOf(ui_->EditRedo())) {
        command = C::Redo;
    } else {
        return false;
    }
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        RunCommand(command);
    }
    return true;
}

// The field's own menu, for the same reason, offers the Edit menu's Undo and Redo items (their
// texts, states and commands) in place of the field's, which are its first two items.
bool TfrmMain::HistoryContextMenu(QObject* watched, QEvent* event)
{
    auto* field = static_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::ContextMenu || field->isReadOnly()) {
        return false;
    }
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QList<QAction*> items = menu->actions();
    if (items.size() < 3) {
        return false;
    }
    menu->removeAction(items[0]);
    menu->removeAction(items[1]);
    menu->insertActions(items[2], {ui_->EditUndo(), ui_->EditRedo()});
    menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

bool TfrmMain::NumberFieldEvent(QEvent* event, FieldChange& field, void (TfrmMain::*validate)(),
                                void (TfrmMain::*exit)())
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The field validates and never receives the Enter.
            RunFieldChange(field, validate);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        (this->*exit)();
    }
    return false;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Centring happens at the first show only, so a window hidden and shown again stays where the
    // user put it. It waits for the show because the frame belongs to the size being centred. On a
    // free desktop of 1920 by 1040 at the origin, a frame of 800 by 600 goes to 560, 220.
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

void TfrmMain::ConnectMenuCommands()
{
    for (; connectedCommands_ < ui_->MenuCommands.size(); ++connectedCommands_) {
        const auto [action, command] = ui_->MenuCommands[connectedCommands_];
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}

void TfrmMain::ConnectHandlers()
{
    ConnectMenuCommands();
    for (auto [button, command] : ui_->ToolCommands) {
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
    }

    for (TSelectionGroup* group : {ui_->Input, ui_->Output}) {
        connect(group, &TSelectionGroup::addClicked, this,
                [this, group] { cmdAddClick(group->Add); });
        connect(group, &TSelectionGroup::deleteClicked, this,
                [this, group] { cmdDeleteFromClick(group->Delete); });
        connect(group, &TSelectionGroup::deleteKeyPressed, this,
                [this, group] { cmdDeleteFromClick(group->Delete); });
        connect(group, &TSelectionGroup::clearClicked, this,
                [this, group] { cmdClearClick(group->Clear); });
        // The group box is no button: its click, as designed, clears nothing.
        connect(group, &TSelectionGroup::boxClicked, this,
                [this, group] { cmdClearClick(group->Box); });
        ConnectListDrags(group->List);
    }

    connect(ui_->pageDevParams, &QTabWidget::currentChanged, this,
            [this] { pageDevParamsChange(); });

    // The number fields validate at Enter and when the focus leaves; a drag of files over a
    // field goes to the window.
    for (QLineEdit* edit :
         {ui_->txtNumberOfDemandData, ui_->txtConnectedControllers, ui_->txtDescription}) {
        edit->installEventFilter(this);
    }
    // A validated change of the user is a step. Typing in a number field (the edit marks it
    // modified; the up-down sets the text, which does not) merges with the typing before it.
    const auto connectNumberField = [this](QLineEdit* edit, FieldChange& field,
                                           void (TfrmMain::*change)()) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit, &field, change] {
            const bool typed = edit->isModified();
            if (!EnforceTypingLimit(edit, field, quorvel::NumberFieldBytes)) {
                (this->*change)();
            }
            RecordStep(StepKind::Field, typed);
        });
    };
    connectNumberField(ui_->txtNumberOfDemandData, demandDataField_,
                       &TfrmMain::txtNumberOfDemandDataChange);
    connectNumberField(ui_->txtConnectedControllers, controllersField_,
                       &TfrmMain::txtConnectedControllersChange);
    connect(ui_->txtDescription, &QLineEdit::textChanged, this, [this] {
        if (!EnforceTypingLimit(ui_->txtDescription, descriptionField_,
                                quorvel::MaxDescriptionBytes)) {
            txtDescriptionChange();
        }
        document_->edit().Description = FromQt(ui_->txtDescription->text());
        RecordStep(StepKind::Field, true);  // the description changes only by typing
    });
    TrackEditState(ui_->txtNumberOfDemandData, demandDataField_);
    TrackEditState(ui_->txtConnectedControllers, controllersField_);
    TrackEditState(ui_->txtDescription, descriptionField_);
}

void TfrmMain::RunCommand(TfrmMainUi::Command command)
{
    using C = TfrmMainUi::Command;
    switch (command) {
    case C::New:
        mnuFileNewClick();
        break;
    case C::Open:
        mnuFileOpenClick();
        break;
    case C::SaveAs:
        mnuFileSaveClick();
        break;
    case C::Save:
        mnuFileOverWriteClick();
        break;
    case C::Print:
        mnuFilePrintClick();
        break;
    case C::ExportPdf:
        mnuFileExportPdfClick();
        break;
    case C::Exit:
        mnuFileExitClick();
        break;
    case C::Undo:
        mnuEditUndoClick();
        break;
    case C::Redo:
        mnuEditRedoClick();
        break;
    case C::FindFunction:
        mnuEditFindClick();
        break;
    case C::Help:
        mnuHelpHelpClick();
        break;
    case C::WebPage:
        mnuHelpWebPageClick();
        break;
    case C::About:
        mnuHelpVersionClick();
        break;
    }
}

void TfrmMain::ConnectListDrags(TListBox* list)
{
    list->OnEndDrag = [this](TListBox* sender, TListBox* target, QPoint point) {
        listParamsEndDrag(sender, target, point.x(), point.y());
    };
    list->OnDropFiles = [this](const QStringList& paths) { PostDroppedFiles(paths); };
}

void TfrmMain::ConfigurePageList(TListBox* list)
{
    list->setAcceptsListDrops(false);
    ConnectListDrags(list);
    // A click that changes the selection, by mouse or keyboard, is the list's click.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { listDevParamsClick(); });
    // Each page's list takes the focus right after the page control.
    setTabOrder(ui_->pageDevParams, list);
    setTabOrder(list, ui_->Input->List);
}
