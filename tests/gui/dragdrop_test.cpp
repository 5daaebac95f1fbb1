// Drag and drop on the real window: list items within a selection, from a page, between the
// selections, onto lists that refuse them and elsewhere; files dropped on the window.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace {

// Unit_A lists Alpha, Bravo, Charlie, Delta, Controller Status; the input selection starts as
// [Alpha, Bravo, Charlie, Delta] and the output selection as [Echo, Alpha on B].
class DragDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        w = folder.MakeWindow();
        // Item geometry and client areas exist once the window is laid out, as in any drag.
        w->show();
        QCoreApplication::processEvents();
        page = w->currentPage();
        ASSERT_NE(page, nullptr);
        WindowDriver::select(page, {0, 1, 2, 3});
        w->click("cmdAddToInput");
        page->clearSelection();
        ASSERT_GE(w->list("listInputParams")->viewport()->height(),
                  4 * w->list("listInputParams")->sizeHintForRow(0) + 6);
    }

    QStringList Input() const { return w->items("listInputParams"); }
    QStringList Output() const { return w->items("listOutputParams"); }

    TempProgramFolder folder;
    std::unique_ptr<WindowDriver> w;
    TListBox* page = nullptr;
};

}  // namespace

TEST_F(DragDrop, WithinOneSelectionTheItemsMoveBeforeTheDropItem)
{
    struct Case {
        const char* Name;
        std::initializer_list<int> Selected;
        int DropRow;  // -1: below the items
        QStringList Expected;
    };
    const Case cases[] = {
        {"A onto C", {0}, 2, {"Bravo [B1]", "Charlie [C1]", "Alpha [A1]", "Delta [D1]"}},
        {"D onto A", {3}, 0, {"Delta [D1]", "Alpha [A1]", "Bravo [B1]", "Charlie [C1]"}},
        {"A and C below the last",
         {0, 2},
         -1,
         {"Bravo [B1]", "Delta [D1]", "Alpha [A1]", "Charlie [C1]"}},
        {"B onto itself", {1}, 1, {"Alpha [A1]", "Bravo [B1]", "Charlie [C1]", "Delta [D1]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WindowDriver::select(page, {0, 1, 2, 3});
        w->click("cmdClearInput");
        w->click("cmdAddToInput");
        TListBox* list = w->list("listInputParams");
        WindowDriver::select(list, c.Selected);
        const QPoint at = c.DropRow < 0 ? WindowDriver::BelowItems(list)
                                        : WindowDriver::ItemCentre(list, c.DropRow);
        std::unique_ptr<QMimeData> data(list->CreateDragData());
        Qt::DropAction action = Qt::IgnoreAction;
        ASSERT_TRUE(WindowDriver::dragAndDrop(list->viewport(), *data, at, &action));
        EXPECT_EQ(Input(), c.Expected);
        EXPECT_EQ(w->document().InputParams.size(), 4u);
        EXPECT_EQ(list->SelectedCount(), 0);  // refilled
        // A copy action: the view must not remove the dragged rows a second time.
        EXPECT_EQ(action, Qt::CopyAction);
    }
}

TEST_F(DragDrop, FromThePageOntoTheEmptyAreaAppendsInPageOrder)
{
    WindowDriver::select(page, {3, 1});
    std::unique_ptr<QMimeData> data(page->CreateDragData());
    ASSERT_TRUE(WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *data,
                                          WindowDriver::BelowItems(w->list("listOutputParams"))));
    EXPECT_EQ(Output(), (QStringList{"Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "5");
    // Again onto the first item: inserted before it.
    WindowDriver::select(page, {4});
    ASSERT_TRUE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *data,
                                  WindowDriver::ItemCentre(w->list("listOutputParams"), 0)));
    EXPECT_EQ(Output(), (QStringList{"Controller Status [x0x1]", "Bravo [B1]", "Delta [D1]"}));
    EXPECT_EQ(page->SelectedCount(), 1);
}

TEST_F(DragDrop, BetweenTheSelectionsTheItemsAreCopied)
{
    WindowDriver::select(page, {0, 2});
    w->click("cmdAddToOutput");  // output: Alpha, Charlie
    WindowDriver::select(w->list("listInputParams"), {1, 3});
    std::unique_ptr<QMimeData> data(w->list("listInputParams")->CreateDragData());
    ASSERT_TRUE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *data,
                                  WindowDriver::ItemCentre(w->list("listOutputParams"), 1)));
    EXPECT_EQ(Output(), (QStringList{"Alpha [A1]", "Bravo [B1]", "Delta [D1]", "Charlie [C1]"}));
    EXPECT_EQ(Input(), (QStringList{"Alpha [A1]", "Bravo [B1]", "Charlie [C1]", "Delta [D1]"}));
    EXPECT_EQ(w->list("listInputParams")->SelectedCount(), 2);  // the source is not refilled
}

