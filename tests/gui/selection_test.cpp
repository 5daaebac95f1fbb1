// The selection editor on the real window: Add, Delete and Clear, the keys of the selection
// lists, the group box click, the byte counts and the Add buttons, the current page, the reset.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Page Unit_A lists Alpha [A1], Bravo [B1], Charlie [C1], Delta [D1], then Controller Status.
class Selection : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        folder.Copy("window/Unit_B.fnl");
        w = folder.MakeWindow();
        page = w->currentPage();
        ASSERT_NE(page, nullptr);
    }

    // Adds the page items at `rows` to the input or output selection by its Add button.
    void Add(bool input, std::initializer_list<int> rows)
    {
        WindowDriver::select(page, rows);
        QTest::mouseClick(
            input ? w->find<QPushButton>("cmdAddToInput") : w->find<QPushButton>("cmdAddToOutput"),
            Qt::LeftButton);
    }

    static QStringList Names(const quorvel::DequeFunctionID& params)
    {
        QStringList names;
        for (const auto& record : params) {
            names << QString::fromStdString(record.Name);
        }
        return names;
    }

    TempProgramFolder folder;
    std::unique_ptr<WindowDriver> w;
    TListBox* page = nullptr;
};

// `n` records with distinct identifiers.
quorvel::DequeFunctionID Records(int n)
{
    quorvel::DequeFunctionID records;
    for (int i = 0; i < n; ++i) {
        quorvel::FunctionID_t record = quorvel::MakeFunctionID('a' + i % 26, 'A' + i / 26);
        record.Name = "F" + std::to_string(i);
        records.push_back(record);
    }
    return records;
}

}  // namespace

