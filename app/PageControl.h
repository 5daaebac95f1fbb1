#pragma once

#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

// The tab bar of the page control. While a batch of pages goes in, the tab just appended is
// measured as empty: Qt lays out the bar on every insertion (it looks for the tab under the
// pointer) before the page control can leave the new tab out, and the caption measured there
// is thrown away, as the tab is left out right after and measured again when the batch ends.
class TPageBar : public QTabBar {
public:
    explicit TPageBar(QWidget* parent) : QTabBar(parent) {}

    // From BeginPages to EndPages of the page control.
    void SetBatch(bool batch) { batch_ = batch; }

protected:
    QSize tabSizeHint(int index) const override
    {
        if (batch_ && index > 0 && index == count() - 1) {
            return QSize(0, 0);
        }
        return QTabBar::tabSizeHint(index);
    }

private:
    bool batch_ = false;
};

// The page control of the function lists: a tab widget that can tell the size its pages will
// have before it is first shown (Qt lays out a tab widget's pages only once it is visible), and
// that takes many pages in one batch without laying out all its tabs for each.
class TPageControl : public QTabWidget {
public:
    // The bar is set up as Qt sets up its own, before any tab.
    explicit TPageControl(QWidget* parent = nullptr) : QTabWidget(parent)
    {
        auto* bar = new TPageBar(this);
        bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
        bar->setDrawBase(false);
        // The scroll arrows are for the mouse: as a Tab stop they do nothing a keyboard user
        // needs (the arrow keys move between pages on the bar itself).
        for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
            arrow->setFocusPolicy(Qt::NoFocus);
        }
        setTabBar(bar);
    }

    // Between BeginPages and EndPages, AddPage appends pages whose tabs stay out of the tab
    // bar's layout: Qt lays out every tab of the bar for each tab inserted (it looks for the
    // tab under the pointer), which makes a start-up with thousands of pages quadratic; a tab
    // left out costs next to nothing. The first tab stays in, so the current page never moves.
    // EndPages lets every tab in at once, to be laid out once, when first needed.
    // A hidden bar is also made wide meanwhile: a bar narrower than its tabs sets up its scroll
    // buttons in each of those layouts. Its size counts only once it is shown, when the page
    // control gives it its place.
    void BeginPages()
    {
        batchFrom_ = count();
        static_cast<TPageBar*>(tabBar())->SetBatch(true);
        if (!tabBar()->isVisible()) {
            barSize_ = tabBar()->size();
            tabBar()->resize(QWIDGETSIZE_MAX, barSize_.height());
        }
    }
    int AddPage(QWidget* page, const QString& caption)
    {
        const int index = addTab(page, caption);
        if (batchFrom_ >= 0 && index > 0) {
            tabBar()->setTabVisible(index, false);
        }
        return index;
    }
    void EndPages()
    {
        if (batchFrom_ < 0) {
            return;
        }
        static_cast<TPageBar*>(tabBar())->SetBatch(false);
        for (int index = std::max(batchFrom_, 1); index < count(); ++index) {
            tabBar()->setTabVisible(index, true);
        }
        if (barSize_.isValid()) {
            tabBar()->resize(barSize_);
            barSize_ = QSize();
        }
        batchFrom_ = -1;
    }

    // The rectangle of a page inside the control, as the style lays it out. It lays out every
    // tab that is not laid out yet, so it is asked while one tab stands or once the bar is laid
    // out, never for each page of a batch.
    QRect PageArea() const
    {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    }

protected:
    // Qt sizes only the page shown; the others take the new size now, so that a page shows at
    // the control's size whenever it comes to the front.
    void resizeEvent(QResizeEvent* event) override
    {
        QTabWidget::resizeEvent(event);
        if (count() < 2 || !event->oldSize().isValid()) {
            return;
        }
        const QSize area = PageArea().size();
        for (int index = 0; index < count(); ++index) {
            if (widget(index) != currentWidget()) {
                widget(index)->resize(area);
            }
        }
    }

private:
    int batchFrom_ = -1;
    QSize barSize_;
};

// A tab page whose contents are built when it is first shown or first asked for, so that a
// start-up with many pages builds only the page it shows.
class TLazyPage : public QWidget {
public:
    explicit TLazyPage(std::function<void(TLazyPage*)> build) : build_(std::move(build)) {}

    // Builds the contents now unless they are built already.
    void EnsureBuilt()
    {
        if (build_) {
            auto build = std::move(build_);
            build_ = nullptr;
            build(this);
            FitContents();
        }
    }

    // Pixels between the page's edge and its contents.
    static constexpr int ContentMargin = 4;
    // Drops the builder (its owner is going away); the page stays as it is.
    void Forget() { build_ = nullptr; }

protected:
    void showEvent(QShowEvent* event) override
    {
        EnsureBuilt();
        QWidget::showEvent(event);
    }
    // The contents fill the page but for a margin, at every size the page takes.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        FitContents();
    }

private:
    void FitContents()
    {
        const QRect inside =
            rect().adjusted(ContentMargin, ContentMargin, -ContentMargin, -ContentMargin);
        for (QWidget* content : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            content->setGeometry(inside);
        }
    }

    std::function<void(TLazyPage*)> build_;
};
