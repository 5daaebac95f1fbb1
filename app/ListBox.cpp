/*
 * Extends Qt's list widget with callbacks for keys and drags, and with its own drag format.
 * startDrag() packs the list's identity into the drag data; on the target, Accepts() and
 * dropEvent() turn it back into a list through DragSource(). The source's OnEndDrag is then called
 * from the target's dropEvent(), or from startDrag() with a null target if no list took the drop.
 * dropDelivered_ on the source keeps these two paths apart. No items are moved here; that is left
 * to the callbacks.
 */
#include "app/ListBox.h"

#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QUrl>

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

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    LiveLists().insert(this);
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

quorvel::Selected TListBox::SelectedFlags() const
{
    quorvel::Selected flags(static_cast<std::size_t>(count()), false);
    for (int row = 0; row < count(); ++row) {
        flags[static_cast<std::size_t>(row)] = item(row)->isSelected();
    }
    return flags;
}

int TListBox::SelectedCount() const
{
    int selected = 0;
    for (int row = 0; row < count(); ++row) {
        selected += item(row)->isSelected() ? 1 : 0;
    }
    return selected;
}

int TListBox::ItemAtPoint(QPoint point) const
{
    const QListWidgetItem* found = itemAt(point);
    return found != nullptr ? row(found) : -1;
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
    QListWidget::keyPressEvent(event);
}

QMimeData* TListBox::CreateDragData() const
{
    auto* data = new QMimeData;
    // The form is "process:address" in decimal: process 4242 with a list at address 4096 gives
    // "4242:4096".
    const QByteArray identity = QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                                QByteArray::number(reinterpret_cast<quintptr>(this));
    data->setData(DragMimeType, identity);
    return data;
}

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
        QListWidget::dragMoveEvent(event);  // scrolls a long list near its edges
        // Set after the base call, which may itself have ignored the event or changed its action.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    QListWidget::dragLeaveEvent(event);  // stops the scrolling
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
