// The station settings fields on the real window: validation on every change, on Enter and when
// the focus leaves; the up-down controls; the description's quotes and its byte limit.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/UpDown.h"
#include "app/frmMain_Src.h"
#include "selection/ByteRule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

quorvel::DequeFunctionID Records(int n)
{
    quorvel::DequeFunctionID records;
    for (int i = 0; i < n; ++i) {
        records.push_back(quorvel::MakeFunctionID('a' + i % 26, 'A' + i / 26));
    }
    return records;
}

// Sets the field's text without raising its change event, so that only the event under test
// validates it.
void SetQuietly(QLineEdit* edit, const QString& text)
{
    const bool blocked = edit->blockSignals(true);
    edit->setText(text);
    edit->blockSignals(blocked);
}

}  // namespace

TEST(Fields, EveryChangeOfANumberIsValidated)
{
    struct Case {
        const char* Name;
        bool Controllers;    // which field
        int Inputs;          // input functions in the document
        const char* Before;  // the field's text set first (validated)
        const char* Typed;   // typed over the whole text selected; "" empties the field
        const char* Shown;
        int Stored;
    };
    const Case cases[] = {
        {"emptied demand field", false, 0, "3", "", "0", 0},
        {"emptied controllers field", true, 0, "4", "", "1", 1},
        {"letter in the demand field", false, 0, "3", "x", "3", 3},
        {"letter in the controllers field", true, 0, "4", "x", "4", 4},
        {"zero controllers", true, 0, "4", "0", "1", 1},
        // "1" is accepted, then "15" is bounded to the maximum.
        {"15 requests", false, 0, "0", "15", "10", 10},
        // 2 x 3 x 20 + 2 = 122 input bytes leave room for (160 - 122) / 6 = 6 requests.
        {"15 requests with 20 inputs and 3 controllers", false, 20, "0", "15", "6", 6},
        // Two characters at most: the third digit is refused, "10" stays.
        {"three digits", false, 0, "0", "105", "10", 10},
        {"31 controllers", true, 0, "1", "31", "31", 31},
        {"40 controllers", true, 0, "1", "40", "31", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        const auto w = folder.MakeWindow();
        QLineEdit* edit =
            c.Controllers ? w->edit("txtConnectedControllers") : w->edit("txtNumberOfDemandData");
        if (c.Inputs > 0) {
            quorvel::GsdDocument document;
            document.InputParams = Records(c.Inputs);
            document.ConnectedControllers = 3;
            ASSERT_TRUE(w->load(document));
        }
        edit->setText(c.Before);
        edit->selectAll();
        if (*c.Typed == 0) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        w->type(edit->objectName(), c.Typed);
        EXPECT_EQ(edit->text(), c.Shown);
        EXPECT_EQ(
            c.Controllers ? w->document().ConnectedControllers : w->document().NumberOfDemandData,
            c.Stored);
    }
}

TEST(Fields, PastedNumbersAreBoundedAndRefusedIncreasesUndone)
{
    TempProgramFolder folder;
    QByteArray many;  // a page of 41 functions
    for (int i = 0; i < 41; ++i) {
        many += "\"" + QByteArray(1, char('a' + i % 26)) + QByteArray(1, char('A' + i / 26)) +
                "\" \"F\" 0 0 0\n";
    }
    folder.Write("Many.fnl", many);
    const auto w = folder.MakeWindow();
    w->show();  // drops land on laid-out lists

    w->paste("txtNumberOfDemandData", "-5");
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "0");
    EXPECT_EQ(w->document().NumberOfDemandData, 0);

    // 39 inputs and 2 controllers: 158 input bytes, no controller more.
    quorvel::GsdDocument document;
    document.InputParams = Records(39);
    document.ConnectedControllers = 2;
    ASSERT_TRUE(w->load(document));
    ASSERT_EQ(w->document().ConnectedControllers, 2);
    ASSERT_FALSE(w->document().Bytes.CanIncreaseControllers);
    w->paste("txtConnectedControllers", "3");
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "2");
    w->paste("txtConnectedControllers", "1");
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "1");
    EXPECT_EQ(w->document().ConnectedControllers, 1);
    EXPECT_EQ(w->label("lblInputBytes")->text(), "80");  // 2 x 1 x 39 + 2

    // 80 inputs leave no room even for one controller: the upper bound 0 wins over the lower
    // bound 1, and the chain of changes still comes to an end.
    TListBox* page = w->currentPage();
    ASSERT_EQ(page->count(), 42);  // and the Controller Status
    page->selectAll();
    page->SetRowSelected(41, false);
    ASSERT_TRUE(WindowDriver::drag(page, w->list("listInputParams"), -1));
    ASSERT_EQ(w->document().InputParams.size(), 80u);
    w->paste("txtConnectedControllers", "0");
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "0");
    EXPECT_EQ(w->document().ConnectedControllers, 0);
}

