// Undo and redo on the real window: every kind of step restores the whole document and is made
// again, typing merges, the Edit menu's texts and states in both languages, the shortcuts, and
// the history's clean state as the document's modified state.
#include "support/TempProgramFolder.h"

#include "app/UpDown.h"
#include "app/frmMain_Src.h"
#include "gsd/Document.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }

// Everything the window shows of its document, and what follows from it.
struct Shown {
    QStringList Input, Output;
    QString Demand, Controllers, Description, InputBytes, OutputBytes;
    bool AddToInput = false, AddToOutput = false;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "in [" << s.Input.join(", ").toStdString() << "] out ["
        << s.Output.join(", ").toStdString() << "] D " << s.Demand.toStdString() << " C "
        << s.Controllers.toStdString() << " \"" << s.Description.toStdString() << "\" bytes "
        << s.InputBytes.toStdString() << "/" << s.OutputBytes.toStdString();
}

Shown Snapshot(const WindowDriver& w)
{
    return {w.items("listInputParams"),      w.items("listOutputParams"),
            w.text("txtNumberOfDemandData"), w.text("txtConnectedControllers"),
            w.text("txtDescription"),        w.text("lblInputBytes"),
            w.text("lblOutputBytes"),        w.enabled("cmdAddToInput"),
            w.enabled("cmdAddToOutput")};
}

// The document every case starts from, opened from a file (so the history is empty):
// input [Alpha, Bravo, Charlie], output [Delta], 2 controllers, 1 request, "Plant".
quorvel::GsdDocument Start()
{
    quorvel::GsdDocument document;
    document.InputParams = {quorvel::MakeFunctionID('A', '1'), quorvel::MakeFunctionID('B', '1'),
                            quorvel::MakeFunctionID('C', '1')};
    document.OutputParams = {quorvel::MakeFunctionID('D', '1')};
    document.ConnectedControllers = 2;
    document.NumberOfDemandData = 1;
    document.Description = "Plant";
    return document;
}

class History : public ::testing::Test {
protected:
    void SetUp() override { folder.Copy("window/Unit_A.fnl"); }

    // A shown window on `arguments` holding the start document, its history empty.
    std::unique_ptr<WindowDriver> Make(const QStringList& arguments = {})
    {
        auto w = folder.MakeWindow(arguments);
        w->show();
        EXPECT_TRUE(w->load(Start()));
        return w;
    }

