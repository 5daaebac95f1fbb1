#pragma once

#include "selection/ListOps.h"

#include "catalogue/FunctionID.h"

#include <QListView>
#include <QPoint>
#include <QStringList>

#include <functional>

class QMimeData;
class TFunctionListModel;

// A list box of the main window: a view of a function deque that someone else owns (its rows
// are the deque's records, see TFunctionListModel), extended (multiple) selection, automatic drag
// of its selected rows, the key-down event before the list's own key handling, and an end-of-drag
// event on the list the drag came from. Its face is one of rows: a row's text, rectangle and
// selection.
//
// A drag carries a private MIME type that names the source list (process and list identity);
// the target resolves it only among the lists that exist, so a drop never reaches a list that
// is gone. A list that accepts list drops (setAcceptsListDrops) calls the source's OnEndDrag
// with itself as target and the drop point in its viewport coordinates; every other list refuses
// them. Local file URLs dropped on any list go to OnDropFiles.
class TListBox : public QListView {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);
    ~TListBox() override;

    // The virtual key codes of OnKeyDown that the window acts on.
    static constexpr int VK_DELETE = 46;
    static constexpr int VK_D = 'D';

    // The MIME type of a drag of list items.
    static const char* const DragMimeType;

    // Key down: `key` is a virtual key code (letters and digits as their capital ASCII code,
    // VK_DELETE for Delete, 0 for keys without one), called before the list handles the key.
    std::function<void(TListBox* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // The end of a drag from this list: `target` the list dropped on, null when the drag ended
    // elsewhere; `point` in the target's viewport coordinates.
    std::function<void(TListBox* sender, TListBox* target, QPoint point)> OnEndDrag;
    // Local files dropped on the list.
    std::function<void(const QStringList& paths)> OnDropFiles;

    void setAcceptsListDrops(bool accept) { acceptsListDrops_ = accept; }
    bool acceptsListDrops() const { return acceptsListDrops_; }

    // Shows the records of `functions` (null: none), each row as `text` makes it; the deque must
    // outlive the list or be replaced first. The rows share one measured height when every
    // character of them is drawn by the list's own font; otherwise each row is measured, as a
    // character from a fallback font may make its row taller.
    void Show(const quorvel::DequeFunctionID* functions,
              std::function<QString(const quorvel::FunctionID_t& record)> text);
    // The deque shown was changed: the rows are read again; the scroll position stays.
    void Changed();

    // The number of rows.
    int count() const;
    // The text of a row.
    QString RowText(int row) const;
    // The rectangle of a row in viewport coordinates.
    QRect RowRect(int row) const;
    bool IsRowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    // The current row (the keyboard's), -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);
    // Scrolls so that `row` is in view.
    void ScrollToRow(int row);

    // The selection flags of the rows, index = row.
    quorvel::Selected SelectedFlags() const;
    // The number of selected rows.
    int SelectedCount() const;
    // The row of the item under `point` (viewport coordinates), -1 for none.
    int ItemAtPoint(QPoint point) const;

    // The drag data naming this list (the model's MIME data).
    QMimeData* CreateDragData() const;
    // The list named by drag data of this process, or null.
    static TListBox* DragSource(const QMimeData* data);
    // The local files named by drag data; empty unless every URL is a local file.
    static QStringList LocalFiles(const QMimeData* data);

    // The virtual key code of a Qt key (see OnKeyDown).
    static int VirtualKey(int qtKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether this list takes the drop described by `data`.
    bool Accepts(const QMimeData* data) const;

    // When every row is drawn in the list's own font (all rows have one height): the row whose
    // text is widest in a fixed pitch, else -1.
    int WidestOfOneHeight() const;
    // Gives the rows one measured size when they have one height (see Show).
    void MeasureRows();

    TFunctionListModel* rows_ = nullptr;
    bool acceptsListDrops_ = false;
    bool dropDelivered_ = false;
};