TEST_F(Selection, AddAppendsThePageSelectionInPageOrder)
{
    Add(true, {3, 1});
    EXPECT_EQ(w->items("listInputParams"), (QStringList{"Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(w->label("lblInputBytes")->text(), "6");  // 2 x 1 controller x 2 functions + 2

    // The same selection again, then more after it: appended, duplicates kept.
    Add(true, {3, 1});
    Add(true, {0, 2});
    EXPECT_EQ(Names(w->document().InputParams),
              (QStringList{"Bravo", "Delta", "Bravo", "Delta", "Alpha", "Charlie"}));
    EXPECT_EQ(w->items("listInputParams").size(), 6);
    // The page selection stays, ready for the other list; the flags travel with the copies.
    EXPECT_EQ(page->SelectedCount(), 2);
    QTest::mouseClick(w->find<QPushButton>("cmdAddToOutput"), Qt::LeftButton);
    EXPECT_EQ(w->items("listOutputParams"), (QStringList{"Alpha [A1]", "Charlie [C1]"}));
    EXPECT_TRUE(w->document().OutputParams[1].Flag3);
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "5");

    // Nothing selected: the selection stays the same.
    page->clearSelection();
    QTest::mouseClick(w->find<QPushButton>("cmdAddToOutput"), Qt::LeftButton);
    EXPECT_EQ(w->items("listOutputParams"), (QStringList{"Alpha [A1]", "Charlie [C1]"}));
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "5");

    // The last item of the page, Controller Status, is added like any other.
    Add(false, {4});
    EXPECT_EQ(w->list("listOutputParams")->RowText(2), "Controller Status [x0x1]");
}

TEST_F(Selection, DeleteRemovesTheSelectedItems)
{
    Add(true, {0, 1, 2, 3});
    WindowDriver::select(w->list("listInputParams"), {0, 2});
    QTest::mouseClick(w->find<QPushButton>("cmdDeleteFromInput"), Qt::LeftButton);
    EXPECT_EQ(w->items("listInputParams"), (QStringList{"Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(Names(w->document().InputParams), (QStringList{"Bravo", "Delta"}));
    EXPECT_EQ(w->label("lblInputBytes")->text(), "6");

    // Nothing selected: nothing goes, the counts are refreshed.
    w->list("listInputParams")->clearSelection();
    w->label("lblInputBytes")->setText("stale");
    QTest::mouseClick(w->find<QPushButton>("cmdDeleteFromInput"), Qt::LeftButton);
    EXPECT_EQ(Names(w->document().InputParams), (QStringList{"Bravo", "Delta"}));
    EXPECT_EQ(w->label("lblInputBytes")->text(), "6");

    // An empty list: nothing at all, not even a refresh.
    w->label("lblOutputBytes")->setText("stale");
    QTest::mouseClick(w->find<QPushButton>("cmdDeleteFromOutput"), Qt::LeftButton);
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "stale");
}

TEST_F(Selection, ClearEmptiesOneListAndAlwaysRefreshes)
{
    Add(true, {0, 1});
    Add(false, {2});
    QTest::mouseClick(w->find<QPushButton>("cmdClearInput"), Qt::LeftButton);
    EXPECT_EQ(w->list("listInputParams")->count(), 0);
    EXPECT_TRUE(w->document().InputParams.empty());
    EXPECT_EQ(Names(w->document().OutputParams), QStringList{"Charlie"});
    EXPECT_EQ(w->label("lblInputBytes")->text(), "2");

    w->label("lblInputBytes")->setText("stale");
    QTest::mouseClick(w->find<QPushButton>("cmdClearInput"), Qt::LeftButton);
    EXPECT_EQ(w->label("lblInputBytes")->text(), "2");
}

TEST_F(Selection, DeleteAndDKeysDeleteInEitherList)
{
    struct Case {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        bool Deletes;
    };
    const Case cases[] = {
        {"D", Qt::Key_D, Qt::NoModifier, true},
        {"Shift+D", Qt::Key_D, Qt::ShiftModifier, true},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, true},
        {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, true},
        {"period (the code of Delete in Qt)", Qt::Key_Period, Qt::NoModifier, false},
        {"C", Qt::Key_C, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        for (const bool input : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (input ? " input" : " output"));
            TListBox* list = input ? w->list("listInputParams") : w->list("listOutputParams");
            QPushButton* clear = input ? w->find<QPushButton>("cmdClearInput")
                                       : w->find<QPushButton>("cmdClearOutput");
            QTest::mouseClick(clear, Qt::LeftButton);
            Add(input, {0, 3, 1});  // Alpha, Bravo, Delta
            WindowDriver::select(list, {0});
            QTest::keyClick(list, static_cast<Qt::Key>(c.Key), c.Modifiers);
            const quorvel::DequeFunctionID& params =
                input ? w->document().InputParams : w->document().OutputParams;
            if (c.Deletes) {
                EXPECT_EQ(Names(params), (QStringList{"Bravo", "Delta"}));
                EXPECT_EQ(ItemTexts(list), (QStringList{"Bravo [B1]", "Delta [D1]"}));
            } else {
                EXPECT_EQ(Names(params), (QStringList{"Alpha", "Bravo", "Delta"}));
            }
        }
    }
    // D is not passed on to the list's type-ahead search, which would select Delta.
    Add(true, {3, 0});
    WindowDriver::select(w->list("listInputParams"), {});
    QTest::keyClick(w->list("listInputParams"), Qt::Key_D);
    EXPECT_EQ(w->list("listInputParams")->SelectedCount(), 0);
}

TEST_F(Selection, AClickOnTheOutputGroupBoxChangesNothing)
{
    Add(false, {0, 1});
    WindowDriver::select(w->list("listOutputParams"), {0});
    QTest::mouseClick(w->find<QGroupBox>("grpOutputParams"), Qt::LeftButton, {}, QPoint(300, 172));
    w->click("grpOutputParams");
    w->click("grpInputParams");
    EXPECT_EQ(Names(w->document().OutputParams), (QStringList{"Alpha", "Bravo"}));
    EXPECT_EQ(w->list("listOutputParams")->count(), 2);
}

TEST(SelectionCounts, TheByteRuleDrivesTheCountsAndTheAddButtons)
{
    TempProgramFolder folder;
    QByteArray many;
    for (int i = 0; i < 60; ++i) {
        many += "\"" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('A' + i / 26)) +
                "\" \"F\" 0 0 0\n";
    }
    folder.Write("Many.fnl", many);
    const auto w = folder.MakeWindow();
    w->show();  // drops land on laid-out lists
    TListBox* page = w->currentPage();
    ASSERT_NE(page, nullptr);
    // The first `n` page items dropped below the items of `list`, in drops of at most the
    // page's 60 items: drops are carried out past every limit.
    const auto dropInto = [&](const QString& list, int n) {
        for (int done = 0; done < n;) {
            const int now = std::min(60, n - done);
            page->clearSelection();
            for (int row = 0; row < now; ++row) {
                page->SetRowSelected(row, true);
            }
            ASSERT_TRUE(WindowDriver::drag(page, w->list(list), -1));
            done += now;
        }
    };

    struct Case {
        const char* Name;
        int In, Out, C, D, Selected;
        const char* InBytes;
        const char* OutBytes;
        bool AddIn, AddOut, MoreDemand, MoreControllers;
        int MaxDemand, MaxControllers;
    };
    const Case cases[] = {
        {"empty document", 0, 0, 1, 0, 0, "2", "1", true, true, true, true, 10, 31},
        {"50 selected on the page", 0, 0, 1, 0, 50, "2", "1", true, true, true, true, 10, 31},
        {"51 selected on the page", 0, 0, 1, 0, 51, "2", "1", false, false, true, true, 10, 31},
        {"ten requests", 0, 0, 1, 10, 0, "62", "61", true, true, true, true, 10, 31},
        // 30 + 20 functions: the function limit is reached, 60 + 2 = 62 and 40 + 1 = 41 bytes.
        {"50 functions", 30, 20, 1, 0, 0, "62", "41", true, true, true, true, 10, 2},
        {"50 functions and one more selected", 30, 20, 1, 0, 1, "62", "41", false, false, true,
         true, 10, 2},
        // 2 x 2 x 39 + 2 = 158: no room for 2 x 2 more input bytes, nor for 6 more.
        {"39 inputs, 2 controllers", 39, 0, 2, 0, 0, "158", "1", false, true, false, false, 0, 2},
        {"20 inputs, 3 controllers", 20, 0, 3, 0, 0, "122", "1", true, true, true, false, 6, 3},
        {"20 inputs, 3 controllers, 6 requests", 20, 0, 3, 6, 0, "158", "37", false, true, false,
         false, 6, 3},
        {"3 and 2, one request", 3, 2, 1, 1, 0, "14", "11", true, true, true, true, 10, 25},
        // 2 x 31 + 60 + 2 = 124; one more function needs 62 bytes.
        {"31 controllers, 10 requests", 1, 1, 31, 10, 0, "124", "123", false, false, true, true, 10,
         31},
        {"80 inputs after drops", 80, 0, 1, 0, 0, "162", "1", false, false, false, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The settings first, on an empty document that allows them, then the functions.
        w->discardChanges();
        w->click("toolbtnNew");
        w->paste("txtConnectedControllers", QString::number(c.C));
        w->paste("txtNumberOfDemandData", QString::number(c.D));
        dropInto("listInputParams", c.In);
        dropInto("listOutputParams", c.Out);
        ASSERT_EQ(w->document().ConnectedControllers, c.C);
        ASSERT_EQ(w->document().NumberOfDemandData, c.D);
        ASSERT_EQ(w->document().InputParams.size(), static_cast<std::size_t>(c.In));
        page->clearSelection();
        for (int row = 0; row < c.Selected; ++row) {
            page->SetRowSelected(row, true);  // each change refreshes through the page's click
        }
        EXPECT_EQ(w->label("lblInputBytes")->text(), c.InBytes);
        EXPECT_EQ(w->label("lblOutputBytes")->text(), c.OutBytes);
        EXPECT_EQ(w->find<QPushButton>("cmdAddToInput")->isEnabled(), c.AddIn);
        EXPECT_EQ(w->find<QPushButton>("cmdAddToOutput")->isEnabled(), c.AddOut);
        EXPECT_EQ(w->document().Bytes.CanIncreaseDemandData, c.MoreDemand);
        EXPECT_EQ(w->document().Bytes.CanIncreaseControllers, c.MoreControllers);
        EXPECT_EQ(w->document().Bytes.MaxNumberOfDemandData, c.MaxDemand);
        EXPECT_EQ(w->document().Bytes.MaxConnectedControllers, c.MaxControllers);
        EXPECT_TRUE(w->find<QPushButton>("cmdDeleteFromInput")->isEnabled());
        EXPECT_TRUE(w->find<QPushButton>("cmdClearOutput")->isEnabled());
        EXPECT_GE(w->label("lblInputBytes")->width(),
                  w->label("lblInputBytes")->sizeHint().width());
    }
}

TEST_F(Selection, TheAddButtonsFollowThePageShownAndItsSelection)
{
    // 19 controllers and 3 inputs: 2 x 19 x 3 + 2 = 116 bytes; one more function (38 bytes) fits,
    // two do not.
    quorvel::GsdDocument document;
    document.InputParams = Records(3);
    document.ConnectedControllers = 19;
    ASSERT_TRUE(w->load(document));
    WindowDriver::select(page, {0, 1});
    EXPECT_FALSE(w->find<QPushButton>("cmdAddToInput")->isEnabled());  // the page's click refreshed

    TListBox* second = w->page(1);
    WindowDriver::select(second, {0});
    w->find<QTabWidget>("pageDevParams")->setCurrentIndex(1);
    EXPECT_EQ(w->currentPage(), second);
    EXPECT_EQ(second->count(), 3);
    EXPECT_TRUE(w->find<QPushButton>("cmdAddToInput")->isEnabled());

    QTest::mouseClick(w->find<QPushButton>("cmdAddToInput"), Qt::LeftButton);
    EXPECT_EQ(w->list("listInputParams")->RowText(3), "Echo [E1]");

    // Back on the first page its selection is still there.
    w->find<QTabWidget>("pageDevParams")->setCurrentIndex(0);
    EXPECT_EQ(w->currentPage(), page);
    EXPECT_EQ(page->SelectedCount(), 2);
    EXPECT_FALSE(w->find<QPushButton>("cmdAddToInput")->isEnabled());
}

TEST_F(Selection, ResetEmptiesTheDocumentAndKeepsTheDescription)
{
    Add(true, {0, 1});
    Add(false, {2});
    w->edit("txtNumberOfDemandData")->setText("3");
    w->edit("txtConnectedControllers")->setText("4");
    w->edit("txtDescription")->setText("Line 7");
    ASSERT_TRUE(w->saveAs(folder.Path() + "x.gsd"));
    ASSERT_EQ(w->document().NumberOfDemandData, 3);
    ASSERT_EQ(w->document().ConnectedControllers, 4);

    w->click("toolbtnNew");
    EXPECT_EQ(w->list("listInputParams")->count(), 0);
    EXPECT_EQ(w->list("listOutputParams")->count(), 0);
    EXPECT_TRUE(w->document().InputParams.empty());
    EXPECT_TRUE(w->document().OutputParams.empty());
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "0");
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "1");
    EXPECT_EQ(w->document().NumberOfDemandData, 0);
    EXPECT_EQ(w->document().ConnectedControllers, 1);
    EXPECT_EQ(w->label("lblInputBytes")->text(), "2");
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "1");
    EXPECT_EQ(w->edit("txtDescription")->text(), "Line 7");
    EXPECT_TRUE(w->fileName().isEmpty());
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K )");
    EXPECT_EQ(page->SelectedCount(), 1);  // the page selection is the user's, not the document's
}