    static QString Undo(bool english) { return english ? "mnuEditUndo_Eng" : "mnuEditUndo"; }
    static QString Redo(bool english) { return english ? "mnuEditRedo_Eng" : "mnuEditRedo"; }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(History, EveryKindOfStepIsUndoneAndRedoneExactlyInBothLanguages)
{
    struct Case {
        const char* Name;
        const char* English;  // the step's name in the Edit menu
        const char* Japanese;
        std::function<void(WindowDriver&)> Act;
    };
    const Case cases[] = {
        {"add", "Add", "追加",
         [](WindowDriver& w) {
             WindowDriver::select(w.currentPage(), {3, 0});
             w.click("cmdAddToOutput");
         }},
        {"delete button", "Delete", "削除",
         [](WindowDriver& w) {
             w.select("listInputParams", {0, 2});
             w.click("cmdDeleteFromInput");
         }},
        {"delete key", "Delete", "削除",
         [](WindowDriver& w) {
             w.select("listInputParams", {1});
             w.key("listInputParams", Qt::Key_Delete);
         }},
        {"D key", "Delete", "削除",
         [](WindowDriver& w) {
             w.select("listOutputParams", {0});
             w.key("listOutputParams", Qt::Key_D);
         }},
        {"clear", "Clear", "消去", [](WindowDriver& w) { w.click("cmdClearInput"); }},
        {"drop from a page", "Drop", "ドロップ",
         [](WindowDriver& w) {
             WindowDriver::select(w.currentPage(), {1, 2});
             ASSERT_TRUE(WindowDriver::drag(w.currentPage(), w.list("listInputParams"), 1));
         }},
        {"drop within a selection", "Drop", "ドロップ",
         [](WindowDriver& w) {
             w.select("listInputParams", {0});
             ASSERT_TRUE(w.drag("listInputParams", "listInputParams", -1));
         }},
        {"drop between the selections", "Drop", "ドロップ",
         [](WindowDriver& w) {
             w.select("listInputParams", {0, 1});
             ASSERT_TRUE(w.drag("listInputParams", "listOutputParams", 0));
         }},
        {"up-down", "Connected Controllers", "接続コントローラ台数",
         [](WindowDriver& w) {
             QTest::mouseClick(w.find<TUpDown>("updownConnectedControllers")->upButton(),
                               Qt::LeftButton);
         }},
        {"typed request", "Number of Dynamic Data", "動的データ要求の個数",
         [](WindowDriver& w) {
             w.paste("txtNumberOfDemandData", "3");
             w.key("txtNumberOfDemandData", Qt::Key_Return);
         }},
        {"description", "Description", "説明",
         [](WindowDriver& w) { w.type("txtDescription", " 7"); }},
    };
    for (const bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (english ? " (English)" : " (Japanese)"));
            const auto w = Make(english ? QStringList{} : QStringList{"/japanese"});
            const Shown before = Snapshot(*w);
            EXPECT_FALSE(w->enabled(Undo(english)));
            c.Act(*w);
            const Shown after = Snapshot(*w);
            ASSERT_NE(after, before);
            const QString step = english ? QString(c.English) : U8(c.Japanese);
            EXPECT_EQ(w->action(Undo(english))->text(),
                      english ? "&Undo " + step : U8("元に戻す(&U): ") + step);
            EXPECT_FALSE(w->enabled(Redo(english)));

            w->click(Undo(english));
            EXPECT_EQ(Snapshot(*w), before);
            EXPECT_FALSE(w->enabled(Undo(english)));  // one command, one step
            EXPECT_TRUE(w->enabled(Redo(english)));
            EXPECT_EQ(w->action(Redo(english))->text(),
                      english ? "&Redo " + step : U8("やり直し(&R): ") + step);
            EXPECT_EQ(w->action(Undo(english))->text(), english ? "&Undo" : U8("元に戻す(&U)"));

            w->click(Redo(english));
            EXPECT_EQ(Snapshot(*w), after);
            EXPECT_TRUE(w->enabled(Undo(english)));
            EXPECT_FALSE(w->enabled(Redo(english)));
            EXPECT_EQ(w->action(Redo(english))->text(), english ? "&Redo" : U8("やり直し(&R)"));
            EXPECT_EQ(w->document().InputParams.size(),
                      static_cast<std::size_t>(after.Input.size()));
        }
    }
}

