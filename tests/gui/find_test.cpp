// Edit > Find Function on the real window: the box lists the matches of every page as the user
// types, Enter or a double-click shows the function on its page ready for Add, Escape closes,
// in both languages and by keyboard alone; and it keeps up with a large catalogue.
#include "support/TempProgramFolder.h"

#include "app/FindFunction.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// The rows the box lists: name, identifier and page of each.
QStringList Rows(const TfrmFindFunction& box)
{
    const TFunctionMatches& matches = box.matches();
    QStringList rows;
    for (int row = 0; row < matches.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < matches.columnCount(); ++column) {
            cells << matches.index(row, column).data().toString();
        }
        rows << cells.join(" | ");
    }
    return rows;
}

class Find : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        folder.Copy("window/Unit_B.fnl");
    }

    // A shown, active window and its find box opened by Ctrl+F.
    TfrmFindFunction* Open(WindowDriver& w)
    {
        w.show();
        w.window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window()));
        QTest::keyClick(&w.window(), Qt::Key_F, Qt::ControlModifier);
        auto* box = w.find<TfrmFindFunction>("frmFindFunction");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->focusWidget(), box->findChild<QLineEdit*>("txtFind"));
        return box;
    }

    static QLineEdit* Field(TfrmFindFunction* box) { return box->findChild<QLineEdit*>("txtFind"); }

    // Ctrl+F once more, on the window made active again as the desktop does when the box goes.
    static void Reopen(WindowDriver& w, TfrmFindFunction* box)
    {
        w.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w.window(); }));
        QTest::keyClick(&w.window(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(box->isVisible());
    }

    TempProgramFolder folder;
};

TEST_F(Find, TypingListsTheMatchesOfEveryPageAndEnterShowsOneForAdd)
{
    struct Case {
        const char* name;
        QStringList arguments;
        const char* menuEntry;
        QString title;
        QString statusName;
    } const cases[] = {
        {"English", {}, "mnuEditFind_Eng", "Find Function", "Controller Status"},
        {"Japanese",
         {"/japanese"},
         "mnuEditFind",
         QString::fromUtf8("機能の検索"),
         QString::fromUtf8("コントローラステータス")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = folder.MakeWindow(c.arguments);
        EXPECT_EQ(w->action(c.menuEntry)->shortcut(), QKeySequence("Ctrl+F"));
        TfrmFindFunction* box = Open(*w);
        EXPECT_EQ(box->windowTitle(), c.title);

        // Part of a name, in other capitals; then an identifier found on both pages.
        QTest::keyClicks(Field(box), "RAV");
        EXPECT_EQ(Rows(*box), QStringList{"Bravo | B1 | Unit A"});
        Field(box)->clear();
        QTest::keyClicks(Field(box), "a1");
        EXPECT_EQ(Rows(*box), (QStringList{"Alpha | A1 | Unit A", "Alpha on B | A1 | Unit B"}));
        EXPECT_EQ(box->currentRow(), 0);
        // The Controller Status entry by its identifier, on every page.
        Field(box)->selectAll();
        QTest::keyClicks(Field(box), "x0x1");
        EXPECT_EQ(Rows(*box), (QStringList{c.statusName + " | x0x1 | Unit A",
                                           c.statusName + " | x0x1 | Unit B"}));

        // Down in the field, then Enter: the second page shows, the function selected alone.
        Field(box)->selectAll();
        QTest::keyClicks(Field(box), "a1");
        QTest::keyClick(Field(box), Qt::Key_Down);
        EXPECT_EQ(box->currentRow(), 1);
        QTest::keyClick(Field(box), Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->currentIndex(), 1);
        TListBox* page = w->currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->SelectedFlags(), (quorvel::Selected{false, true, false}));
        EXPECT_EQ(page->currentRow(), 1);
        EXPECT_EQ(w->window().focusWidget(), page);
        ASSERT_TRUE(w->enabled("cmdAddToInput"));
        w->click("cmdAddToInput");
        EXPECT_EQ(w->items("listInputParams"), QStringList{"Alpha on B [A1]"});

        // Opened again, the last find stands, selected, so that typing replaces it.
        Reopen(*w, box);
        EXPECT_EQ(Field(box)->selectedText(), "a1");
    }
}

