// The list item hints: the measurement and placement rules in numbers, the hint event on a small
// window with lists and a tool button, and the hints of the real window's selection and page
// lists.

#include "app/ListBox.h"
#include "app/frmMain_Src.h"
#include "support/TempProgramFolder.h"
#include "ui/HintWindowEx.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace {

// The width of `text` as the hint measures it: whole pixels, rounded up.
int TextWidth(const QString& text, const QFont& font)
{
    // The floating-point metrics keep the fraction that rounding up needs: an advance of 98.4
    // counts as 99, where rounding to the nearest pixel would leave the text a little too wide for
    // its space.
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QFont ListFont()
{
    // A fixed-pitch font lets the wrapping test count in character cells, and a size in pixels
    // does not change with the screen's resolution as one in points would.
    QFont font("Liberation Mono");
    font.setPixelSize(13);
    return font;
}

TEST(HintRules, TheWindowIsSixWiderAndSixHigherThanItsText)
{
    const QFont font = ListFont();
    const QFontMetrics metrics(font);
    // The first argument is the width at which text wraps; 1024 leaves this text on one line.
    const QRect rect = CalcHintRect(1024, "Measured value (PV)", font);
    EXPECT_EQ(rect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(rect.width(), TextWidth("Measured value (PV)", font) + 6);
    EXPECT_EQ(rect.height(), metrics.height() + 2);
    // The measured rectangle already holds the 6 extra pixels of width but only 2 of height, so
    // the window size adds 4 more to the height and nothing to the width.
    EXPECT_EQ(HintWindowSize(rect), QSize(rect.width(), metrics.height() + 6));
}

TEST(HintRules, AnAmpersandIsMeasuredAsACharacter)
{
    const QFont font = ListFont();
    // As a mnemonic, "R&D" would measure as "RD".
    EXPECT_EQ(CalcHintRect(1024, "R&D", font).width(), TextWidth("R&D", font) + 6);
    // Shows that the two readings differ in this font; if they were equally wide, the check above
    // could not tell them apart.
    EXPECT_GT(TextWidth("R&D", font), TextWidth("RD", font));
}

TEST(HintRules, TextWiderThanTheWrapWidthBreaksAtWords)
{
    const QFont font = ListFont();
    const QFontMetrics metrics(font);
    const QString text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu";
    const int wrap = 20 * metrics.horizontalAdvance('x');  // twenty cells
    // Breaking at words gives "alpha beta gamma" (16 cells), "delta epsilon zeta" (18), "eta theta
    // iota kappa" (20, just fitting) and "lambda mu" (9), hence four line heights. The margin of 6
    // is added after wrapping, so the rectangle may exceed the wrap width by that much.
    const QRect rect = CalcHintRect(wrap, text, font);
    EXPECT_LE(rect.width(), wrap + 6);
    EXPECT_EQ(rect.height(), 4 * metrics.height() + 2);  // 67 characters in lines of at most 20
}

TEST(HintRules, PlacementAndTheDesktopEdges)
{
    // The hint starts one pixel left of and three above the item's top left corner, whatever the
    // item's size: (0, 13) gives (-1, 10).
    EXPECT_EQ(ListItemHintPos(QRect(0, 13, 241, 13)), QPoint(-1, 10));
    EXPECT_EQ(ListItemHintPos(QRect(4, 4, 100, 13)), QPoint(3, 1));

    // A window past the right or bottom edge is pushed back until it just fits: 1024 - 200 = 824
    // and 768 - 19 = 749. One that is too wide would land at 1024 - 1100 = -76, so the left edge
    // has the last word and gives 0.
    const QRect desktop(0, 0, 1024, 768);
    const struct {
        const char* Name;
        QPoint Pos;
        QSize Size;
        QPoint Expected;
    } cases[] = {
        {"inside", {100, 100}, {200, 19}, {100, 100}},
        {"past the right edge", {900, 100}, {200, 19}, {824, 100}},
        {"past the bottom edge", {100, 760}, {200, 19}, {100, 749}},
        {"left of the desktop", {-1, 100}, {200, 19}, {0, 100}},
        {"above the desktop", {100, -3}, {200, 19}, {100, 0}},
        {"wider than the desktop", {50, 50}, {1100, 19}, {0, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepInsideDesktop(c.Pos, c.Size, desktop), c.Expected) << c.Name;
    }
    // The desktop need not start at 0: this one spans 1024 to 2048, so the rightmost place is 2048
    // - 200 = 1848.
    EXPECT_EQ(KeepInsideDesktop({1900, 10}, {200, 19}, QRect(1024, 0, 1024, 768)),
              QPoint(1848, 10));
}

// A window with two lists (one empty) and a tool button, under the hint filter.
class HintEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        list = new QListWidget(&window);
        list->setGeometry(10, 40, 120, 100);
        list->setFont(ListFont());
        // The tests address these rows by number: 0 is the plain case, 1 overflows the 120 pixel
        // list, 2 holds an ampersand and 3 is the last, with empty space below it.
        list->addItems({"Short", "A long item text that is much wider than the list box",
                        "R&D values", "Controller Status"});
        empty = new QListWidget(&window);
        empty->setGeometry(200, 40, 120, 100);
        button = new QToolButton(&window);
        button->setGeometry(4, 4, 26, 26);
        button->setToolTip("New");
        filter = new TListItemHintFilter(&window);
        window.show();
        // Item rectangles and screen positions are dependable only once the window is on screen. A
        // fatal failure here keeps GoogleTest from running the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Qt has one standard tip for the whole application, so a tip left showing would upset the
    // later tests that expect none.
    void TearDown() override { QToolTip::hideText(); }

    // Sends the tool-tip request that Qt makes when the pointer rests at `pos` in `target`.
    bool RequestHint(QWidget* target, QPoint pos)
    {
        // The event is delivered before sendEvent returns, so a test can look at the hint at once.
        // The result tells whether the request was taken; it is false where there is no item to
        // describe.
        QHelpEvent event(QEvent::ToolTip, pos, target->mapToGlobal(pos));
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    void MoveTo(QWidget* target, QPoint pos)
    {
        // This only delivers an event and leaves the real cursor where it was. Tests that depend
        // on the cursor's place, as those with a Leave event do, set it through QCursor.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(target->mapToGlobal(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    bool HintShown() const
    {
        // There is no hint window until a first hint is needed, so the pointer is tested before it
        // is used.
        return filter->HintWindow() != nullptr && filter->HintWindow()->isVisible();
    }

    // The point is in viewport coordinates, so events built from it must go to list->viewport()
    // and not to the list itself.
    QPoint Inside(int row) const { return list->visualItemRect(list->item(row)).center(); }

    QWidget window;
    QListWidget* list = nullptr;
    QListWidget* empty = nullptr;
    QToolButton* button = nullptr;
    TListItemHintFilter* filter = nullptr;
};

TEST_F(HintEventTest, AnItemShowsItsTextOverItselfInTheListsFont)
{
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());
    THintWindowEx* hint = filter->HintWindow();
    EXPECT_EQ(hint->Text(), "Short");
    EXPECT_EQ(hint->DrawingFont(), list->font());

    const QRect item = list->visualItemRect(list->item(0));
    // The same offset as in the placement rule, applied to the item's corner in screen coordinates
    // because the hint is a window of its own.
    const QPoint corner = list->viewport()->mapToGlobal(item.topLeft()) + QPoint(-1, -3);
    // Text wraps at the width of the screen, not of the list.
    const QRect measured = CalcHintRect(list->screen()->geometry().width(), "Short", list->font());
    EXPECT_EQ(hint->geometry(), QRect(corner, HintWindowSize(measured)));

    EXPECT_TRUE(hint->windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(hint->palette().color(QPalette::Window), list->palette().color(QPalette::Base));
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HintEventTest, TheHintFollowsThePointerFromItemToItemAndLeavesWithIt)
{
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());
    MoveTo(list->viewport(), Inside(0) + QPoint(20, 0));  // still on the item
    EXPECT_TRUE(HintShown());
    MoveTo(list->viewport(), Inside(3));  // the next item: down until asked again
    EXPECT_FALSE(HintShown());
    RequestHint(list->viewport(), Inside(3));
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(filter->HintWindow()->Text(), "Controller Status");

    // A Leave event carries no position. The cursor is moved away first, because a leave with the
    // cursor still over the item keeps the hint up.
    QCursor::setPos(window.mapToGlobal(QPoint(390, 290)));  // the pointer has gone
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list->viewport(), &leave);
    EXPECT_FALSE(HintShown());
}

// The desktop may give the pointer to the hint window that appears over the item: the list then
// sees the pointer leave although it rests on the item, and the hint stays until it moves off.
TEST_F(HintEventTest, AHintAppearingUnderThePointerStaysWhileThePointerIsOnTheItem)
{
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());
    THintWindowEx* hint = filter->HintWindow();
    QCursor::setPos(list->viewport()->mapToGlobal(Inside(0)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list->viewport(), &leave);
    EXPECT_TRUE(HintShown());

    // Moves over the hint window count by their screen position.
    const QPoint onItem =
        hint->mapFromGlobal(list->viewport()->mapToGlobal(Inside(0) + QPoint(10, 0)));
    MoveTo(hint, onItem);
    EXPECT_TRUE(HintShown());
    MoveTo(hint, onItem + QPoint(0, 40));  // below the item
    EXPECT_FALSE(HintShown());

    // Leaving the hint window once the pointer is off the item takes the hint down too.
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());
    QCursor::setPos(window.mapToGlobal(QPoint(390, 290)));
    QApplication::sendEvent(hint, &leave);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintEventTest, NoItemUnderThePointerShowsNoHint)
{
    // A hint is put up first, so that the checks below prove it is taken down and not merely that
    // none appeared.
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());

    const QRect last = list->visualItemRect(list->item(3));
    const QPoint below(5, last.bottom() + 5);  // the empty area under the last item
    // Guards the setup: a point outside the viewport would not test the empty area of the list.
    ASSERT_LT(below.y(), list->viewport()->height());
    EXPECT_FALSE(RequestHint(list->viewport(), below));
    EXPECT_FALSE(HintShown());

    EXPECT_FALSE(RequestHint(empty->viewport(), QPoint(10, 5)));
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HintEventTest, ALongTextShowsWholeBeyondTheListsRightEdge)
{
    RequestHint(list->viewport(), Inside(1));
    ASSERT_TRUE(HintShown());
    const QRect hint = filter->HintWindow()->geometry();
    EXPECT_EQ(filter->HintWindow()->Text(), list->item(1)->text());
    // The list's right edge is converted to screen coordinates to match the hint's geometry.
    EXPECT_GT(hint.right(), list->mapToGlobal(QPoint(list->width(), 0)).x());
    EXPECT_EQ(hint.height(), QFontMetrics(list->font()).height() + 6);  // one line
}