TEST_F(History, StepsGoBackInOrderToTheExactDocument)
{
    const auto w = Make();
    std::vector<Shown> states{Snapshot(*w)};
    WindowDriver::select(w->currentPage(), {0, 1, 2, 3});
    w->click("cmdAddToInput");  // 7 inputs
    states.push_back(Snapshot(*w));
    w->select("listInputParams", {6});
    ASSERT_TRUE(w->drag("listInputParams", "listInputParams", 0));  // Delta first
    states.push_back(Snapshot(*w));
    w->click("cmdClearOutput");
    states.push_back(Snapshot(*w));
    w->paste("txtConnectedControllers", "5");
    states.push_back(Snapshot(*w));
    ASSERT_EQ(states.back().InputBytes, "78");  // 2*5*7 + 6*1 + 2

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        w->click("mnuEditUndo_Eng");
        EXPECT_EQ(Snapshot(*w), states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    for (std::size_t i = 1; i < states.size(); ++i) {
        w->click("mnuEditRedo_Eng");
        EXPECT_EQ(Snapshot(*w), states[i]) << "redo to " << i;
    }
    // A new command after an undo drops what could have been made again.
    w->click("mnuEditUndo_Eng");
    w->click("cmdClearInput");
    EXPECT_FALSE(w->enabled("mnuEditRedo_Eng"));
    EXPECT_EQ(w->action("mnuEditUndo_Eng")->text(), "&Undo Clear");
}

TEST_F(History, TypingThatFollowsOnIsOneStep)
{
    const auto w = Make();
    // A quote typed is removed at once; the typing around it is still one step.
    w->type("txtDescription", "ab\"c");
    ASSERT_EQ(w->text("txtDescription"), "Plantabc");
    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtDescription"), "Plant");
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    w->click("mnuEditRedo_Eng");
    EXPECT_EQ(w->text("txtDescription"), "Plantabc");
    w->click("mnuEditUndo_Eng");

    // Another command, or an undo, ends the typing step.
    w->type("txtDescription", "x");
    w->click("cmdClearOutput");
    w->type("txtDescription", "y");
    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtDescription"), "Plantx");
    EXPECT_EQ(w->items("listOutputParams"), QStringList{});
    w->click("mnuEditUndo_Eng");
    w->type("txtDescription", "z");  // after the undo: a step of its own
    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtDescription"), "Plantx");
    EXPECT_EQ(w->items("listOutputParams"), QStringList{"Delta [D1]"});

    // Typing that ends where it began leaves no step.
    const auto fresh = Make();
    fresh->type("txtDescription", "q");
    fresh->key("txtDescription", Qt::Key_Backspace);
    EXPECT_EQ(fresh->text("txtDescription"), "Plant");
    EXPECT_FALSE(fresh->enabled("mnuEditUndo_Eng"));
    EXPECT_FALSE(fresh->modified());
}

TEST_F(History, TypingInANumberFieldIsOneStepOfItsOwnField)
{
    const auto w = Make();
    w->type("txtDescription", "x");
    // "2" selected and "13" typed over it: 1, then 13, one step.
    w->key("txtConnectedControllers", Qt::Key_A, Qt::ControlModifier);
    w->type("txtConnectedControllers", "13");
    ASSERT_EQ(w->text("txtConnectedControllers"), "13");
    EXPECT_EQ(w->action("mnuEditUndo_Eng")->text(), "&Undo Connected Controllers");
    // The up-down's change is a step of its own, though it follows the typing.
    QTest::mouseClick(w->find<TUpDown>("updownConnectedControllers")->upButton(), Qt::LeftButton);
    ASSERT_EQ(w->text("txtConnectedControllers"), "14");

    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtConnectedControllers"), "13");
    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtConnectedControllers"), "2");
    EXPECT_EQ(w->text("txtDescription"), "Plantx");  // the description's typing stands apart
    w->click("mnuEditUndo_Eng");
    EXPECT_EQ(w->text("txtDescription"), "Plant");
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));

    // Typing in another field after a field's typing that came to nothing starts a new step
    // rather than joining an older one of the other field.
    const auto again = Make();
    again->type("txtDescription", "y");
    again->type("txtNumberOfDemandData", "0");               // 1 -> 10
    again->key("txtNumberOfDemandData", Qt::Key_Backspace);  // back to 1: no step left
    again->type("txtNumberOfDemandData", "0");
    ASSERT_EQ(again->text("txtNumberOfDemandData"), "10");
    again->click("mnuEditUndo_Eng");
    EXPECT_EQ(again->text("txtNumberOfDemandData"), "1");
    EXPECT_EQ(again->text("txtDescription"), "Planty");
}

TEST_F(History, NothingElseIsAStep)
{
    folder.Copy("window/Unit_B.fnl");
    const auto w = Make();
    auto* pages = w->find<QTabWidget>("pageDevParams");
    ASSERT_EQ(pages->count(), 2);
    pages->setCurrentIndex(1);                       // another page
    WindowDriver::select(w->currentPage(), {0, 1});  // items selected on it
    w->select("listInputParams", {0, 1});            // and in a selection
    w->click("cmdDeleteFromOutput");                 // Delete with nothing selected
    WindowDriver::select(w->currentPage(), {});
    w->click("cmdAddToInput");                          // Add with nothing selected
    w->key("txtConnectedControllers", Qt::Key_Return);  // a validation that keeps the value
    w->leave("txtNumberOfDemandData");
    w->menu("mnuEdit_Eng")->popup(QPoint(10, 10));  // opening a menu
    w->menu("mnuEdit_Eng")->hide();
    EXPECT_FALSE(w->window().OpenGSDFile(folder.Path() + "missing.gsd"));  // a failed open
    EXPECT_FALSE(w->saveAs(folder.Path() + "missing/doc.gsd"));            // a failed save
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    EXPECT_FALSE(w->modified());
}