TEST(Fields, EnterValidatesAndNeverReachesTheField)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    for (QLineEdit* edit : {w->edit("txtNumberOfDemandData"), w->edit("txtConnectedControllers")}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QSignalSpy returns(edit, &QLineEdit::returnPressed);
        SetQuietly(edit, "45");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->text(), edit == w->edit("txtNumberOfDemandData") ? "10" : "31");
        SetQuietly(edit, "");
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(edit->text(), edit == w->edit("txtNumberOfDemandData") ? "0" : "1");
        EXPECT_EQ(returns.count(), 0);
    }
}

TEST(Fields, TheFocusLeavingAFieldValidatesIt)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    for (QLineEdit* edit : {w->edit("txtNumberOfDemandData"), w->edit("txtConnectedControllers")}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        SetQuietly(edit, "-7");
        w->leave(edit->objectName(), Qt::TabFocusReason);
        EXPECT_EQ(edit->text(), edit == w->edit("txtNumberOfDemandData") ? "0" : "1");
    }
    SetQuietly(w->edit("txtConnectedControllers"), "12");
    w->leave("txtConnectedControllers", Qt::MouseFocusReason);
    EXPECT_EQ(w->document().ConnectedControllers, 12);
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "1");
}

TEST(Fields, TheUpDownsStepTheTextWithinTheirFixedRange)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    TUpDown* demand = w->find<TUpDown>("updownNumberOfDemandData");
    TUpDown* controllers = w->find<TUpDown>("updownConnectedControllers");

    QTest::mouseClick(demand->upButton(), Qt::LeftButton);
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "1");
    EXPECT_EQ(w->document().NumberOfDemandData, 1);
    QTest::keyClick(w->edit("txtNumberOfDemandData"), Qt::Key_Up);
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "2");
    QTest::keyClick(w->edit("txtNumberOfDemandData"), Qt::Key_Down);
    QTest::mouseClick(demand->downButton(), Qt::LeftButton);
    QTest::mouseClick(demand->downButton(), Qt::LeftButton);  // no wrap at 0
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "0");

    w->edit("txtConnectedControllers")->setText("30");
    QTest::mouseClick(controllers->upButton(), Qt::LeftButton);
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "31");
    QTest::mouseClick(controllers->upButton(), Qt::LeftButton);  // no wrap at 31
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "31");
    EXPECT_EQ(w->document().ConnectedControllers, 31);

    // The range is fixed; the validation then holds the byte limits: with 20 inputs and
    // 3 controllers six requests are the most.
    quorvel::GsdDocument document;
    document.InputParams = Records(20);
    document.ConnectedControllers = 3;
    document.NumberOfDemandData = 6;
    ASSERT_TRUE(w->load(document));
    QTest::mouseClick(demand->upButton(), Qt::LeftButton);
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "6");
    EXPECT_EQ(w->document().NumberOfDemandData, 6);
    // A text that is no number steps from the last position.
    SetQuietly(w->edit("txtNumberOfDemandData"), "x");
    demand->setPosition(4);
    demand->Step(-1);
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "3");
    EXPECT_EQ(demand->focusPolicy(), Qt::NoFocus);
}