TEST_F(Find, DoubleClickChoosesEscapeClosesAndNothingMatchingChoosesNothing)
{
    const auto w = folder.MakeWindow();
    TfrmFindFunction* box = Open(*w);
    auto* view = box->findChild<QTreeView*>("listMatches");
    auto* count = box->findChild<QLabel*>("lblMatchCount");

    // Nothing matches: the list is empty, Enter keeps the box and the window's page.
    QTest::keyClicks(Field(box), "torque");
    EXPECT_TRUE(Rows(*box).isEmpty());
    EXPECT_EQ(count->text(), "0 functions");
    QTest::keyClick(Field(box), Qt::Key_Return);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->currentIndex(), 0);

    // A double-click on the second match of "ha": Charlie.
    Field(box)->clear();
    QTest::keyClicks(Field(box), "ha");
    ASSERT_EQ(Rows(*box), (QStringList{"Alpha | A1 | Unit A", "Charlie | C1 | Unit A",
                                       "Alpha on B | A1 | Unit B"}));
    EXPECT_EQ(count->text(), "3 functions");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QRect second = view->visualRect(box->matches().index(1, 0));
    // A double-click as the desktop delivers it: a click, then the second press as a double one.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_TRUE(box->isVisible());  // one click only highlights
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(w->currentPage()->SelectedFlags(),
              (quorvel::Selected{false, false, true, false, false}));

    // By keyboard from the list itself: Tab into it, Down, Enter. Opened again, the box still
    // highlights the match chosen last (Charlie).
    Reopen(*w, box);
    ASSERT_EQ(box->currentRow(), 1);
    QTest::keyClick(Field(box), Qt::Key_Tab);
    ASSERT_EQ(box->focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->currentIndex(), 1);
    EXPECT_EQ(w->currentPage()->SelectedFlags(), (quorvel::Selected{false, true, false}));

    // Escape closes the box and changes nothing in the window.
    w->currentPage()->clearSelection();
    Reopen(*w, box);
    QTest::keyClick(Field(box), Qt::Key_Down);
    QTest::keyClick(Field(box), Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(w->currentPage()->SelectedCount(), 0);
    EXPECT_FALSE(w->modified());
}

// 100 pages of 200 functions: every key typed lists its matches at once, the widest find (all
// 20,000 functions) included.
TEST(FindLarge, KeepsUpWithTypingOverALargeCatalogue)
{
    TempProgramFolder folder;
    for (int page = 0; page < 100; ++page) {
        QByteArray content;
        for (int row = 0; row < 200; ++row) {
            const char id[] = {static_cast<char>('A' + row / 26 % 26),
                               static_cast<char>('a' + row % 26), 0};
            content += QString("\"%1\", \"Function %2 of model %3\", 0, 0, 0\n")
                           .arg(id)
                           .arg(row, 3, 10, QChar('0'))
                           .arg(page, 2, 10, QChar('0'))
                           .toUtf8();
        }
        folder.Write(QString("Model_%1.fnl").arg(page, 2, 10, QChar('0')), content);
    }
    const auto w = folder.MakeWindow();
    w->show();
    w->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
    w->click("mnuEditFind_Eng");
    auto* box = w->find<TfrmFindFunction>("frmFindFunction");
    auto* field = box->findChild<QLineEdit*>("txtFind");
    auto* count = box->findChild<QLabel*>("lblMatchCount");

    struct Step {
        char key;
        int matches;
    } const steps[] = {
        {'f', 20000 + 0},  // every name; "Controller Status" has no f
        {'u', 20000},     {'n', 20000}, {'c', 20000}, {'t', 20000},     {'i', 20000},
        {'o', 20000},     {'n', 20000}, {' ', 20000}, {'1', 100 * 100},  // rows 100 to 199 of every page
        {'9', 100 * 10},                                                 // 190 to 199
        {'9', 100},                                                      // 199
        {' ', 100},       {'o', 100},   {'f', 100},   {' ', 100},       {'m', 100},
        {'o', 100},       {'d', 100},   {'e', 100},   {'l', 100},       {' ', 100},
        {'4', 10},        {'2', 1},  // models 40 to 49, then 42
    };
    qint64 slowest = 0;
    for (const Step& step : steps) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, step.key);
        QCoreApplication::processEvents();  // the list repaints too
        slowest = std::max(slowest, timer.elapsed());
        EXPECT_EQ(box->matches().rowCount(), step.matches) << field->text().toStdString();
    }
    EXPECT_EQ(count->text(), "1 function");
    EXPECT_EQ(Rows(*box), QStringList{"Function 199 of model 42 | Hr | Model 42"});
    // Without a pause: a key's list within a tenth of a second, the span a user sees as instant.
    EXPECT_LT(slowest, 100) << "slowest key: " << slowest << " ms";
}

}  // namespace
