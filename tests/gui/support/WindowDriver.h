#pragma once

#include "Printers.h"
#include "RecordingPlatform.h"

#include "app/ListBox.h"
#include "gsd/Document.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "selection/DocumentView.h"
#include "text/Language.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

class QMimeData;
class TempProgramFolder;
class TfrmMain;

// Drives one main window as a user does: it finds the controls by their object names, clicks,
// types, presses keys, moves the focus, selects list rows and delivers drags and drops as the
// desktop does. Boxes and dialogs go to the program folder's recording platform. Every lookup of
// a control that does not exist fails the test (it throws, which ends the test).
class WindowDriver {
public:
    // A main window on `folder`, started with `arguments` (the command line without the
    // program name).
    explicit WindowDriver(TempProgramFolder& folder, const QStringList& arguments = {});
    // A main window whose boxes and dialogs go to `platform` (its program folder too).
    explicit WindowDriver(RecordingPlatform& platform, const QStringList& arguments = {});
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // --- The window, its platform and its document ---
    // The window, through its public face.
    TfrmMain& window() const { return *window_; }
    // The boxes, dialogs and documents the window met, and the answers it will get.
    RecordingPlatform& platform() const { return platform_; }
    // The window's document as a core value.
    quorvel::DocumentView document() const;
    // Shows the window and lets it lay itself out (item places exist from then on).
    void show() const;
    // The file of the document (as the file system names it), empty for a new document.
    QString fileName() const;
    // The window's caption as the title bar shows it: the modified mark's placeholder "[*]"
    // becomes "*" for a changed document and nothing otherwise.
    QString caption() const;
    // Whether the document has changed since it was opened, saved or made new.
    bool modified() const;

    // --- Controls by object name ---
    // The child of the window named `name` of type T.
    template <class T = QWidget>
    T* find(const QString& name) const
    {
        T* found = FindChild<T>(name);
        if (found == nullptr) {
            Missing(name);
        }
        return found;
    }
    // The recent-files menu of the window.
    Tzpk_MRUMenuIni* recentFiles() const { return find<Tzpk_MRUMenuIni>("MRUMenuIni"); }
    TListBox* list(const QString& name) const { return find<TListBox>(name); }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    QLabel* label(const QString& name) const { return find<QLabel>(name); }
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const { return find<QMenu>(name); }
    // The list of function list page `index` (tab order), built as when the page is first
    // shown, and the list of the page shown now.
    TListBox* page(int index) const;
    TListBox* currentPage() const;

    // --- Reading ---
    // The text a label, field or button named `name` shows.
    QString text(const QString& name) const;
    // The item texts of the list `name`, in order.
    QStringList items(const QString& name) const;
    // The texts of the entries of the menu `name` (separators as empty texts).
    QStringList menuItems(const QString& name) const;
    // Whether the control or action `name` is enabled.
    bool enabled(const QString& name) const;
    // The name a screen reader says for the control `name`.
    QString accessibleName(const QString& name) const;
    // The tool tip shown when the pointer rests on the middle of the control `name` (enabled or
    // not); empty when none is shown.
    QString hoverToolTip(const QString& name) const;

    // --- Acting ---
    // A left click on the button, tool button or other control `name`, or a trigger of the
    // action `name` (as a click on its menu entry).
    void click(const QString& name) const;
    // Selects exactly the rows `rows` of `list`, as a click and Ctrl+clicks would.
    static void select(TListBox* list, std::initializer_list<int> rows);
    void select(const QString& list, std::initializer_list<int> rows) const;
    // Gives `name` the focus and types `text` into it, one key press per character, as a
    // keyboard or an input method delivers it.
    void type(const QString& name, const QString& text) const;
    // Selects the whole text of the field `name` and pastes `text` over it.
    void paste(const QString& name, const QString& text) const;
    // A key press and release of `key` on the control `name`.
    void key(const QString& name, Qt::Key key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // The focus leaves the field `name` (its exit), for `reason`.
    void leave(const QString& name, Qt::FocusReason reason = Qt::TabFocusReason) const;

    // --- Drag and drop ---
    // Where a drop lands: on the item at `row`, or below the last item for row -1.
    static QPoint ItemCentre(const TListBox* list, int row);
    static QPoint BelowItems(const TListBox* list);
    // A drag of the selected items of `source` dropped on `target` at the item `row` (-1: below
    // the items): the enter, the move and the drop, then what the drop posted. Returns whether
    // the drop was taken.
    static bool drag(TListBox* source, TListBox* target, int row);
    bool drag(const QString& source, const QString& target, int row) const;
    // Delivers `data` as the desktop does: an enter and, if that was taken, a move and the drop,
    // all to `target` at `at`, then what the drop posted. Returns whether the drop was taken;
    // `dropAction` receives the action the drop ended with.
    static bool dragAndDrop(QWidget* target, const QMimeData& data, QPoint at,
                            Qt::DropAction* dropAction = nullptr);
    // Local files dropped on `target` (the window when null) at `at`; true when taken.
    bool dropFiles(const QStringList& paths, QWidget* target = nullptr, QPoint at = {5, 5}) const;
    // Drag data naming local files (by their bytes).
    static std::unique_ptr<QMimeData> FileData(const QStringList& paths);

    // Scripts No as the answer to the question that a changed document brings before New, Open
    // or closing; nothing when the document is unchanged (no question comes then).
    void discardChanges() const;

    // --- Files through the dialogs ---
    // File > Open (the tool button) with the dialog answering `path`; true when the document
    // came from it and no box told of a failure. Questions are answered from the platform's
    // script.
    bool open(const QString& path) const;
    // File > Save As (the tool button) with the dialog answering `path`; true when the document
    // went to it and no box told of a failure.
    bool saveAs(const QString& path) const;
    // Opens `document` as the GSD file `name` written into the program folder, through the
    // window's own open (no question about a changed document); true when it was taken.
    // Documents past the byte limits are refused as such a file is.
    bool load(const quorvel::GsdDocument& document, const QString& name = "loaded.gsd") const;

private:
    template <class T>
    T* FindChild(const QString& name) const;
    [[noreturn]] static void Missing(const QString& name);

    RecordingPlatform& platform_;
    std::unique_ptr<TfrmMain> window_;
};

// A message of the core (bytes of the run's code page) in the language of `w`'s run, as the
// window shows it: what a box of the window must say.
QString CoreMessage(const WindowDriver& w, std::string (*message)(const quorvel::Language&));

// The box of a file that could not be opened or saved: the core's first line, an empty line,
// the system's reason (as the user reads it, given by the test) and the whole file name.
QString FileFailureBox(const WindowDriver& w, std::string (*message)(const quorvel::Language&),
                       const QString& reason, const QString& path);

#include "app/frmMain_Src.h"

template <class T>
T* WindowDriver::FindChild(const QString& name) const
{
    if (window_->objectName() == name) {
        return qobject_cast<T*>(window_.get());
    }
    return window_->findChild<T*>(name);
}