// The arrow keys in a number field step it as the up-down beside it does, and never reach the
// field itself (its caret stays where it was).
TEST(Fields, TheArrowKeysOfANumberFieldStepItFromTheKeyboard)
{
    struct Case {
        const char* Field;
        const char* Before;
        Qt::Key Key;
        const char* Shown;
    };
    const Case cases[] = {
        {"txtNumberOfDemandData", "3", Qt::Key_Down, "2"},
        {"txtNumberOfDemandData", "3", Qt::Key_Up, "4"},
        {"txtNumberOfDemandData", "0", Qt::Key_Down, "0"},
        {"txtConnectedControllers", "5", Qt::Key_Down, "4"},
        {"txtConnectedControllers", "5", Qt::Key_Up, "6"},
        {"txtConnectedControllers", "1", Qt::Key_Down, "1"},
    };
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.Field) + " " + c.Before + " " + (c.Key == Qt::Key_Up ? "Up" : "Down");
        w->edit(c.Field)->setText(c.Before);
        w->edit(c.Field)->setFocus();
        w->edit(c.Field)->setCursorPosition(0);
        w->key(c.Field, c.Key);
        EXPECT_EQ(w->text(c.Field), c.Shown) << name;
        const int stored = QString(c.Field) == "txtNumberOfDemandData"
                               ? w->document().NumberOfDemandData
                               : w->document().ConnectedControllers;
        EXPECT_EQ(stored, QString(c.Shown).toInt()) << name;
    }
}

// Tab goes round the window's controls; the arrows of the up-downs and the scroll arrows of a
// page bar too narrow for its tabs are for the pointer only.
TEST(Fields, TabNeverStopsOnTheArrowsOfTheUpDownsOrOfThePageBar)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    for (int i = 0; i < 12; ++i) {
        folder.Write(QString("Function_List_Number_%1.fnl").arg(i), "\"A1\", \"Alpha\", 1, 1, 0\n");
    }
    const auto w = folder.MakeWindow();
    w->show();
    w->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
    w->edit("txtNumberOfDemandData")->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    for (int i = 0; i < 40; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        visited << focused;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    const auto* bar = w->find<QTabWidget>("pageDevParams")->tabBar();
    const auto arrows = bar->findChildren<QToolButton*>();
    ASSERT_TRUE(std::any_of(arrows.begin(), arrows.end(), [](const QToolButton* arrow) {
        return arrow->isVisible();
    })) << "the page bar has room for all its tabs: no arrow to stop on";
    for (QWidget* focused : visited) {
        EXPECT_NE(focused->parentWidget(), bar)
            << focused->metaObject()->className() << " of the page bar took the focus";
        EXPECT_EQ(qobject_cast<TUpDown*>(focused->parentWidget()), nullptr)
            << focused->objectName().toStdString() << " of "
            << focused->parentWidget()->objectName().toStdString() << " took the focus";
    }
    // The walk went round: both number fields and the description were reached by Tab.
    EXPECT_TRUE(visited.contains(w->edit("txtConnectedControllers")));
    EXPECT_TRUE(visited.contains(w->edit("txtDescription")));
    EXPECT_GE(visited.count(w->edit("txtNumberOfDemandData")), 2);
}

