#pragma once

#include <QStyle>
#include <QTabBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <utility>

// The tab bar of the page control. While a batch of pages goes in, only its first tab takes part
// in the layout that Qt runs for each tab inserted; that tab's sizes are measured once for the
// batch instead of once per insertion (they cannot change while no tab's text or font does).
class TPageTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // While hidden, the bar is also made wide enough for its first tab: a bar narrower than its
    // tabs sets up its scroll buttons in each of those layouts. Its size counts only once it
    // is shown, when the page control gives it its place.
    void SetBatch(bool batch) {
        if (batch && !batch_ && !isVisible()) {
            sizeBefore_ = size();
            resize(QWIDGETSIZE_MAX, height());
        } else if (!batch && batch_ && sizeBefore_.isValid()) {
            resize(sizeBefore_);
            sizeBefore_ = QSize();
        }
        batch_ = batch;
        firstHint_ = firstMinimum_ = QSize();
    }

protected:
    QSize tabSizeHint(int index) const override {
        if (!batch_ || index != 0 || measuring_) {
            return QTabBar::tabSizeHint(index);
        }
        if (!firstHint_.isValid()) {
            firstHint_ = QTabBar::tabSizeHint(index);
        }
        return firstHint_;
    }
    QSize minimumTabSizeHint(int index) const override {
        if (!batch_ || index != 0) {
            return QTabBar::minimumTabSizeHint(index);
        }
        if (!firstMinimum_.isValid()) {
            // Qt measures the elided text through tabSizeHint: that measurement is its own.
            measuring_ = true;
            firstMinimum_ = QTabBar::minimumTabSizeHint(index);
            measuring_ = false;
        }
        return firstMinimum_;
    }

private:
    bool batch_ = false;
    mutable bool measuring_ = false;
    mutable QSize firstHint_;
    mutable QSize firstMinimum_;
    QSize sizeBefore_;
};

// The page control of the function lists: a tab widget that can tell the size its pages will
// have before it is first shown (Qt lays out a tab widget's pages only once it is visible), and
// that takes many pages in one batch without laying out all its tabs for each.
class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget* parent = nullptr) : QTabWidget(parent) {
        // In place of the tab bar Qt made, set up as Qt sets up its own.
        auto* bar = new TPageTabBar(this);
        bar->setObjectName(tabBar()->objectName());
        bar->setDrawBase(tabBar()->drawBase());
        setTabBar(bar);
    }

    // Between BeginPages and EndPages, AddPage appends pages whose tabs stay out of the tab
    // bar's layout: Qt lays out every tab of the bar for each tab inserted (it looks for the
    // tab under the pointer), which makes a start-up with thousands of pages quadratic; a tab
    // left out costs next to nothing. The first tab stays in, so the current page never moves.
    // EndPages lets every tab in at once, to be laid out once, when first needed.
    void BeginPages() {
        batchFrom_ = count();
        static_cast<TPageTabBar*>(tabBar())->SetBatch(true);
    }
    int AddPage(QWidget* page, const QString& caption) {
        const int index = addTab(page, caption);
        if (batchFrom_ >= 0 && index > 0) {
            tabBar()->setTabVisible(index, false);
        }
        return index;
    }
    void EndPages() {
        if (batchFrom_ < 0) {
            return;
        }
        for (int index = std::max(batchFrom_, 1); index < count(); ++index) {
            tabBar()->setTabVisible(index, true);
        }
        static_cast<TPageTabBar*>(tabBar())->SetBatch(false);
        batchFrom_ = -1;
    }

    // The rectangle of a page inside the control, as the style lays it out. It lays out every
    // tab, so it is asked once for a batch of pages rather than once per page.
    QRect PageArea() const {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    }

private:
    int batchFrom_ = -1;
};

// A tab page whose contents are built when it is first shown or first asked for, so that a
// start-up with many pages builds only the page it shows.
class TLazyPage : public QWidget {
public:
    explicit TLazyPage(std::function<void(TLazyPage*)> build) : build_(std::move(build)) {}

    // Builds the contents now unless they are built already.
    void EnsureBuilt() {
        if (build_) {
            auto build = std::move(build_);
            build_ = nullptr;
            build(this);
        }
    }
    // Drops the builder (its owner is going away); the page stays as it is.
    void Forget() { build_ = nullptr; }

protected:
    void showEvent(QShowEvent* event) override {
        EnsureBuilt();
        QWidget::showEvent(event);
    }

private:
    std::function<void(TLazyPage*)> build_;
};
