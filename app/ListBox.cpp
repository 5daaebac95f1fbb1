#include "app/ListBox.h"

#include "app/FunctionListModel.h"

#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionFocusRect>
#include <QUrl>

#include <algorithm>

const char* const TListBox::DragMimeType = "application/x-quorvel-list-items";

namespace {

// The lists alive now: drag data is resolved only against these.
QSet<TListBox*>& LiveLists()
{
    // Built on first use, so the set exists before the first list registers itself, whatever the
    // order of static initialisation.
    static QSet<TListBox*> lists;
    return lists;
}

}  // namespace

TListBox::TListBox(QWidget* parent) : QListView(parent), rows_(new TFunctionListModel(this))
{
    LiveLists().insert(this);
    rows_->SetDragSource(this);
    setModel(rows_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    // A long item is cut at the edge, where its hint shows it whole; no horizontal scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

// Once removed here, drag data that still names this list resolves to null.
TListBox::~TListBox() { LiveLists().remove(this); }

void TListBox::Show(const quorvel::DequeFunctionID* functions,
                    std::function<QString(const quorvel::FunctionID_t& record)> text)
{
    rows_->Show(functions, std::move(text));
    MeasureRows();
}

void TListBox::Changed()
{
    const int scrolled = verticalScrollBar()->value();
    rows_->Changed();
    MeasureRows();
    verticalScrollBar()->setValue(scrolled);
}

void TListBox::MeasureRows()
{
    rows_->SetRowSize(std::nullopt);
    const int widest = WidestOfOneHeight();
    if (widest >= 0) {
        // The widest row's size stands for every row: its height is theirs, and its width
        // keeps a long row as wide as its text (cut at the edge, whole in its hint).
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        rows_->SetRowSize(itemDelegate()->sizeHint(option, rows_->index(widest)));
    }
    setUniformItemSizes(widest >= 0);
    scheduleDelayedItemsLayout();
}

int TListBox::WidestOfOneHeight() const
{
    const quorvel::DequeFunctionID* functions = rows_->functions();
    if (functions == nullptr || functions->empty()) {
        return -1;
    }
    // Printable ASCII is in every list font; the other characters are looked up once each, in
    // the font's own face (font metrics would also answer for the fallback fonts).
    const QRawFont face = QRawFont::fromFont(font());
    QSet<char32_t> checked;
    int widest = 0;
    std::size_t widestColumns = 0;
    for (std::size_t row = 0; row < functions->size(); ++row) {
        const std::string_view name = (*functions)[row].Name;
        std::size_t columns = 0;
        const bool plain = std::all_of(name.begin(), name.end(),
                                       [](char byte) { return byte >= 0x20 && byte < 0x7f; });
        if (plain) {
            columns = name.size();
        } else {
            const QString text = rows_->data(rows_->index(static_cast<int>(row))).toString();
            for (const char32_t character : text.toUcs4()) {
                columns += character >= 0x1100 ? 2 : 1;  // wide characters take two columns
                if (character < 0x80 && character >= 0x20) {
                    continue;
                }
                if (!checked.contains(character)) {
                    if (!face.supportsCharacter(character)) {
                        return -1;
                    }
                    checked.insert(character);
                }
            }
        }
        if (columns > widestColumns) {
            widestColumns = columns;
            widest = static_cast<int>(row);
        }
    }
    return widest;
}

int TListBox::count() const { return rows_->rowCount(); }

QString TListBox::RowText(int row) const { return rows_->index(row).data().toString(); }

QRect TListBox::RowRect(int row) const { return visualRect(rows_->index(row)); }

bool TListBox::IsRowSelected(int row) const
{
    return selectionModel()->isSelected(rows_->index(row));
}

void TListBox::SetRowSelected(int row, bool selected)
{
    selectionModel()->select(
        rows_->index(row), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int TListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TListBox::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

void TListBox::ScrollToRow(int row) { scrollTo(rows_->index(row)); }

quorvel::Selected TListBox::SelectedFlags() const
{
    quorvel::Selected flags(static_cast<std::size_t>(count()), false);
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            flags[static_cast<std::size_t>(row)] = true;
        }
    }
    return flags;
}

int TListBox::SelectedCount() const
{
    // The ranges of a selection may overlap: rows are counted once.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.size() == 1) {
        return selection.first().height();
    }
    const quorvel::Selected flags = SelectedFlags();
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

int TListBox::ItemAtPoint(QPoint point) const
{
    const QModelIndex found = indexAt(point);
    return found.isValid() ? found.row() : -1;
}

int TListBox::VirtualKey(int qtKey)
{
    // For example, Qt::Key_D is 0x44, which is 68 and also 'D', so it passes through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;  // Qt's codes of letters and digits are the virtual key codes
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    int key = VirtualKey(event->key());
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
        // A letter the handler acted on must not go on to start the list's type-ahead search.
        if (event->key() == Qt::Key_D) {
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

// An empty list draws no current row: its focus is shown as a frame inside the viewport.
void TListBox::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (count() == 0 && hasFocus()) {
        QPainter painter(viewport());
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = viewport()->rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Base);
        option.state |=
            QStyle::State_KeyboardFocusChange;  // also after a click: nothing else shows it
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    if (count() == 0) {
        viewport()->update();
    }
}

void TListBox::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    if (count() == 0) {
        viewport()->update();
    }
}

QMimeData* TListBox::CreateDragData() const { return rows_->mimeData({}); }

TListBox* TListBox::DragSource(const QMimeData* data)
{
    if (data == nullptr || !data->hasFormat(DragMimeType)) {
        return nullptr;
    }
    const QList<QByteArray> parts = data->data(DragMimeType).split(':');
    // An address means nothing in another process, so data from a second running editor is refused
    // here.
    if (parts.size() != 2 || parts[0].toLongLong() != QCoreApplication::applicationPid()) {
        return nullptr;
    }
    bool ok = false;
    const quintptr address = parts[1].toULongLong(&ok);
    // The number is only compared with the addresses of registered lists and never turned back
    // into a pointer, so a stale one just finds no match.
    for (TListBox* list : LiveLists()) {
        if (ok && reinterpret_cast<quintptr>(list) == address) {
            return list;
        }
    }
    return nullptr;
}

QStringList TListBox::LocalFiles(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            // One URL that is not local empties the whole result, so a mixed drop is refused
            // rather than taken in part.
            return {};
        }
        paths << FileNameFromUrl(url);
    }
    return paths;
}