TEST_F(HintEventTest, AnAmpersandStaysInTheText)
{
    RequestHint(list->viewport(), Inside(2));
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(filter->HintWindow()->Text(), "R&D values");
    EXPECT_EQ(filter->HintWindow()->width(), TextWidth("R&D values", list->font()) + 6);
}

TEST_F(HintEventTest, OtherControlsKeepQtsStandardTip)
{
    RequestHint(list->viewport(), Inside(0));
    ASSERT_TRUE(HintShown());
    // The request on the button has to take down the list's hint as well as bring up Qt's own tip,
    // so the two are not seen together.
    RequestHint(button, QPoint(10, 10));
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "New");
}

TEST_F(HintEventTest, ListsOfAnotherWindowAreNotTouched)
{
    QWidget other;
    auto* foreign = new QListWidget(&other);
    foreign->addItem("Foreign");
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    RequestHint(foreign->viewport(), foreign->visualItemRect(foreign->item(0)).center());
    // Null rather than just hidden: the request in the other window did not even create a hint
    // window.
    EXPECT_EQ(filter->HintWindow(), nullptr);
}

// --- The real window: the selection lists and the pages made after the hints were installed ---

TEST(WindowHints, EveryListOfTheWindowShowsItemHints)
{
    for (const bool japanese : {false, true}) {
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        auto w = folder.MakeWindow(japanese ? QStringList{"/japanese"} : QStringList{});
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->window()));
        auto* filter = w->window().findChild<TListItemHintFilter*>();
        ASSERT_NE(filter, nullptr);

        TListBox* page = w->page(0);
        ASSERT_NE(page, nullptr);
        const int last = page->count() - 1;
        const QString status =
            japanese ? QString::fromUtf8("コントローラステータス") : QString("Controller Status");
        ASSERT_EQ(page->RowText(last), status);
        const QPoint onLast = page->RowRect(last).center();
        QHelpEvent request(QEvent::ToolTip, onLast, page->viewport()->mapToGlobal(onLast));
        QApplication::sendEvent(page->viewport(), &request);
        ASSERT_NE(filter->HintWindow(), nullptr);
        EXPECT_TRUE(filter->HintWindow()->isVisible());
        EXPECT_EQ(filter->HintWindow()->Text(), status);
        EXPECT_EQ(filter->HintWindow()->DrawingFont(), page->font());

        page->setCurrentRow(page->count() - 1);
        w->click("cmdAddToInput");
        ASSERT_EQ(w->list("listInputParams")->count(), 1);
        const QPoint onSelected = w->list("listInputParams")->RowRect(0).center();
        QHelpEvent again(QEvent::ToolTip, onSelected,
                         w->list("listInputParams")->viewport()->mapToGlobal(onSelected));
        QApplication::sendEvent(w->list("listInputParams")->viewport(), &again);
        EXPECT_TRUE(filter->HintWindow()->isVisible());
        EXPECT_EQ(filter->HintWindow()->Text(), w->list("listInputParams")->RowText(0));
        EXPECT_EQ(filter->HintWindow()->DrawingFont(), w->list("listInputParams")->font());
    }
}

