#include "ui/HintWindowEx.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

namespace {

// Measuring and drawing share these flags; without Qt::TextShowMnemonic "&" stays literal.
constexpr int HintTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The frame and the inner margin: the text starts this far from the window's corner.
constexpr int HintTextOffset = 3;

QRect DesktopOf(const QWidget* widget)
{
    const QScreen* screen = widget->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->geometry() : QRect();
}

}  // namespace

QRect CalcHintRect(int maxWidth, const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect measured = metrics.boundingRect(QRect(0, 0, maxWidth, 0), HintTextFlags, text);
    return QRect(0, 0, measured.width() + 6, measured.height() + 2);
}

QSize HintWindowSize(const QRect& hintRect)
{
    return QSize(hintRect.width(), hintRect.height() + 4);
}

QPoint ListItemHintPos(const QRect& itemRect) { return itemRect.topLeft() + QPoint(-1, -3); }

QPoint KeepInsideDesktop(QPoint pos, QSize size, const QRect& desktop)
{
    if (pos.x() + size.width() > desktop.x() + desktop.width()) {
        pos.setX(desktop.x() + desktop.width() - size.width());
    }
    if (pos.y() + size.height() > desktop.y() + desktop.height()) {
        pos.setY(desktop.y() + desktop.height() - size.height());
    }
    pos.setX(std::max(pos.x(), desktop.x()));
    pos.setY(std::max(pos.y(), desktop.y()));
    return pos;
}

void ShowListItemHint(QString& hintStr, bool& canShow, THintInfo& hintInfo,
                      const QPoint& cursorGlobal)
{
    auto* list = qobject_cast<QListView*>(hintInfo.HintControl);
    if (list == nullptr) {
        return;
    }
    QWidget* viewport = list->viewport();
    const QModelIndex item = list->indexAt(viewport->mapFromGlobal(cursorGlobal));
    if (!item.isValid()) {
        canShow = false;
        return;
    }
    const QRect itemRect = list->visualRect(item);
    hintInfo.UseHintWindowEx = true;
    hintStr = item.data().toString();
    hintInfo.CursorRect = itemRect;
    hintInfo.HintPos = viewport->mapToGlobal(ListItemHintPos(itemRect));
    hintInfo.HintData = list->font();
}

THintWindowEx::THintWindowEx(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("HintWindowEx"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The background of lists instead of the tool-tip colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    setPalette(colours);
    setAutoFillBackground(true);
    drawingFont_ = QToolTip::font();
}

QRect THintWindowEx::CalcHintRect(int maxWidth, const QString& text,
                                  const std::optional<QFont>& hintData)
{
    drawingFont_ = hintData ? *hintData : QToolTip::font();
    return ::CalcHintRect(maxWidth, text, drawingFont_);
}

void THintWindowEx::ActivateHint(const QRect& screenRect, const QString& text)
{
    text_ = text;
    setGeometry(screenRect);
    const bool appearing = !isVisible();
    show();
    if (appearing) {
        // Input passes through the hint to the item under it. On X11, Qt makes a new native
        // window for the first show and does not carry the input transparency over to it, so
        // the hint took the pointer resting on the item and the click meant for the item: set
        // the transparency again on the window now shown.
        if (QWindow* handle = windowHandle()) {
            handle->setFlag(Qt::WindowTransparentForInput, false);
            handle->setFlag(Qt::WindowTransparentForInput, true);
        }
    }
    raise();
    update();
}

void THintWindowEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The 1-pixel raised border on the window's outermost pixels: rect()'s right and bottom
    // already name the last column and row.
    const QRect frame = rect();
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());

    painter.setFont(drawingFont_);
    painter.setPen(palette().color(QPalette::ToolTipText));
    const QRect textRect =
        rect().adjusted(HintTextOffset, HintTextOffset, -HintTextOffset, -HintTextOffset);
    painter.drawText(textRect, HintTextFlags, text_);
}

TListItemHintFilter::TListItemHintFilter(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("ListItemHints"));
    qApp->installEventFilter(this);
}

TListItemHintFilter::~TListItemHintFilter()
{
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void TListItemHintFilter::HideHint()
{
    if (hintWindow_ != nullptr) {
        hintWindow_->hide();
    }
    hintViewport_ = nullptr;
}

QListView* TListItemHintFilter::ListOfViewport(QObject* watched) const
{
    if (!watched->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(watched);
    auto* list = qobject_cast<QListView*>(widget->parentWidget());
    if (list == nullptr || list->viewport() != widget || list->window() != window_) {
        return nullptr;
    }
    return list;
}

bool TListItemHintFilter::HandleToolTip(QListView* list, QEvent* event)
{
    auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    bool canShow = true;
    THintInfo info;
    info.HintControl = list;
    info.HintMaxWidth = DesktopOf(list).width();
    ShowListItemHint(text, canShow, info, help->globalPos());
    // As with every hint, an empty text shows nothing.
    if (!canShow || !info.UseHintWindowEx || text.isEmpty()) {
        HideHint();
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    if (hintWindow_ == nullptr) {
        hintWindow_ = new THintWindowEx(window_);
    }
    const QSize size =
        HintWindowSize(hintWindow_->CalcHintRect(info.HintMaxWidth, text, info.HintData));
    const QPoint pos = KeepInsideDesktop(info.HintPos, size, DesktopOf(list));
    QToolTip::hideText();
    hintWindow_->ActivateHint(QRect(pos, size), text);
    hintViewport_ = list->viewport();
    hintCursorRect_ = info.CursorRect;
    // Moves without a button pressed must reach the viewport so the hint can follow the item.
    hintViewport_->setMouseTracking(true);
    return true;
}

bool TListItemHintFilter::OnHintItem(const QPoint& global) const
{
    return hintViewport_ != nullptr &&
           hintCursorRect_.contains(hintViewport_->mapFromGlobal(global));
}

bool TListItemHintFilter::IsHintWindow(QObject* watched) const
{
    return hintWindow_ != nullptr &&
           (watched == hintWindow_ ||
            (hintWindow_->windowHandle() != nullptr && watched == hintWindow_->windowHandle()));
}

bool TListItemHintFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (QListView* list = ListOfViewport(watched)) {
            return HandleToolTip(list, event);
        }
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_) {
            HideHint();  // another control of the window: Qt's standard tip takes over
        }
        break;
    case QEvent::MouseMove:
        // Judged by the screen position, wherever the move is delivered: the list, or the hint
        // window when the desktop gives the pointer to it.
        if (hintViewport_ != nullptr &&
            !OnHintItem(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
            HideHint();
        }
        break;
    case QEvent::Leave:
        // The hint window appearing over the item may take the pointer from the list for a
        // moment (on X11 it is mapped before its input transparency is set again): the hint goes
        // only when the pointer has left the item.
        if (hintViewport_ != nullptr && (watched == hintViewport_ || IsHintWindow(watched)) &&
            !OnHintItem(QCursor::pos())) {
            HideHint();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (hintViewport_ != nullptr) {
            HideHint();
        }
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (hintViewport_ != nullptr && watched == window_) {
            HideHint();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