TEST_F(History, TheCleanStateIsTheSavedDocument)
{
    TempProgramFolder work;
    const auto w = folder.MakeWindow();
    const QString title = "TOVANE GSD File Editor ( for ZEL-K )";
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->caption(), title);
    EXPECT_EQ(w->window().windowTitle(), title + "[*]");

    WindowDriver::select(w->currentPage(), {0});
    w->click("cmdAddToInput");
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(w->caption(), title + "*");
    EXPECT_EQ(w->window().accessibleName(), title + "*");
    w->click("mnuEditUndo_Eng");  // back to the new document
    EXPECT_FALSE(w->modified());
    w->click("mnuEditRedo_Eng");

    const QString path = work.Path() + "saved.gsd";
    ASSERT_TRUE(w->saveAs(path));
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->caption(), title + " - saved.gsd");
    EXPECT_EQ(w->window().accessibleName(), title + " - saved.gsd");
    EXPECT_TRUE(w->enabled("mnuEditUndo_Eng"));  // saving keeps the history

    w->click("cmdClearInput");
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(w->caption(), title + " - saved.gsd*");
    w->click("mnuEditUndo_Eng");  // back to the saved state: unmodified, and New asks nothing
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->caption(), title + " - saved.gsd");
    w->click("mnuEditUndo_Eng");  // before the save: modified again
    EXPECT_TRUE(w->modified());
    w->click("mnuEditRedo_Eng");
    EXPECT_FALSE(w->modified());
    w->click("toolbtnNew");
    EXPECT_TRUE(work.Platform.Boxes.empty() && folder.Platform.Boxes.empty());
    EXPECT_TRUE(w->items("listInputParams").isEmpty());

    // New and an open start a fresh history.
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    EXPECT_FALSE(w->enabled("mnuEditRedo_Eng"));
    w->click("cmdClearInput");  // nothing to clear: no step
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    WindowDriver::select(w->currentPage(), {1});
    w->click("cmdAddToOutput");
    w->click("mnuEditUndo_Eng");
    EXPECT_TRUE(w->enabled("mnuEditRedo_Eng"));
    ASSERT_TRUE(w->open(path));
    EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
    EXPECT_FALSE(w->enabled("mnuEditRedo_Eng"));
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->items("listInputParams"), QStringList{"Alpha [A1]"});

    // Saving fills an empty description with the model name; that is no step of its own.
    w->paste("txtDescription", "");
    ASSERT_TRUE(w->saveAs(work.Path() + "empty.gsd"));
    EXPECT_EQ(w->text("txtDescription"), "ZEL-K");
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->action("mnuEditUndo_Eng")->text(), "&Undo Description");
}

