// The selection editor on the real window: Add, Delete and Clear, the keys of the selection
// lists, the group box click, the byte counts and the Add buttons, the current page, the reset.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Page Unit_A lists Alpha [A1], Bravo [B1], Charlie [C1], Delta [D1], then Controller Status.
class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Copy("window/Unit_A.fnl");
        folder.Copy("window/Unit_B.fnl");
        w = folder.MakeWindow();
        page = w->CurrentPageList;
        ASSERT_NE(page, nullptr);
    }

    // Adds the page items at `rows` to the input or output selection by its Add button.
    void Add(bool input, std::initializer_list<int> rows) {
        SelectRows(page, rows);
        QTest::mouseClick(input ? w->cmdAddToInput : w->cmdAddToOutput, Qt::LeftButton);
    }

    static QStringList Names(const quorvel::DequeFunctionID& params) {
        QStringList names;
        for (const auto& record : params) {
            names << QString::fromStdString(record.Name);
        }
        return names;
    }

    TempProgramFolder folder;
    std::unique_ptr<TfrmMain> w;
    TListBox* page = nullptr;
};

// `n` records with distinct identifiers.
quorvel::DequeFunctionID Records(int n) {
    quorvel::DequeFunctionID records;
    for (int i = 0; i < n; ++i) {
        quorvel::FunctionID_t record = quorvel::MakeFunctionID('a' + i % 26, 'A' + i / 26);
        record.Name = "F" + std::to_string(i);
        records.push_back(record);
    }
    return records;
}

}  // namespace

