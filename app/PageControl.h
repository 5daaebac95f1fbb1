#pragma once

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

// The page control of the function lists: a tab widget that can tell the size its pages will
// have before it is first shown (Qt lays out a tab widget's pages only once it is visible).
class TPageControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

    // The rectangle of a page inside the control, as the style lays it out.
    QRect PageArea() const {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    }
};