// One history for the user: wherever the focus is, in a text field too, Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z go through the document's history in its order, as the Edit menu does; a field's
// own undo never puts its text back out of that order.
TEST_F(History, TheKeysActOnTheDocumentWhateverHasFocus)
{
    struct Case {
        const char* Focus;
        std::function<void(const WindowDriver&)> SecondStep;  // made with the focus there
    };
    const auto clearOutput = [](const WindowDriver& w) { w.click("cmdClearOutput"); };
    const Case cases[] = {
        {"txtDescription", [](const WindowDriver& w) { w.type("txtDescription", "x"); }},
        {"txtConnectedControllers",
         [](const WindowDriver& w) {
             w.key("txtConnectedControllers", Qt::Key_A, Qt::ControlModifier);
             w.type("txtConnectedControllers", "31");
         }},
        {"txtNumberOfDemandData",
         [](const WindowDriver& w) { w.type("txtNumberOfDemandData", "0"); }},
        {"listInputParams", clearOutput},
        {"listOutputParams", clearOutput},
        {"", clearOutput},  // the current function list page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Focus);
        const auto w = Make();
        w->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
        QWidget* focus = *c.Focus ? w->find<QWidget>(c.Focus) : w->currentPage();
        const Shown start = Snapshot(*w);
        w->click("cmdClearInput");
        const Shown first = Snapshot(*w);
        focus->setFocus();
        c.SecondStep(*w);
        const Shown second = Snapshot(*w);
        ASSERT_NE(second, first);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());

        // Each key moves the history one step, and the menu shows where it stands.
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(focus, key, modifiers);
        };
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(*w), first);
        EXPECT_EQ(w->action("mnuEditUndo_Eng")->text(), "&Undo Clear");
        EXPECT_TRUE(w->enabled("mnuEditRedo_Eng"));
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(*w), start);
        EXPECT_FALSE(w->enabled("mnuEditUndo_Eng"));
        press(Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing happens
        EXPECT_EQ(Snapshot(*w), start);
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(*w), first);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Snapshot(*w), second);
        EXPECT_FALSE(w->enabled("mnuEditRedo_Eng"));
        press(Qt::Key_Y, Qt::ControlModifier);  // nothing to make again
        EXPECT_EQ(Snapshot(*w), second);

        // The menu and the keys are one history: the menu undoes, the key makes it again.
        w->click("mnuEditUndo_Eng");
        EXPECT_EQ(Snapshot(*w), first);
        press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(*w), second);
        press(Qt::Key_Z, Qt::ControlModifier);
        w->click("mnuEditRedo_Eng");
        EXPECT_EQ(Snapshot(*w), second);

        // Leaving the field afterwards adds no step of its own.
        press(Qt::Key_Z, Qt::ControlModifier);
        w->leave("txtDescription");
        w->leave("txtConnectedControllers");
        w->leave("txtNumberOfDemandData");
        EXPECT_EQ(Snapshot(*w), first);
        EXPECT_TRUE(w->enabled("mnuEditRedo_Eng"));
    }
}

// The field's own right-click menu offers the Edit menu's Undo and Redo, not the field's.
TEST_F(History, AFieldsMenuUndoesTheDocumentsSteps)
{
    const auto w = Make();
    w->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window()));
    const Shown start = Snapshot(*w);
    w->click("cmdClearInput");
    const Shown cleared = Snapshot(*w);
    w->type("txtDescription", "x");
    const Shown typed = Snapshot(*w);
    // Picks the Edit menu's item `name` from the menu the field opens, and says whether it was
    // enabled.
    const auto choose = [&](const char* name) {
        bool enabled = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (action == w->action(name)) {
                    enabled = action->isEnabled();
                    if (enabled) {
                        action->trigger();
                    }
                }
            }
            menu->close();
        });
        QLineEdit* field = w->edit("txtDescription");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
        return enabled;
    };
    EXPECT_TRUE(choose("mnuEditUndo_Eng"));
    EXPECT_EQ(Snapshot(*w), cleared);
    EXPECT_TRUE(w->enabled("mnuEditRedo_Eng"));  // the history moved, not only the field
    EXPECT_TRUE(choose("mnuEditUndo_Eng"));
    EXPECT_EQ(Snapshot(*w), start);
    EXPECT_FALSE(choose("mnuEditUndo_Eng"));  // nothing left, as the Edit menu shows
    EXPECT_TRUE(choose("mnuEditRedo_Eng"));
    EXPECT_TRUE(choose("mnuEditRedo_Eng"));
    EXPECT_EQ(Snapshot(*w), typed);
    EXPECT_FALSE(choose("mnuEditRedo_Eng"));
}

// A description with a character that the run's code page cannot hold (it could not be saved
// as it stands) is still put back exactly as it was typed.
TEST_F(History, ADescriptionBeyondTheCodePageComesBackAsTyped)
{
    const auto w = Make({"/japanese"});
    w->type("txtDescription", QString::fromUtf8("日本\xF0\x9F\x98\x80"));
    const QString typed = w->text("txtDescription");
    w->click("cmdClearOutput");
    w->click("mnuEditUndo");
    w->click("mnuEditUndo");
    w->click("mnuEditRedo");
    EXPECT_EQ(w->text("txtDescription"), typed);
}