// A larger window gives its room to the lists: the function list pages (also those not shown
// yet) and the two selection lists grow, every other control keeps its designed size, and back
// at the designed size, which is the least, everything is where it was.
TEST(Fields, ALargerWindowGivesTheRoomToTheListsAndTheDesignedSizeIsTheLeast)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.Write("Second.fnl", "\"A1\", \"Alpha\", 1, 1, 0\n");
    const auto w = folder.MakeWindow();
    w->show();
    QMainWindow& window = w->window();
    const QSize designed = window.size();
    EXPECT_EQ(window.minimumSize(), designed);

    auto* pages = w->find<QTabWidget>("pageDevParams");
    ASSERT_EQ(pages->count(), 2);
    const QStringList names = {"listInputParams",
                               "listOutputParams",
                               "cmdAddToInput",
                               "cmdClearOutput",
                               "lblRead",
                               "lblOutputBytes",
                               "txtNumberOfDemandData",
                               "updownConnectedControllers",
                               "txtDescription",
                               "toolbtnWebPage",
                               "grpInputParams",
                               "grpOutputParams"};
    const auto placesOf = [&] {
        std::map<QString, QRect> places;
        for (const QString& name : names) {
            QWidget* control = w->find<QWidget>(name);
            places[name] = QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
        }
        places["page list"] = QRect(QPoint(), w->currentPage()->size());
        return places;
    };
    const auto before = placesOf();
    const QSize firstList = w->currentPage()->size();

    window.resize(designed + QSize(201, 101));
    QApplication::processEvents();
    const auto after = placesOf();
    const auto grew = [&](const QString& name) {
        return after.at(name).size() - before.at(name).size();
    };
    EXPECT_EQ(grew("page list"), QSize(100, 101));
    EXPECT_EQ(grew("listInputParams"), QSize(101, 50));
    EXPECT_EQ(grew("listOutputParams"), QSize(101, 51));
    for (const char* fixed : {"cmdAddToInput", "cmdClearOutput", "txtNumberOfDemandData",
                              "updownConnectedControllers", "txtDescription", "toolbtnWebPage"}) {
        EXPECT_EQ(grew(fixed), QSize(0, 0)) << fixed;
    }
    // Beside the list each follows: the buttons move with their group, the counts under the
    // list, the number fields under the pages.
    EXPECT_EQ(after.at("cmdAddToInput").topLeft() - before.at("cmdAddToInput").topLeft(),
              QPoint(100, 0));
    EXPECT_EQ(after.at("cmdClearOutput").topLeft() - before.at("cmdClearOutput").topLeft(),
              QPoint(100, 50));
    EXPECT_EQ(after.at("lblRead").topLeft() - before.at("lblRead").topLeft(), QPoint(100, 50));
    EXPECT_EQ(after.at("lblOutputBytes").topLeft() - before.at("lblOutputBytes").topLeft(),
              QPoint(100, 101));
    EXPECT_EQ(
        after.at("txtNumberOfDemandData").topLeft() - before.at("txtNumberOfDemandData").topLeft(),
        QPoint(0, 101));
    EXPECT_EQ(after.at("toolbtnWebPage").topLeft(), before.at("toolbtnWebPage").topLeft());
    // The page not shown yet has the grown size once it shows.
    pages->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w->currentPage()->size(), firstList + QSize(100, 101));

    window.resize(designed - QSize(50, 50));  // refused below the least size
    QApplication::processEvents();
    EXPECT_EQ(window.size(), designed);
    pages->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(placesOf(), before);
}

// The most dynamic data requests follow the byte counts as they stand after each change of the
// selection: stepping up stops where one more request would pass 160 bytes.
TEST(Fields, SteppingTheDynamicDataUpStopsAtTheLimitOfTheSelectionAsItStands)
{
    TempProgramFolder folder;
    QByteArray page;
    for (int i = 0; i < 39; ++i) {
        page += QString("\"%1%2\", \"Function %3\", 1, 1, 0\n")
                    .arg(QChar('A' + i / 10))
                    .arg(i % 10)
                    .arg(i)
                    .toUtf8();
    }
    folder.Write("Many.fnl", page);
    const auto w = folder.MakeWindow();
    TUpDown* demand = w->find<TUpDown>("updownNumberOfDemandData");
    w->edit("txtConnectedControllers")->setText("2");
    // 2 x 2 x n + 2 input bytes: room for 9 requests with 26 inputs, for none with 39.
    for (int inputs = 1; inputs <= 39; ++inputs) {
        WindowDriver::select(w->currentPage(), {inputs - 1});
        w->click("cmdAddToInput");
        ASSERT_EQ(w->document().InputParams.size(), static_cast<std::size_t>(inputs));
        int most = 0;
        while (most < quorvel::MaxDemandData &&
               quorvel::InputByteCount(inputs, 2, most + 1) <= quorvel::MaxBytesPerDirection) {
            ++most;
        }
        for (int i = 0; i <= quorvel::MaxDemandData; ++i) {
            QTest::mouseClick(demand->upButton(), Qt::LeftButton);
        }
        EXPECT_EQ(w->document().NumberOfDemandData, most) << inputs << " inputs";
        EXPECT_EQ(w->text("txtNumberOfDemandData"), QString::number(most)) << inputs << " inputs";
        EXPECT_EQ(w->text("lblInputBytes"),
                  QString::number(quorvel::InputByteCount(inputs, 2, most)))
            << inputs << " inputs";
        for (int i = 0; i <= quorvel::MaxDemandData; ++i) {
            QTest::mouseClick(demand->downButton(), Qt::LeftButton);
        }
        ASSERT_EQ(w->document().NumberOfDemandData, 0);
    }
}

