#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolButton;
class QWidget;
class TSelectionGroup;
class TUpDown;

// The main window's design, in the manner of a form made by Qt's designer: every control with
// its name, place, settings, captions (Japanese as designed, English as SetEnglishTexts sets
// them), fonts, label fitting, focus order and accessible names, and the menu bar of its
// language (the other language's bar is never built). It holds no state of the document and
// calls no handler: the window connects the controls (a menu entry names its command) and
// holds one of it. The controls belong to the window.
class TfrmMainUi {
public:
    // What a menu entry or tool button asks of the window.
    enum class Command {
        New,
        Open,
        SaveAs,
        Save,
        Print,
        ExportPdf,
        Exit,
        Undo,
        Redo,
        FindFunction,
        Help,
        WebPage,
        About
    };

    // Builds every control on `window`: the English design (`english`) without the Japanese
    // captions and fonts that SetEnglishTexts would replace before anything is shown. Of the
    // two menu bars it builds the one of that language (hidden until installed).
    void setupUi(QMainWindow* window, bool english);
    // Installs the menu bar of the language, building it first when it is not built (its
    // entries are then appended to MenuCommands); a bar once installed stays.
    void InstallMenuBar(QMainWindow* window, bool english);
    // The English captions, dialog filters and fonts, then the labels fitted.
    void SetEnglishTexts();
    // Accessible names from the captions now shown; the window's own from `caption` and the
    // client area's from `bareTitle`.
    void UpdateAccessibleNames(const QString& caption, const QString& bareTitle, bool english);
    // The Edit menu's entries with the step each would undo or redo (empty: none).
    void ShowHistorySteps(const QString& undoStep, bool canUndo, const QString& redoStep,
                          bool canRedo);

    // Every menu entry and tool button with its command.
    std::vector<std::pair<QAction*, Command>> MenuCommands;
    std::vector<std::pair<QToolButton*, Command>> ToolCommands;

    QWidget* ClientArea = nullptr;  // its panels follow its size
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
    TSelectionGroup* Input = nullptr;   // grpInputParams and its controls
    TSelectionGroup* Output = nullptr;  // grpOutputParams and its controls
    QFrame* panDescription = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* txtDescription = nullptr;
    // The description's mark of characters that other tools misread; hidden while there are
    // none. Its text is its name for screen readers.
    QAction* DescriptionWarningMark = nullptr;
    QStringList DialogFilters;  // the open and the save dialog share them

    // The bar of a language not in use, and its menus and entries, stay null.
    QMenuBar* MainMenu1 = nullptr;  // Japanese
    QMenuBar* MainMenu_Eng = nullptr;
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
    // The entries of the bar that is built, whichever its language: code that needs one of them
    // asks here rather than picking a bar by the language, which may not be the bar built.
    QAction* EditUndo() const { return mnuEditUndo_Eng != nullptr ? mnuEditUndo_Eng : mnuEditUndo; }
    QAction* EditRedo() const { return mnuEditRedo_Eng != nullptr ? mnuEditRedo_Eng : mnuEditRedo; }
    QMenu* FileMRU() const { return mnuFileMRU_Eng != nullptr ? mnuFileMRU_Eng : mnuFileMRU; }

private:
    struct MenuLine;
    void BuildToolBar();
    void BuildDevParams();
    void BuildDescription();
    // The bar of the language, unless it is built already.
    void BuildMenuBar(QMainWindow* window, bool english);
    QMenuBar* BuildMenuBar(QMainWindow* window, const char* name, std::span<const MenuLine> lines);
    void SetTabOrder();
    // The English fonts, without fitting the labels.
    void ApplyEnglishFonts();
    void FitLabels();

    bool english_ = false;
};