// The hint belongs to its window: it goes when that window is deactivated or hidden, and stays
// through such events of other windows and of the window's own controls.
TEST(WindowHints, AHintGoesWithItsOwnWindowOnly)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    auto w = folder.MakeWindow();
    w->show();
    w->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
    auto* filter = w->window().findChild<TListItemHintFilter*>();
    ASSERT_NE(filter, nullptr);
    TListBox* page = w->page(0);
    const auto showHint = [&] {
        const QPoint at = WindowDriver::ItemCentre(page, 0);
        QHelpEvent request(QEvent::ToolTip, at, page->viewport()->mapToGlobal(at));
        QApplication::sendEvent(page->viewport(), &request);
        return filter->HintWindow() != nullptr && filter->HintWindow()->isVisible();
    };
    const auto shown = [&] { return filter->HintWindow()->isVisible(); };
    ASSERT_TRUE(showHint());

    QWidget other;
    other.resize(200, 100);
    for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::Hide}) {
        QEvent elsewhere(type);
        QApplication::sendEvent(&other, &elsewhere);
        EXPECT_TRUE(shown()) << "another window's event " << type;
        QEvent ofAControl(type);
        QApplication::sendEvent(w->find("cmdAddToInput"), &ofAControl);
        EXPECT_TRUE(shown()) << "a control's event " << type;
    }

    // Another window activated: the window is deactivated.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(shown()) << "after another window was activated";

    // Shown again while the window is not active, then the window is hidden.
    ASSERT_TRUE(showHint());
    w->window().hide();
    EXPECT_FALSE(shown()) << "after the window was hidden";
}

}  // namespace