TEST_F(DragDrop, DropsOutsideTheSelectionListsChangeNothing)
{
    const QStringList before = Input();
    WindowDriver::select(w->list("listInputParams"), {0});
    WindowDriver::select(page, {1});
    w->label("lblInputBytes")->setText("stale");
    for (TListBox* source : {w->list("listInputParams"), page}) {
        std::unique_ptr<QMimeData> data(source->CreateDragData());
        // A page list refuses every list drag, the window and other controls take none.
        EXPECT_FALSE(
            WindowDriver::dragAndDrop(page->viewport(), *data, WindowDriver::ItemCentre(page, 0)));
        EXPECT_FALSE(WindowDriver::dragAndDrop(&w->window(), *data, QPoint(300, 300)));
        EXPECT_FALSE(WindowDriver::dragAndDrop(w->edit("txtDescription"), *data, QPoint(5, 5)));
        EXPECT_FALSE(
            WindowDriver::dragAndDrop(w->find<QGroupBox>("grpInputParams"), *data, QPoint(5, 5)));
        EXPECT_FALSE(
            WindowDriver::dragAndDrop(w->find<QPushButton>("cmdAddToInput"), *data, QPoint(5, 5)));
    }
    EXPECT_EQ(Input(), before);
    EXPECT_TRUE(Output().isEmpty());
    EXPECT_EQ(w->label("lblInputBytes")->text(), "stale");  // nothing refreshed
}

TEST_F(DragDrop, DragDataNamesOnlyALiveListOfThisProcess)
{
    WindowDriver::select(w->list("listInputParams"), {0});
    QMimeData foreign;
    foreign.setData(
        TListBox::DragMimeType,
        "1:" + QByteArray::number(reinterpret_cast<quintptr>(w->list("listInputParams"))));
    EXPECT_FALSE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), foreign, QPoint(5, 5)));

    std::unique_ptr<QMimeData> stale;
    {
        TListBox gone;
        stale.reset(gone.CreateDragData());
    }
    EXPECT_FALSE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *stale, QPoint(5, 5)));
    QMimeData text;
    text.setText("Alpha");
    EXPECT_FALSE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), text, QPoint(5, 5)));
    EXPECT_TRUE(Output().isEmpty());
}

TEST_F(DragDrop, ADropIsCarriedOutPastTheLimitsAndWithNothingSelected)
{
    w->click("cmdClearInput");
    w->edit("txtConnectedControllers")->setText("31");
    ASSERT_EQ(w->document().ConnectedControllers, 31);
    // Nothing selected in the source: no change, yet the target is refilled and the counts too.
    w->label("lblOutputBytes")->setText("stale");
    std::unique_ptr<QMimeData> data(page->CreateDragData());
    ASSERT_TRUE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *data, QPoint(5, 5)));
    EXPECT_TRUE(Output().isEmpty());
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "1");

    // Add refuses three functions for 31 controllers; a drop brings them: 2 x 31 x 3 + 1 = 187
    // output bytes, past 160, and Add stays disabled.
    WindowDriver::select(page, {0, 1, 2});
    EXPECT_FALSE(w->find<QPushButton>("cmdAddToOutput")->isEnabled());
    ASSERT_TRUE(
        WindowDriver::dragAndDrop(w->list("listOutputParams")->viewport(), *data, QPoint(5, 5)));
    EXPECT_EQ(Output(), (QStringList{"Alpha [A1]", "Bravo [B1]", "Charlie [C1]"}));
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "187");
    EXPECT_FALSE(w->find<QPushButton>("cmdAddToOutput")->isEnabled());
    EXPECT_EQ(w->document().Bytes.MaxConnectedControllers,
              26);  // (160 - 1) / (2 x 3), rounded down
}

