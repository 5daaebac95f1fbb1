#pragma once

#include "catalogue/FunctionID.h"
#include "gsd/Document.h"
#include "platform/Platform.h"
#include "selection/DocumentView.h"
#include "text/CommandLine.h"
#include "text/Language.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

class QAction;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QUndoStack;
class QTranslator;
class TListBox;
class TUpDown;
class TfrmFindFunction;
class TReportPrinter;
class TDescriptionWarning;
class Tzpk_MRUMenuIni;
class TfrmVersion;

// The main window: owns the catalogue, the document, the current file name and the
// recent-files menu for its whole life. Every handler is thin: it reads the widgets, calls the
// core, writes the widgets and ends in UpdateByteCounts.
//
// The source is split by subsystem: frmMain_Src.cpp (design, start-up, language, pages),
// frmMain_Selection.cpp (document, byte counts, add/delete/clear, drag and drop, settings
// fields), frmMain_Files.cpp (new, open, save), frmMain_Edit.cpp (undo, redo, the modified
// state), frmMain_Help.cpp (help, web page, about, recent files, list item hints),
// frmMain_Find.cpp (the find box's side in the window), frmMain_Report.cpp (print, PDF).
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window from its design and starts it with `arguments` (the command line
    // without the program name). `platform` answers every box and dialog.
    TfrmMain(Platform& platform, const QStringList& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The interface language and code page of this run, settled at start-up.
    const quorvel::Language& language() const { return language_; }

    // Opens the GSD file at `path` as File > Open does; false when it was refused (a box said
    // why and the document stayed as it was).
    bool OpenGSDFile(const QString& path);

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
    // --- Start-up and shell (frmMain_Src.cpp) ---
    void FormCreate();
    void FormDestroy();
    // The files dropped on the window: exactly one is opened, more are ignored.
    void WMDropFiles(const QStringList& paths);
    // The language of the run and its code page by the core's rule (the CodePage setting of the
    // ini file decides when present); a setting that names no code page is told in a box. A
    // Japanese run loads Qt's own Japanese texts.
    void SettleRunLanguage(bool useEnglish);
    void SetEnglishTexts();
    void SetEnglishFonts();
    void SetListFont(TListBox* list);
    void LoadFunctionLists();
    void LoadFunctionListFile(const QString& path);
    bool BringToFront();
    TListBox* FindPageList(QWidget* page) const;
    // Core bytes of the run's code page <-> widget text.
    QString ToQt(const std::string& bytes) const;
    std::string FromQt(const QString& text) const;

    // --- Selection editor (frmMain_Selection.cpp) ---
    // The selections and the two settings as the window holds them; the description is the
    // caller's, saving and the history each taking it in their own form.
    quorvel::GsdDocument DocumentWithoutDescription() const;
    void UpdateByteCounts();
    void ResetDocument();
    void ShowFunctions(TListBox* list, const quorvel::DequeFunctionID& functions);
    QPushButton* ButtonToList(QObject* sender, TListBox*& list, quorvel::DequeFunctionID*& params);
    bool ListToParams(QObject* control, quorvel::DequeFunctionID*& params);
    void cmdAddClick(QObject* sender);
    void cmdDeleteFromClick(QObject* sender);
    void cmdClearClick(QObject* sender);
    void listInputParamsKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void listOutputParamsKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // The end of a drag from `sender`; `target` null for a refused or cancelled drop; x, y in
    // target's client (viewport) coordinates.
    void listParamsEndDrag(QObject* sender, QObject* target, int x, int y);
    void pageDevParamsChange();
    void listDevParamsClick();
    void ValidateNumberOfDemandData();
    void ValidateConnectedControllers();
    void txtNumberOfDemandDataChange();
    void txtNumberOfDemandDataExit();
    void txtConnectedControllersChange();
    void txtConnectedControllersExit();
    void txtDescriptionChange();

    // --- File commands and open (frmMain_Files.cpp) ---
    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileSaveClick();
    void mnuFileOverWriteClick();
    void mnuFileExitClick();
    bool SaveGSDFile(const QString& path);
    void SetCurrentFile(const QString& path);
    // Save and Save As as commands: true when the document was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    // The document as saving writes it (an empty description becomes the default).
    quorvel::GsdDocument DocumentForSave() const;
    // The save rule: false, after a box saying which limit the document passes, when the
    // editor could not open what it would write as the same document.
    bool MaySave();
    // `path` made absolute against the folder the program started in.
    QString AbsoluteFile(const QString& path) const;
    // Restores `document` into the window as an open does: selections, settings, lists, the
    // fields' texts, the description (the field's text `description`), then the counts.
    void RestoreDocument(const quorvel::GsdDocument& document, const QString& description);

    // --- Edit menu, the history and the modified state (frmMain_Edit.cpp) ---
    // What a step of the history was, for its name in the Edit menu.
    enum class StepKind { Add, Delete, Clear, Drop, Field };
    void mnuEditUndoClick();
    void mnuEditRedoClick();
    void CreateHistory();
    // The document as the history holds it (the description as the field's text in UTF-8).
    quorvel::GsdDocument HistoryState() const;
    // After a command of the user: one step from the state last recorded to the document as it
    // now stands, when it changed; nothing while the program itself sets the fields.
    // `typed`: a field change made by typing; typing that follows on in the same field merges
    // into the step before.
    void RecordStep(StepKind kind, bool typed = false);
    // An empty history at the document as it stands, which counts as unmodified (New, open).
    void StartHistory();
    // Puts a state of the history back (undo and redo).
    void RestoreHistoryState(const quorvel::GsdDocument& state);
    // The Edit menu's texts and enabled states from the history.
    void UpdateEditMenu();
    // Before a command discards a changed document: the question, and the save for Yes. True
    // when the command may go on.
    bool MaySaveChanges();
    // The caption `designed` with the modified mark's placeholder; the accessible name follows.
    void SetCaption(const QString& designed);
    // Where the open and save dialogs start: the folder of the current file, else the folder
    // the dialogs last chose a file in (kept in the ini file), else empty (the dialog's own).
    QString DialogFolder() const;
    // Keeps the folder of `path`, chosen in a dialog, for the dialogs of this and later runs:
    // the recent files' write after the open or save stores it too (one write of the ini file),
    // and StoreDialogFolder stores it on its own when that write did not happen.
    void RememberDialogFolder(const QString& path);
    void StoreDialogFolder();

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

    // The bare window title of the interface language ("TOVANE GSD File Editor ( for ZEL-K )" or
    // its Japanese twin); a caption with a file adds " - " and the file name.
    QString BareWindowTitle() const;

    // --- State ---
    Platform& platform_;
    quorvel::Language language_;
    QString programFolder_;  // with a trailing '/'
    QString commandLineFileName_;

    Tzpk_MRUMenuIni* MRUMenuIni = nullptr;
    QString CurrentFileName;
    quorvel::Catalogue_t Catalogue;
    int CurrentPageCount = 0;
    const quorvel::DequeFunctionID* CurrentPage = nullptr;
    TListBox* CurrentPageList = nullptr;
    int NumberOfDemandData = 0;
    int ConnectedControllers = 0;
    int MaxNumberOfDemandData = 0;
    int MaxConnectedControllers = 0;
    bool CanIncreaseDemandData = false;
    bool CanIncreaseControllers = false;
    quorvel::DequeFunctionID InputParams;
    quorvel::DequeFunctionID OutputParams;

    // --- Controls, named as the design names them (object names too) ---
    QFrame* panToolBar = nullptr;
    QToolButton* toolbtnNew = nullptr;
    QToolButton* toolbtnOpen = nullptr;
    QToolButton* toolbtnSave = nullptr;
    QToolButton* toolbtnWebPage = nullptr;
    QGroupBox* grpDevParams = nullptr;
    QTabWidget* pageDevParams = nullptr;
    QLabel* lblNumberOfDemandData = nullptr;
    QLineEdit* txtNumberOfDemandData = nullptr;
    TUpDown* updownNumberOfDemandData = nullptr;
    QLabel* lblConnectedControllers = nullptr;
    QLineEdit* txtConnectedControllers = nullptr;
    TUpDown* updownConnectedControllers = nullptr;
    QGroupBox* grpInputParams = nullptr;
    TListBox* listInputParams = nullptr;
    QPushButton* cmdAddToInput = nullptr;
    QPushButton* cmdDeleteFromInput = nullptr;
    QPushButton* cmdClearInput = nullptr;
    QLabel* lblRead = nullptr;
    QLabel* lblInputBytes = nullptr;
    QGroupBox* grpOutputParams = nullptr;
    TListBox* listOutputParams = nullptr;
    QPushButton* cmdAddToOutput = nullptr;
    QPushButton* cmdDeleteFromOutput = nullptr;
    QPushButton* cmdClearOutput = nullptr;
    QLabel* lblWrite = nullptr;
    QLabel* lblOutputBytes = nullptr;
    QFrame* panDescription = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* txtDescription = nullptr;
    QStringList dialogFilters_;  // oDialog and sDialog share the filter

    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MainMenu_Eng = nullptr;
    // Japanese menu bar
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileOverWrite = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExportPdf = nullptr;
    QMenu* mnuFileMRU = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QAction* mnuEditFind = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuHelpWebPage = nullptr;
    QAction* mnuHelpVersion = nullptr;
    // English menu bar
    QMenu* mnuFile_Eng = nullptr;
    QAction* mnuFileNew_Eng = nullptr;
    QAction* mnuFileOpen_Eng = nullptr;
    QAction* mnuFileSaveAs_Eng = nullptr;
    QAction* mnuFileSave_Eng = nullptr;
    QAction* mnuFilePrint_Eng = nullptr;
    QAction* mnuFileExportPdf_Eng = nullptr;
    QMenu* mnuFileMRU_Eng = nullptr;
    QAction* mnuFileExit_Eng = nullptr;
    QMenu* mnuEdit_Eng = nullptr;
    QAction* mnuEditUndo_Eng = nullptr;
    QAction* mnuEditRedo_Eng = nullptr;
    QAction* mnuEditFind_Eng = nullptr;
    QMenu* mnuHelp_Eng = nullptr;
    QAction* mnuHelpHelp_Eng = nullptr;
    QAction* mnuHelpWebPage_Eng = nullptr;
    QAction* mnuHelpAbout_Eng = nullptr;

    TfrmVersion* frmVersion = nullptr;
    TfrmFindFunction* frmFindFunction = nullptr;         // made when first asked for
    TDescriptionWarning* descriptionWarning_ = nullptr;  // the description field's warning mark
    std::function<TfrmVersion*()> versionDialogMaker_;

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

    // The command line as FormCreate reads it.
    quorvel::CommandLine ReadCommandLine() const;
    void BuildDesign();
    // The two menu bars, each from its table; every entry is bound to its handler.
    void BuildMenus();
    struct MenuLine;
    QMenuBar* BuildMenuBar(const char* name, std::span<const MenuLine> lines);
    void BuildToolBar(QWidget* client);
    void BuildDevParams(QWidget* client);
    void BuildSelectionGroup(QWidget* client, bool input);
    void BuildDescription(QWidget* client);
    void ConnectHandlers();
    void SetDesignTabOrder();
    // Accessible names from the captions now shown.
    void UpdateAccessibleNames();
    // The aligned panels follow the client area's size.
    void AlignPanels();
    // The English fonts of SetEnglishFonts, without fitting the labels.
    void ApplyEnglishFonts();
    void ConfigureSelectionList(TListBox* list);
    void ConfigurePageList(TListBox* list);
    // The labels are as wide as their text.
    void FitLabels();
    // Sizes the pages from `first` on to the page area of the page control.
    void FitPages(int first);
    // The list of a function list page, on `sheet`, showing the names of Catalogue[entry].
    void BuildPageList(QWidget* sheet, std::size_t entry);
    // Each byte count's accessible name: its caption and the number it shows.
    void NameByteCounts();
    // The tool tip of each Add button: why it is off, empty while it is on.
    void ExplainAddButtons(int selectedOnPage);
    // Holds a typed or pasted change of `edit` to `maxBytes` bytes of the run's code page by the
    // core's typing limit. True when it replaced the text (the change handlers then ran for the
    // replacement). A text set by the program is never cut.
    bool EnforceTypingLimit(QLineEdit* edit, FieldChange& field, int maxBytes);
    // Follows the cursor and selection of `edit` into `field`.
    void TrackEditState(QLineEdit* edit, FieldChange& field);
    void RememberFile(const QString& path);
    void RunFieldChange(FieldChange& field, void (TfrmMain::*validate)());
    // One validation of a settings field against the byte rule's current limits; `maximum` and
    // `canIncrease` are the members that the refresh inside it brings up to date.
    void ValidateSettingField(QLineEdit* field, int& stored, int lower, const int& maximum,
                              const bool& canIncrease);
    // Whether an event filter should route a drag of local files to the window.
    bool RouteFileDrag(QEvent* event);
    // Hands dropped files to WMDropFiles once the drop has been answered, as a posted message:
    // a box that the open shows must not hold the drag source waiting for the drop's end.
    void PostDroppedFiles(const QStringList& paths);
    // Stops every signal and event hook into this window before its members go away.
    void DetachHandlers();

    QWidget* clientArea_ = nullptr;
    QStringList arguments_;
    FieldChange demandDataField_;
    FieldChange controllersField_;
    FieldChange descriptionField_;
    bool centred_ = false;
    quorvel::ByteState lastBytes_;
    // The language the design is built in: English builds it without the Japanese captions and
    // fonts, which SetEnglishTexts would replace before anything is shown.
    bool designInEnglish_ = false;
    // True while LoadFunctionLists adds its pages, which it sizes together at the end.
    bool loadingPages_ = false;
    QString startFolder_;       // the working folder when the program started
    std::string dialogFolder_;  // the folder a dialog chose, not stored yet (bytes)
    QUndoStack* history_ = nullptr;
    quorvel::GsdDocument recorded_;  // the state the history's current step ends in
    int settingByProgram_ = 0;       // while above 0, changes of the fields are no steps
    int lastTypingId_ = -1;          // the merge id of the last step when it was typing, else -1
    std::unique_ptr<QTranslator> qtTranslation_;  // Qt's own texts in Japanese, in a Japanese run
};
