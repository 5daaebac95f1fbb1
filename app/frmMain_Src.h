#pragma once

#include "app/frmMain_Ui.h"
#include "catalogue/FunctionID.h"
#include "catalogue/FunctionIndex.h"
#include "gsd/Document.h"
#include "gsd/Recovery.h"
#include "platform/Platform.h"
#include "selection/DocumentView.h"
#include "text/CommandLine.h"
#include "text/Language.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCloseEvent;
class QLineEdit;
class QPushButton;
class QTranslator;
class TDescriptionWarning;
class TEditorDocument;
class TFileWatcher;
class TfrmFindFunction;
class TListBox;
class TRecoveryKeeper;
class TReportPrinter;
class TSelectionGroup;
class Tzpk_MRUMenuIni;
class TfrmVersion;

// The main window: owns the catalogue, its parts and the recent-files menu for its whole life.
// Every handler is thin: it reads the controls, calls the document or the core, shows the result
// and ends in UpdateByteCounts.
//
// Its parts:
//   TfrmMainUi (frmMain_Ui.h/.cpp)      the design: every control, captions in both languages,
//                                        fonts, label fitting, focus order, accessible names,
//                                        the menu bar of the run's language; it calls
//                                        no handler
//   TSelectionGroup (SelectionGroup.h)   one selection group (input or output): its list,
//                                        buttons and byte count; the design makes two
//   DesignParts.h                        the makers of designed controls both of them use
//   TEditorDocument (EditorDocument.h)   the document: content in code-page bytes, file name
//                                        and the file's identity on disk, byte state, history
//                                        and the modified state
//   TDocumentCommand (DocumentCommand.h) one step of the document's history
//   TListBox (ListBox.h)                 a list of a page or selection group: a view of the
//                                        deque it shows (TFunctionListModel), drag and drop
//   TFileWatcher (FileWatcher.h)         watches the document's file on disk; tells a change
//                                        by another program
//   TRecoveryKeeper (RecoveryKeeper.h)   the unsaved document's recovery file, and the end of
//                                        the program on a termination signal
//   TDescriptionWarning                  the description's mark of characters other tools
//     (DescriptionWarning.h)             misread, and the box at the first such save
//   TfrmFindFunction (FindFunction.h)    Edit > Find Function's box, made when first asked for
//   TReportPrinter (ReportPrinter.h)     the configuration report laid out on pages
// The window's own sources:
//   frmMain_Src.cpp        construction, start-up, the window's place, language, the function
//                          list pages, the wiring of the design to the handlers, dropped files,
//                          the fields' Undo and Redo keys and menu, own events
//   frmMain_Selection.cpp  byte counts, add/delete/clear, drag and drop between lists, the
//                          current page, the settings fields
//   frmMain_Files.cpp      new, open, save, showing the document, the dialogs' folder, the
//                          caption's file name, the text of a file's failure
//   frmMain_Edit.cpp       the steps' names, undo, redo, the modified state and its question
//   frmMain_Help.cpp       help, web page, About, recent files, list item hints
//   frmMain_Disk.cpp       the watcher and the recovery keeper wired to the document: the
//                          questions about a file changed by another program, the restore
//                          of a recovery file at start-up
//   frmMain_Find.cpp       the find box opened, and the match it chose shown
//   frmMain_Report.cpp     print and export as PDF of the document's report
// The window's own texts stand in text/WindowTexts.h.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window from its design and starts it with `arguments` (the command line
    // without the program name). `platform` answers every box and dialog.
    TfrmMain(Platform& platform, const QStringList& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The interface language and code page of this run, settled at start-up.
    const quorvel::Language& language() const { return language_; }

    // Where an open comes from: a command that has not yet asked about a changed document
    // asks once the file is read (a file that cannot be opened costs the user no question), and
    // a recent file that is gone may be taken out of the list.
    struct OpenFrom {
        bool AsksToSaveChanges = false;
        bool RecentFiles = false;
    };
    // Opens the GSD file at `path` as File > Open does; false when it was refused (a box said
    // why and the document stayed as it was) or the user kept the changed document.
    bool OpenGSDFile(const QString& path, OpenFrom from);
    bool OpenGSDFile(const QString& path) { return OpenGSDFile(path, OpenFrom{}); }

    // The About dialog that Help > About shows; null shows nothing. The caller keeps ownership
    // and clears it before the dialog goes.
    void setVersionDialog(TfrmVersion* dialog) { frmVersion = dialog; }
    // Makes the About dialog when Help > About is first chosen with none set, so that a
    // start-up does not build a dialog it may never show; the maker keeps ownership.
    void setVersionDialogMaker(std::function<TfrmVersion*()> maker)
    {
        versionDialogMaker_ = std::move(maker);
    }

    // The document as it stands, as a core value.
    quorvel::DocumentView document() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A changed document asks first; Cancel, or a save that does not happen, keeps the window.
    void closeEvent(QCloseEvent* event) override;

private:
    // Marks the fields as set by the program for its lifetime: their changes are no steps.
    struct ProgramChange {
        explicit ProgramChange(int& depth) : Depth(++depth) {}
        ~ProgramChange() { --Depth; }
        ProgramChange(const ProgramChange&) = delete;
        ProgramChange& operator=(const ProgramChange&) = delete;
        int& Depth;
    };

    // One settings field's change handling: the text, cursor and selection before the last
    // change (for the typing limit) and the guard that turns the change -> validate -> set
    // text -> change chain into a loop that ends when a validation leaves the text as it is.
    struct FieldChange {
        QString Previous;
        int Cursor = 0;
        int SelectionStart = -1;
        int SelectionLength = 0;
        bool Running = false;
        bool Again = false;
    };

    // --- Start-up, place, language, pages, wiring, dropped files, keys (frmMain_Src.cpp) ---
    void FormCreate();
    void FormDestroy();
    // The window's size and place in the settings: read once its design is built, kept when
    // it closes.
    void RestorePlace();
    void StorePlace();
    // The command line as FormCreate reads it.
    quorvel::CommandLine ReadCommandLine() const;
    // The language of the run and its code page by the core's rule (the CodePage setting of the
    // ini file decides when present); a setting that names no code page is told in a box. A
    // Japanese run loads Qt's own Japanese texts.
    void SettleRunLanguage(bool useEnglish);
    // The menu bar of the language; in English the design's English texts and fonts.
    void SetEnglishTexts();
    // Accessible names from the captions now shown.
    void UpdateAccessibleNames();
    // The bare window title of the interface language ("TOVANE GSD File Editor ( for ZEL-K )" or
    // its Japanese twin); a caption with a file adds " - " and the file name.
    QString BareWindowTitle() const;
    // Reads every function list file into the catalogue, then adds a page for each.
    void LoadFunctionLists();
    // One file into the catalogue, its tab caption appended to `captions`; a file that cannot
    // be opened is told in a box, a malformed one is left out.
    void ReadFunctionListFile(const QString& path, std::vector<QString>& captions);
    // The page of Catalogue[entry], its list built when first needed.
    void AddFunctionListPage(std::size_t entry, const QString& caption);
    // The list of a function list page, on `sheet`, showing the names of Catalogue[entry].
    void BuildPageList(QWidget* sheet, std::size_t entry);
    // What the window adds to a function list page's list: drags out of it, dropped files and
    // its click, the focus order after the page control.
    void ConfigurePageList(TListBox* list);
    // The end of a drag out of `list` and the files dropped on it, to the window's handlers.
    void ConnectListDrags(TListBox* list);
    TListBox* FindPageList(QWidget* page) const;
    // The caption of function list page `page` as its file gives it (its tab shows an ampersand
    // doubled, as a literal one).
    QString PageCaption(int page) const;
    // The index of the catalogue, built when first asked for.
    const quorvel::FunctionIndex& CatalogueIndex();
    // The list of the page shown; null while there is no current page.
    TListBox* CurrentPageList() const;
    // Binds every command, control and field of the design to its handler.
    void ConnectHandlers();
    // Binds the menu entries not bound yet (those of a menu bar built since) to their commands.
    void ConnectMenuCommands();
    void RunCommand(TfrmMainUi::Command command);
    bool BringToFront();
    // Core bytes of the run's code page <-> widget text.
    QString ToQt(const std::string& bytes) const;
    std::string FromQt(const QString& text) const;
    // A text of the core that names a file or document: `makeText` is given a placeholder for
    // the name, which `shown` then replaces, so that the name goes in as the user sees it,
    // whatever the run's code page holds.
    QString WithShownName(const QString& shown,
                          const std::function<std::string(const std::string&)>& makeText) const;
    // The description's bytes as its field shows them: the inverse of FromQt, so that a text
    // the code page cannot hold (FromQt keeps it as typed) comes back as typed.
    QString DescriptionText(const std::string& bytes) const;
    // The files dropped on the window: exactly one is opened, more are ignored.
    void WMDropFiles(const QStringList& paths);
    // Whether an event filter should route a drag of local files to the window.
    bool RouteFileDrag(QEvent* event);
    // Hands dropped files to WMDropFiles once the drop has been answered, as a posted message:
    // a box that the open shows must not hold the drag source waiting for the drop's end.
    void PostDroppedFiles(const QStringList& paths);
    // A number field's Enter (it validates, and the field never sees the key: true) and its
    // exit when the focus leaves it.
    bool HistoryKeyEvent(QEvent* event);
    bool HistoryContextMenu(QObject* watched, QEvent* event);
    bool NumberFieldEvent(QEvent* event, FieldChange& field, void (TfrmMain::*validate)(),
                          void (TfrmMain::*exit)());
    // Stops every signal and event hook into this window before its members go away.
    void DetachHandlers();

    // --- Selections, byte counts, drag and drop, settings fields (frmMain_Selection.cpp) ---
    void UpdateByteCounts();
    void ResetDocument();
    void ShowFunctions(TListBox* list, const quorvel::DequeFunctionID& functions);
    // The selection group that owns `control`, null for any other control.
    TSelectionGroup* GroupOf(const QObject* control) const;
    // The selection that `group` shows.
    quorvel::DequeFunctionID& ParamsOf(const TSelectionGroup* group);
    // The button `sender` of a selection group, with that group's list and selection; null
    // (and `list`, `params` untouched) for any other sender.
    QPushButton* ButtonToList(QObject* sender, TListBox*& list, quorvel::DequeFunctionID*& params);
    // Whether `control` is a selection list; `params` is then its selection.
    bool ListToParams(QObject* control, quorvel::DequeFunctionID*& params);
    void cmdAddClick(QObject* sender);
    void cmdDeleteFromClick(QObject* sender);
    void cmdClearClick(QObject* sender);
    // The end of a drag from `sender`; `target` null for a refused or cancelled drop; x, y in
    // target's client (viewport) coordinates.
    void listParamsEndDrag(QObject* sender, QObject* target, int x, int y);
    void pageDevParamsChange();
    void listDevParamsClick();
    void ValidateNumberOfDemandData();
    void ValidateConnectedControllers();
    // One validation of a settings field (its value `stored` in the document) against the
    // byte rule's limits `maximum` and `canIncrease` of the refresh that starts it.
    void ValidateSettingField(QLineEdit* field, int& stored, int lower,
                              int quorvel::ByteState::*maximum,
                              bool quorvel::ByteState::*canIncrease);
    void txtNumberOfDemandDataChange();
    void txtNumberOfDemandDataExit();
    void txtConnectedControllersChange();
    void txtConnectedControllersExit();
    void txtDescriptionChange();
    void RunFieldChange(FieldChange& field, void (TfrmMain::*validate)());
    // Holds a typed or pasted change of `edit` to `maxBytes` bytes of the run's code page by the
    // core's typing limit. True when it replaced the text (the change handlers then ran for the
    // replacement). A text set by the program is never cut.
    bool EnforceTypingLimit(QLineEdit* edit, FieldChange& field, int maxBytes);
    // Follows the cursor and selection of `edit` into `field`.
    void TrackEditState(QLineEdit* edit, FieldChange& field);

    // --- File commands, open, save, the dialogs' folder (frmMain_Files.cpp) ---
    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileSaveClick();
    void mnuFileOverWriteClick();
    void mnuFileExitClick();
    // Shows the document's content in the controls as an open does: the lists, the fields'
    // texts, the description, then the counts (also after Undo and Redo).
    void ShowDocument();
    // Save and Save As as commands: true when the document was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    // The save rule: false, after a box saying which limit the document passes, when the
    // editor could not open what it would write as the same document.
    bool MaySave();
    bool SaveGSDFile(const QString& path);
    // The box of a file that could not be opened or saved: `firstLine`, the system's reason for
    // `errorNumber` and the whole file name; `more` (UTF-8) follows on lines of its own.
    QString FileFailureText(const std::string& firstLine, const QString& path, int errorNumber,
                            const QString& more = QString()) const;
    // After a successful open or save: the caption names the file, and it goes to the top of
    // the recent files.
    void RememberFile(const QString& path);
    void SetCurrentFile(const QString& path);
    // `path` made absolute against the folder the program started in.
    QString AbsoluteFile(const QString& path) const;
    // Where the open and save dialogs start: the folder of the current file, else the folder
    // the dialogs last chose a file in (kept in the ini file), else empty (the dialog's own).
    QString DialogFolder() const;
    // Keeps the folder of `path`, chosen in a dialog, for the dialogs of this and later runs:
    // the recent files' write after the open or save stores it too (one write of the ini file),
    // and StoreDialogFolder stores it on its own when that write did not happen.
    void RememberDialogFolder(const QString& path);
    void StoreDialogFolder();

    // --- The history's steps, the Edit menu, the modified state (frmMain_Edit.cpp) ---
    // What a step of the history was, for its name in the Edit menu.
    enum class StepKind { Add, Delete, Clear, Drop, Field };
    void CreateHistory();
    // After a command of the user: one step from the state last recorded to the document as it
    // now stands, when it changed; nothing while the program itself sets the fields.
    // `typed`: a field change made by typing; typing that follows on in the same field merges
    // into the step before.
    void RecordStep(StepKind kind, bool typed = false);
    // An empty history at the document as it stands, which counts as unmodified (New, open).
    void StartHistory();
    void mnuEditUndoClick();
    void mnuEditRedoClick();
    // The Edit menu's texts and enabled states from the history.
    void UpdateEditMenu();
    // Before a command discards a changed document: the question, and the save for Yes. True
    // when the command may go on.
    bool MaySaveChanges();
    // The caption `designed` with the modified mark's placeholder; the accessible name follows.
    void SetCaption(const QString& designed);

    // --- Other programs, crashes and lost sessions (frmMain_Disk.cpp) ---
    // The watcher of the document's file and the recovery keeper of the unsaved document,
    // connected to the document, from start-up.
    void CreateDiskGuards();
    // The open file changed on disk: an unmodified document asks to be read again (No marks it
    // modified); a modified one is asked about at its next Save.
    void FileChangedElsewhere(bool removed);
    // Before Save writes over the open file: when another program changed it since it was
    // opened or saved, the question; true when the save may go on.
    bool MayOverwrite();
    // At start-up: the question about each unsaved document that no running copy keeps; true
    // when one was restored (as a modified document of the file it belongs to).
    bool OfferRecovery();
    // The document as its recovery file holds it.
    quorvel::RecoveryRecord RecoveryRecordNow() const;

    // --- Find a function (frmMain_Find.cpp) ---
    void mnuEditFindClick();
    // Shows function list page `page` with exactly its row `row` selected, as a click would.
    void ShowFunction(int page, int row);

    // --- The configuration report (frmMain_Report.cpp) ---
    void mnuFilePrintClick();
    void mnuFileExportPdfClick();
    // The report of the document as it stands, ready to be put on pages.
    TReportPrinter MakeReportPrinter() const;

    // --- Help, About, recent files, hints (frmMain_Help.cpp) ---
    void mnuHelpHelpClick();
    void mnuHelpWebPageClick();
    void mnuHelpVersionClick();
    void CreateMRUMenu();
    void MRUFileClick(const QString& fileName);
    // Installs the list item hints on every list box of the window (start-up step 2; pages made
    // later are covered too).
    void InstallListItemHints();

    // --- State ---
    Platform& platform_;
    QStringList arguments_;
    quorvel::Language language_;
    // The language the design is built in: English builds it without the Japanese captions and
    // fonts, which SetEnglishTexts would replace before anything is shown.
    bool designInEnglish_ = false;
    QString programFolder_;  // with a trailing '/'
    QString startFolder_;    // the working folder when the program started
    QString commandLineFileName_;
    std::unique_ptr<QTranslator> qtTranslation_;  // Qt's own texts in Japanese, in a Japanese run

    std::unique_ptr<TfrmMainUi> ui_;       // the design: every control of the window
    std::size_t connectedCommands_ = 0;    // the entries of ui_->MenuCommands bound so far
    TEditorDocument* document_ = nullptr;  // the one document: content, file, history

    quorvel::Catalogue_t Catalogue;
    // The catalogue's functions by identifier, for the names of an opened document; built at
    // the first open, as the catalogue stands still once the pages are loaded.
    std::optional<quorvel::FunctionIndex> catalogueIndex_;
    // The page shown: its functions and their number (null and 0 before the pages stand and
    // once the window is going).
    const quorvel::DequeFunctionID* CurrentPage = nullptr;
    int CurrentPageCount = 0;

    FieldChange demandDataField_;
    FieldChange controllersField_;
    FieldChange descriptionField_;
    int settingByProgram_ = 0;  // while above 0, changes of the fields are no steps

    Tzpk_MRUMenuIni* MRUMenuIni = nullptr;
    std::string dialogFolder_;  // the folder a dialog chose, not stored yet (bytes)
    TfrmVersion* frmVersion = nullptr;
    std::function<TfrmVersion*()> versionDialogMaker_;
    bool centred_ = false;
    TFileWatcher* fileWatcher_ = nullptr;                // the document's file on disk
    TRecoveryKeeper* recoveryKeeper_ = nullptr;          // the unsaved document's recovery file
    bool askingAboutDisk_ = false;                       // while the reload question is open
    TDescriptionWarning* descriptionWarning_ = nullptr;  // the description field's warning mark
    TfrmFindFunction* frmFindFunction = nullptr;         // made when first asked for
};
