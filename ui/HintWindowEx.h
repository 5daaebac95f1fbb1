#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QListView;

// --- The measurement and placement rules, pure so that they can be checked in numbers ---

// The rectangle a hint window needs for `text`, top-left at 0,0: the text measured in `font`
// within `maxWidth` (left-aligned, broken at word boundaries, "&" literal), widened by 6 and
// deepened by 2. The window shown is 4 pixels higher still (HintWindowSize).
QRect CalcHintRect(int maxWidth, const QString& text, const QFont& font);

// The size of the shown window for a rectangle from CalcHintRect: 4 pixels added to the height,
// so the window is 6 wider and 6 higher than its text.
QSize HintWindowSize(const QRect& hintRect);

// Where a list item's hint goes, in the list's client (viewport) coordinates: 1 pixel left of and
// 3 pixels above the item rectangle's corner, so that the text, drawn 3 right of and 3 below the
// window's corner, starts 2 right of the item's left edge and level with its top.
QPoint ListItemHintPos(const QRect& itemRect);

// `pos` moved back inside `desktop` where a window of `size` there would stick out (right and
// bottom first, then left and top, so that a window larger than the desktop keeps its corner
// on it).
QPoint KeepInsideDesktop(QPoint pos, QSize size, const QRect& desktop);

// --- The hint event ---

// The decisions of one hint request, named after the toolkit's hint information record.
struct THintInfo {
    QWidget* HintControl = nullptr;  // the control under the pointer (a list: the list itself)
    bool UseHintWindowEx = false;    // the hint window class: THintWindowEx, else Qt's standard
    QPoint HintPos;                  // screen position of the hint window's top-left corner
    int HintMaxWidth = 0;            // wrap width, the screen's width
    QRect CursorRect;                // the hint stays while the pointer is here (viewport)
    std::optional<QFont> HintData;   // the font THintWindowEx measures and draws with
};

// The main window's hint handler. For a list box under `cursorGlobal` (screen coordinates): no
// item there (the empty area, an empty list) → `canShow` false; an item → THintWindowEx, the
// item's text, its rectangle as CursorRect, the position from ListItemHintPos in screen
// coordinates and the list's font. Any other control is left untouched.
void ShowListItemHint(QString& hintStr, bool& canShow, THintInfo& hintInfo,
                      const QPoint& cursorGlobal);

// The hint window of list items: a tool-tip popup that takes no focus and no input, with the
// window colour of lists (QPalette::Base) as background, a 1-pixel raised border, and its text
// drawn in the font handed over with the hint, 2 pixels inside the border, word-wrapped, with
// "&" shown literally, in the tool-tip text colour.
class THintWindowEx : public QWidget {
    Q_OBJECT

public:
    explicit THintWindowEx(QWidget* owner = nullptr);

    // Chooses the drawing font (the hint data, or Qt's tool-tip font when none is given) and
    // returns CalcHintRect for it.
    QRect CalcHintRect(int maxWidth, const QString& text, const std::optional<QFont>& hintData);

    // Shows `text` in the window at `screenRect` (from HintWindowSize, placed) on top of the
    // others, without taking the focus.
    void ActivateHint(const QRect& screenRect, const QString& text);

    const QString& Text() const { return text_; }
    const QFont& DrawingFont() const { return drawingFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont drawingFont_;
};

// Routes the tool-tip requests of every list box in `window` (the lists made later included)
// through ShowListItemHint and shows a THintWindowEx, taking it down when the pointer leaves the
// item. Tool tips of every other control are left to Qt. Installed on the application, it
// removes itself when destroyed; it is a child of `window`.
class TListItemHintFilter : public QObject {
    Q_OBJECT

public:
    explicit TListItemHintFilter(QWidget* window);
    ~TListItemHintFilter() override;

    // The hint window, created at the first list item hint (null before).
    THintWindowEx* HintWindow() const { return hintWindow_; }
    // Takes the hint down.
    void HideHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListView* ListOfViewport(QObject* watched) const;
    bool HandleToolTip(QListView* list, QEvent* event);
    // Whether the screen point `global` lies on the item whose hint is shown.
    bool OnHintItem(const QPoint& global) const;
    // Whether `watched` is the hint window or its window-system window.
    bool IsHintWindow(QObject* watched) const;

    QWidget* window_;
    QPointer<THintWindowEx> hintWindow_;
    QPointer<QWidget> hintViewport_;
    QRect hintCursorRect_;
};