TEST_F(Selection, AddAppendsThePageSelectionInPageOrder) {
    Add(true, {3, 1});
    EXPECT_EQ(ItemTexts(w->listInputParams), (QStringList{"Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(w->lblInputBytes->text(), "6");  // 2 x 1 controller x 2 functions + 2

    // The same selection again, then more after it: appended, duplicates kept.
    Add(true, {3, 1});
    Add(true, {0, 2});
    EXPECT_EQ(Names(w->InputParams),
              (QStringList{"Bravo", "Delta", "Bravo", "Delta", "Alpha", "Charlie"}));
    EXPECT_EQ(ItemTexts(w->listInputParams).size(), 6);
    // The page selection stays, ready for the other list; the flags travel with the copies.
    EXPECT_EQ(page->SelectedCount(), 2);
    QTest::mouseClick(w->cmdAddToOutput, Qt::LeftButton);
    EXPECT_EQ(ItemTexts(w->listOutputParams), (QStringList{"Alpha [A1]", "Charlie [C1]"}));
    EXPECT_TRUE(w->OutputParams[1].Flag3);
    EXPECT_EQ(w->lblOutputBytes->text(), "5");

    // Nothing selected: the selection stays the same.
    page->clearSelection();
    QTest::mouseClick(w->cmdAddToOutput, Qt::LeftButton);
    EXPECT_EQ(ItemTexts(w->listOutputParams), (QStringList{"Alpha [A1]", "Charlie [C1]"}));
    EXPECT_EQ(w->lblOutputBytes->text(), "5");

    // The last item of the page, Controller Status, is added like any other.
    Add(false, {4});
    EXPECT_EQ(w->listOutputParams->item(2)->text(), "Controller Status [x0x1]");
}

TEST_F(Selection, DeleteRemovesTheSelectedItems) {
    Add(true, {0, 1, 2, 3});
    SelectRows(w->listInputParams, {0, 2});
    QTest::mouseClick(w->cmdDeleteFromInput, Qt::LeftButton);
    EXPECT_EQ(ItemTexts(w->listInputParams), (QStringList{"Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(Names(w->InputParams), (QStringList{"Bravo", "Delta"}));
    EXPECT_EQ(w->lblInputBytes->text(), "6");

    // Nothing selected: nothing goes, the counts are refreshed.
    w->listInputParams->clearSelection();
    w->lblInputBytes->setText("stale");
    QTest::mouseClick(w->cmdDeleteFromInput, Qt::LeftButton);
    EXPECT_EQ(Names(w->InputParams), (QStringList{"Bravo", "Delta"}));
    EXPECT_EQ(w->lblInputBytes->text(), "6");

    // An empty list: nothing at all, not even a refresh.
    w->lblOutputBytes->setText("stale");
    QTest::mouseClick(w->cmdDeleteFromOutput, Qt::LeftButton);
    EXPECT_EQ(w->lblOutputBytes->text(), "stale");
}

TEST_F(Selection, ClearEmptiesOneListAndAlwaysRefreshes) {
    Add(true, {0, 1});
    Add(false, {2});
    QTest::mouseClick(w->cmdClearInput, Qt::LeftButton);
    EXPECT_EQ(w->listInputParams->count(), 0);
    EXPECT_TRUE(w->InputParams.empty());
    EXPECT_EQ(Names(w->OutputParams), QStringList{"Charlie"});
    EXPECT_EQ(w->lblInputBytes->text(), "2");

    w->lblInputBytes->setText("stale");
    QTest::mouseClick(w->cmdClearInput, Qt::LeftButton);
    EXPECT_EQ(w->lblInputBytes->text(), "2");
}

TEST_F(Selection, DeleteAndDKeysDeleteInEitherList) {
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
            TListBox* list = input ? w->listInputParams : w->listOutputParams;
            QPushButton* clear = input ? w->cmdClearInput : w->cmdClearOutput;
            QTest::mouseClick(clear, Qt::LeftButton);
            Add(input, {0, 3, 1});  // Alpha, Bravo, Delta
            SelectRows(list, {0});
            QTest::keyClick(list, static_cast<Qt::Key>(c.Key), c.Modifiers);
            const quorvel::DequeFunctionID& params = input ? w->InputParams : w->OutputParams;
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
    SelectRows(w->listInputParams, {});
    QTest::keyClick(w->listInputParams, Qt::Key_D);
    EXPECT_EQ(w->listInputParams->SelectedCount(), 0);
}

TEST_F(Selection, AClickOnTheOutputGroupBoxChangesNothing) {
    Add(false, {0, 1});
    SelectRows(w->listOutputParams, {0});
    QTest::mouseClick(w->grpOutputParams, Qt::LeftButton, {}, QPoint(300, 172));
    w->cmdClearClick(w->grpOutputParams);
    w->cmdClearClick(w->grpInputParams);
    w->cmdClearClick(nullptr);
    EXPECT_EQ(Names(w->OutputParams), (QStringList{"Alpha", "Bravo"}));
    EXPECT_EQ(w->listOutputParams->count(), 2);

    TListBox* list = nullptr;
    quorvel::DequeFunctionID* params = nullptr;
    EXPECT_EQ(w->ButtonToList(w->grpOutputParams, list, params), nullptr);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(w->ButtonToList(w->cmdClearOutput, list, params), w->cmdClearOutput);
    EXPECT_EQ(list, w->listOutputParams);
    EXPECT_EQ(params, &w->OutputParams);
    params = nullptr;
    EXPECT_FALSE(w->ListToParams(page, params));
    EXPECT_EQ(params, nullptr);
    EXPECT_TRUE(w->ListToParams(w->listInputParams, params));
    EXPECT_EQ(params, &w->InputParams);
}

TEST(SelectionCounts, TheByteRuleDrivesTheCountsAndTheAddButtons) {
    TempProgramFolder folder;
    QByteArray many;
    for (int i = 0; i < 60; ++i) {
        many += "\"" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('A' + i / 26)) +
                "\" \"F\" 0 0 0\n";
    }
    folder.Write("Many.fnl", many);
    const auto w = folder.MakeWindow();
    TListBox* page = w->CurrentPageList;
    ASSERT_NE(page, nullptr);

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
        {"50 functions and one more selected", 30, 20, 1, 0, 1, "62", "41", false, false, true, true, 10, 2},
        // 2 x 2 x 39 + 2 = 158: no room for 2 x 2 more input bytes, nor for 6 more.
        {"39 inputs, 2 controllers", 39, 0, 2, 0, 0, "158", "1", false, true, false, false, 0, 2},
        {"20 inputs, 3 controllers", 20, 0, 3, 0, 0, "122", "1", true, true, true, false, 6, 3},
        {"20 inputs, 3 controllers, 6 requests", 20, 0, 3, 6, 0, "158", "37", false, true, false, false, 6, 3},
        {"3 and 2, one request", 3, 2, 1, 1, 0, "14", "11", true, true, true, true, 10, 25},
        // 2 x 31 + 60 + 2 = 124; one more function needs 62 bytes.
        {"31 controllers, 10 requests", 1, 1, 31, 10, 0, "124", "123", false, false, true, true, 10, 31},
        {"80 inputs after drops", 80, 0, 1, 0, 0, "162", "1", false, false, false, false, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        w->InputParams = Records(c.In);
        w->OutputParams = Records(c.Out);
        w->ConnectedControllers = c.C;
        w->NumberOfDemandData = c.D;
        page->clearSelection();
        for (int row = 0; row < c.Selected; ++row) {
            page->item(row)->setSelected(true);  // each change refreshes through the page's click
        }
        w->UpdateByteCounts();
        EXPECT_EQ(w->lblInputBytes->text(), c.InBytes);
        EXPECT_EQ(w->lblOutputBytes->text(), c.OutBytes);
        EXPECT_EQ(w->cmdAddToInput->isEnabled(), c.AddIn);
        EXPECT_EQ(w->cmdAddToOutput->isEnabled(), c.AddOut);
        EXPECT_EQ(w->CanIncreaseDemandData, c.MoreDemand);
        EXPECT_EQ(w->CanIncreaseControllers, c.MoreControllers);
        EXPECT_EQ(w->MaxNumberOfDemandData, c.MaxDemand);
        EXPECT_EQ(w->MaxConnectedControllers, c.MaxControllers);
        EXPECT_TRUE(w->cmdDeleteFromInput->isEnabled());
        EXPECT_TRUE(w->cmdClearOutput->isEnabled());
        EXPECT_GE(w->lblInputBytes->width(), w->lblInputBytes->sizeHint().width());
    }
}

TEST_F(Selection, TheAddButtonsFollowThePageShownAndItsSelection) {
    // 19 controllers and 3 inputs: 2 x 19 x 3 + 2 = 116 bytes; one more function (38 bytes) fits,
    // two do not.
    w->InputParams = Records(3);
    w->ConnectedControllers = 19;
    SelectRows(page, {0, 1});
    EXPECT_FALSE(w->cmdAddToInput->isEnabled());  // the page's click refreshed

    TListBox* second = w->FindPageList(w->pageDevParams->widget(1));
    SelectRows(second, {0});
    w->pageDevParams->setCurrentIndex(1);
    EXPECT_EQ(w->CurrentPage, &w->Catalogue[1]);
    EXPECT_EQ(w->CurrentPageList, second);
    EXPECT_EQ(w->CurrentPageCount, 3);
    EXPECT_TRUE(w->cmdAddToInput->isEnabled());

    QTest::mouseClick(w->cmdAddToInput, Qt::LeftButton);
    EXPECT_EQ(w->listInputParams->item(3)->text(), "Echo [E1]");

    // Back on the first page its selection is still there.
    w->pageDevParams->setCurrentIndex(0);
    EXPECT_EQ(w->CurrentPageList, page);
    EXPECT_EQ(page->SelectedCount(), 2);
    EXPECT_FALSE(w->cmdAddToInput->isEnabled());
}

TEST_F(Selection, ResetEmptiesTheDocumentAndKeepsTheDescription) {
    Add(true, {0, 1});
    Add(false, {2});
    w->txtNumberOfDemandData->setText("3");
    w->txtConnectedControllers->setText("4");
    w->txtDescription->setText("Line 7");
    w->CurrentFileName = "/tmp/x.gsd";
    w->setWindowTitle("something else");
    ASSERT_EQ(w->NumberOfDemandData, 3);
    ASSERT_EQ(w->ConnectedControllers, 4);

    w->ResetDocument();
    EXPECT_EQ(w->listInputParams->count(), 0);
    EXPECT_EQ(w->listOutputParams->count(), 0);
    EXPECT_TRUE(w->InputParams.empty());
    EXPECT_TRUE(w->OutputParams.empty());
    EXPECT_EQ(w->txtNumberOfDemandData->text(), "0");
    EXPECT_EQ(w->txtConnectedControllers->text(), "1");
    EXPECT_EQ(w->NumberOfDemandData, 0);
    EXPECT_EQ(w->ConnectedControllers, 1);
    EXPECT_EQ(w->lblInputBytes->text(), "2");
    EXPECT_EQ(w->lblOutputBytes->text(), "1");
    EXPECT_EQ(w->txtDescription->text(), "Line 7");
    EXPECT_TRUE(w->CurrentFileName.isEmpty());
    EXPECT_EQ(w->windowTitle(), "TOVANE GSD File Editor ( for ZEL-K )");
    EXPECT_EQ(page->SelectedCount(), 1);  // the page selection is the user's, not the document's
}

TEST_F(Selection, ShowFunctionsListsTheItemTexts) {
    quorvel::DequeFunctionID records;
    records.push_back(quorvel::MakeFunctionID('M', '1'));
    records.back().Name = "Measured";
    records.push_back(quorvel::MakeFunctionID(0x00, 0xFF));  // only a GSD file brings this one
    records.back().Name = "Odd";
    w->ShowFunctions(w->listOutputParams, records);
    EXPECT_EQ(ItemTexts(w->listOutputParams), (QStringList{"Measured [M1]", "Odd [x0x-1]"}));
    w->ShowFunctions(w->listOutputParams, {});
    EXPECT_EQ(w->listOutputParams->count(), 0);
}