TEST_F(DragDrop, OneDroppedFileOpensAndMoreDoNothing)
{
    // A file of this editor, written by the editor itself: the input selection of the fixture.
    const QString saved = folder.Path() + "drop.gsd";
    ASSERT_TRUE(w->saveAs(saved));
    const auto other = folder.MakeWindow();
    other->show();
    ASSERT_TRUE(other->list("listInputParams")->count() == 0);
    const std::size_t boxes = folder.Platform.Boxes.size();

    const std::unique_ptr<QMimeData> two = WindowDriver::FileData({saved, saved});
    EXPECT_TRUE(WindowDriver::dragAndDrop(&other->window(), *two, QPoint(300, 300)));
    EXPECT_EQ(other->list("listInputParams")->count(), 0);
    EXPECT_EQ(folder.Platform.Boxes.size(), boxes);

    struct Case {
        const char* Name;
        QWidget* Target;
    };
    const Case cases[] = {
        {"the window", &other->window()},
        {"a selection list", other->list("listOutputParams")->viewport()},
        {"a page list", other->currentPage()->viewport()},
        {"the description", other->edit("txtDescription")},
        {"a number field", other->edit("txtConnectedControllers")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        other->click("toolbtnNew");
        const std::unique_ptr<QMimeData> one = WindowDriver::FileData({saved});
        one->setText(saved);  // file managers add the path as text too; no field takes it
        EXPECT_TRUE(WindowDriver::dragAndDrop(c.Target, *one, QPoint(5, 5)));
        EXPECT_EQ(other->items("listInputParams"), Input());
        EXPECT_EQ(other->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - drop.gsd");
        EXPECT_EQ(other->edit("txtDescription")->text(), "ZEL-K");
        EXPECT_EQ(other->edit("txtConnectedControllers")->text(), "1");
    }
    EXPECT_EQ(folder.Platform.Boxes.size(), boxes);

    // The file is opened once the drop has been answered, so that a box it shows does not hold
    // the drag source waiting: here the box for a file that is no GSD file comes only after.
    const QString bad = folder.Path() + "bad.gsd";
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a GSD file\n");
    }
    for (QWidget* target :
         {static_cast<QWidget*>(&other->window()), other->list("listInputParams")->viewport()}) {
        const std::unique_ptr<QMimeData> one = WindowDriver::FileData({bad});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, one.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, one.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(folder.Platform.Boxes.size(), boxes);
        QCoreApplication::processEvents();
        ASSERT_EQ(folder.Platform.Boxes.size(), boxes + 1);
        EXPECT_EQ(folder.Platform.Boxes.back().Caption, bad);
        folder.Platform.Boxes.pop_back();
    }

    // Not a local file: refused.
    QMimeData remote;
    remote.setUrls({QUrl("https://example.com/a.gsd")});
    EXPECT_FALSE(WindowDriver::dragAndDrop(&other->window(), remote, QPoint(5, 5)));
}

TEST_F(DragDrop, OfDroppedFilesExactlyOnePathIsOpened)
{
    EXPECT_TRUE(w->dropFiles({folder.Path() + "missing.gsd", folder.Path() + "other.gsd"}));
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    w->discardChanges();  // the drops of the fixture changed the document
    // The file is looked for first: one that cannot be opened asks nothing about the changes.
    EXPECT_TRUE(w->dropFiles({folder.Path() + "missing.gsd"}));
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(folder.Platform.Boxes[0].Caption, folder.Path() + "missing.gsd");
    EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Error);
    EXPECT_EQ(Input().size(), 4);  // a failed open changes nothing
}

TEST_F(DragDrop, AMouseDragStartsFromEveryListAndEndsWithoutATargetHere)
{
    // Under the offscreen platform a drag started by the mouse ends at once, dropped nowhere:
    // the list's end of drag then runs with no target, which changes nothing.
    for (TListBox* source : {page, w->list("listInputParams")}) {
        SCOPED_TRACE(source->objectName().toStdString());
        std::vector<TListBox*> targets;
        const auto endDrag = source->OnEndDrag;
        source->OnEndDrag = [&](TListBox* sender, TListBox* target, QPoint point) {
            targets.push_back(target);
            endDrag(sender, target, point);
        };
        const QPoint start = WindowDriver::ItemCentre(source, 1);
        QTest::mousePress(source->viewport(), Qt::LeftButton, {}, start);
        // The view arms a drag on the first move and starts it on the next one far enough away.
        QTest::mouseMove(source->viewport(), start + QPoint(0, 1));
        QTest::mouseMove(source->viewport(),
                         start + QPoint(0, 3 * QApplication::startDragDistance()));
        QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, start);
        source->OnEndDrag = endDrag;
        EXPECT_EQ(targets, std::vector<TListBox*>{nullptr});
    }
    EXPECT_EQ(Input(), (QStringList{"Alpha [A1]", "Bravo [B1]", "Charlie [C1]", "Delta [D1]"}));
    EXPECT_TRUE(Output().isEmpty());
}