TEST_F(Selection, TheSelectionListsShowTheItemTexts)
{
    // A function that no page lists, as only a GSD file brings it: its name comes from no page.
    quorvel::GsdDocument document;
    document.OutputParams.push_back(quorvel::MakeFunctionID('A', '1'));
    document.OutputParams.push_back(quorvel::MakeFunctionID(0x00, 0xFF));
    ASSERT_TRUE(w->load(document));
    EXPECT_EQ(w->items("listOutputParams"),
              (QStringList{"Alpha [A1]", "Unknown Function Number... [x0x-1]"}));
    w->click("cmdClearOutput");
    EXPECT_EQ(w->list("listOutputParams")->count(), 0);
}

// The arrow keys move the selection of a selection list, so that Delete acts on the row they
// reach without Space first; Shift extends it.
TEST_F(Selection, ArrowKeysMoveTheSelectionAndDeleteTakesIt)
{
    Add(false, {0, 1, 2, 3});
    TListBox* list = w->list("listOutputParams");
    w->key("listOutputParams", Qt::Key_Down);  // no current row yet: the first
    EXPECT_EQ(list->SelectedFlags(), (quorvel::Selected{true, false, false, false}));
    w->key("listOutputParams", Qt::Key_Down);
    w->key("listOutputParams", Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->SelectedFlags(), (quorvel::Selected{false, true, true, false}));
    w->key("listOutputParams", Qt::Key_Delete);
    EXPECT_EQ(w->items("listOutputParams"), (QStringList{"Alpha [A1]", "Delta [D1]"}));
    w->key("listOutputParams", Qt::Key_Up);
    w->key("listOutputParams", Qt::Key_Delete);
    EXPECT_EQ(w->items("listOutputParams").size(), 1);
}

// An empty list with the focus shows it: its viewport is drawn otherwise than without it.
TEST_F(Selection, FocusOnAnEmptyListIsShown)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
    for (const QString name : {"listInputParams", "listOutputParams"}) {
        SCOPED_TRACE(name.toStdString());
        TListBox* list = w->list(name);
        ASSERT_EQ(list->count(), 0);
        w->edit("txtDescription")->setFocus();
        QCoreApplication::processEvents();
        const QImage unfocused = list->viewport()->grab().toImage();
        list->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(list->hasFocus());
        const QImage focused = list->viewport()->grab().toImage();
        EXPECT_NE(focused, unfocused);
    }
}