TEST(Fields, TheDescriptionLosesEveryDoubleQuote)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    QLineEdit* edit = w->edit("txtDescription");

    w->paste(edit->objectName(), "a\"b\"\"c\"d\"");
    EXPECT_EQ(edit->text(), "abcd");
    // A quote typed in the middle goes, and the cursor stays where the typing was.
    edit->setCursorPosition(2);
    w->type(edit->objectName(), "\"X");
    EXPECT_EQ(edit->text(), "abXcd");
    // A text set by the program loses its quotes too.
    edit->setText("\"Q\"");
    EXPECT_EQ(edit->text(), "Q");
}

TEST(Fields, TheDescriptionHoldsTypingToThirtyTwoBytesOfTheCodePage)
{
    struct Case {
        const char* Name;
        const char* CodePage;
        const char* Typed;  // typed character by character
        const char* Pasted;
        const char* Shown;  // after typing, then after pasting over the whole text
        const char* ShownAfterPaste;
    };
    const Case cases[] = {
        // ASCII: one byte each in either code page.
        {"ASCII under UTF-8", "UTF-8", "0123456789012345678901234567890123456789",
         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "01234567890123456789012345678901",
         "abcdefghijklmnopqrstuvwxyzABCDEF"},
        // Kana: two bytes in CP932 (16 fit), three in UTF-8 (10 fit).
        {"kana under CP932", "CP932", "アイウエオカキクケコサシスセソタチツテト",
         "ABCアイウエオカキクケコサシスセソ", "アイウエオカキクケコサシスセソタ",
         "ABCアイウエオカキクケコサシスセ"},
        {"kana under UTF-8", "UTF-8", "アイウエオカキクケコサシス", "ABCアイウエオカキクケコ",
         "アイウエオカキクケコ", "ABCアイウエオカキクケ"},
        // Half-width katakana: one byte in CP932.
        {"half-width kana under CP932", "CP932", "ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵ",
         "ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵ", "ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲ",
         "ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺｱｲ"},
        // The quotes count while the text is cut, and then go: 16 pairs of 'A"' fill 32 bytes.
        {"quotes under UTF-8", "UTF-8", "",
         "A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"A\"", "", "AAAAAAAAAAAAAAAA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.SetCodePage(c.CodePage);
        const auto w = folder.MakeWindow();
        ASSERT_EQ(w->window().language().Page.Name(), c.CodePage);
        QLineEdit* edit = w->edit("txtDescription");
        edit->clear();
        w->type(edit->objectName(), Q(c.Typed));
        EXPECT_EQ(edit->text(), Q(c.Shown));
        w->paste(edit->objectName(), Q(c.Pasted));
        EXPECT_EQ(edit->text(), Q(c.ShownAfterPaste));
    }
}

TEST(Fields, ALongerDescriptionSetByTheProgramStaysWhole)
{
    TempProgramFolder folder;
    folder.SetCodePage("CP932");
    const auto w = folder.MakeWindow();
    QLineEdit* edit = w->edit("txtDescription");
    const QString longText =
        Q("長い説明は三十二バイトを超えても読まれた通りに残る");  // 50 bytes in CP932
    edit->setText(longText);
    EXPECT_EQ(edit->text(), longText);
    // Typing into it adds nothing; deleting is allowed.
    edit->end(false);
    w->type(edit->objectName(), "x");
    EXPECT_EQ(edit->text(), longText);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), longText.chopped(1));
    // Replacing a selection with a text of which nothing fits (46 bytes would remain) is refused.
    edit->setSelection(0, 1);
    w->type(edit->objectName(), "y");
    EXPECT_EQ(edit->text(), longText.chopped(1));
}