void TListBox::startDrag(Qt::DropActions)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(CreateDragData());
    // Must be cleared before exec(), because the target's dropEvent() sets it while exec() is
    // still running.
    dropDelivered_ = false;
    // Code run during exec() may delete this list. The pointer then turns null, and it is tested
    // first below, before any member is read.
    QPointer<TListBox> self(this);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // A drag that no selection list took ends with no target.
    if (self && !dropDelivered_ && OnEndDrag) {
        OnEndDrag(this, nullptr, QPoint());
    }
}

bool TListBox::Accepts(const QMimeData* data) const
{
    // Data with the private format is decided here alone and never falls through to the file case.
    if (data != nullptr && data->hasFormat(DragMimeType)) {
        return acceptsListDrops_ && DragSource(data) != nullptr;
    }
    // An empty OnDropFiles counts as false, so a list without that handler refuses files, and
    // dropEvent() can call it without a further test.
    return !LocalFiles(data).isEmpty() && OnDropFiles;
}

void TListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(event->mimeData())) {
        QListView::dragMoveEvent(event);  // scrolls a long list near its edges
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListView::dragLeaveEvent(event);  // stops the scrolling
}

void TListBox::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!Accepts(data)) {
        event->ignore();
        return;
    }
    // The handler refills the lists itself: a copy action keeps the view from removing rows.
    stopAutoScroll();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (TListBox* source = DragSource(data)) {
        // Marked before the handler runs and even when there is none, so startDrag() does not
        // report the same drag again with a null target.
        source->dropDelivered_ = true;
        if (source->OnEndDrag) {
            source->OnEndDrag(source, this, event->position().toPoint());
        }
        return;
    }
    OnDropFiles(LocalFiles(data));
}
