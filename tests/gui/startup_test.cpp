// Start-up of the real main window: the design, the function list pages found in the program
// folder, the current page, the command line.
#include "support/TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/UpDown.h"
#include "app/frmMain_Src.h"
#include "catalogue/FunctionList.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Captions from left to right, so that one comparison checks the number of pages, their order and
// their texts.
QStringList TabCaptions(const WindowDriver& w)
{
    QStringList captions;
    for (int i = 0; i < w.find<QTabWidget>("pageDevParams")->count(); ++i) {
        captions << w.find<QTabWidget>("pageDevParams")->tabText(i);
    }
    return captions;
}

TListBox* PageList(const WindowDriver& w, int page) { return w.page(page); }

}  // namespace

// The order comes from the file name and not from the caption: "_lead.fnl" is shown as " lead",
// and its leading space (0x20) would put it first if captions were sorted, yet it stands fourth,
// after "Z two words".
TEST(Startup, PagesStandInBytewiseOrderOfTheirFileNames)
{
    TempProgramFolder folder;
    const QByteArray good = "\"X1\" \"Xray\" 0 0 0\n";
    folder.Write("b_unit.fnl", good);
    folder.Write("Z_two_words.fnl", good);
    folder.Write("A.fnl", good);
    // Just the last extension is cut off, so the caption keeps the inner dot: "Model.v2".
    folder.Write("Model.v2.fnl", good);
    folder.Write("_lead.fnl", good);
    // The first line is well formed and the second is not. One bad line costs the file its whole
    // page, not just that record, and no box tells of it.
    folder.Write("broken.fnl", "\"X1\" \"Xray\" 0 0 0\n\"Y\" \"one-byte identifier\" 0 0 0\n");
    folder.Write("notes.txt", good);
    // Holds the same good content as the others but gets no page: the extension is matched with
    // its case, so ".FNL" does not count as ".fnl".
    folder.Write("upper.FNL", good);
    const auto w = folder.MakeWindow();

    // Bytewise: 'A' 0x41 < 'M' < 'Z' 0x5A < '_' 0x5F < 'b' 0x62. The malformed file leaves no gap.
    EXPECT_EQ(TabCaptions(*w), (QStringList{"A", "Model.v2", "Z two words", " lead", "b unit"}));
    EXPECT_TRUE(folder.Platform.Boxes.empty());
    ASSERT_EQ(w->find<QTabWidget>("pageDevParams")->count(), 5);
    // The files hold one function, yet a page lists two items: "Controller Status" is appended
    // after the functions of the file.
    for (int page = 0; page < 5; ++page) {
        TListBox* list = PageList(*w, page);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ItemTexts(list), (QStringList{"Xray", "Controller Status"})) << page;
    }
}

// Contrast with a malformed file, which is passed over silently: a file that cannot be opened is
// reported, with the system's reason in the language of the run.
TEST(Startup, AnUnreadableFileGivesOneErrorBoxAndTheOthersStillLoad)
{
    struct Case {
        const char* Name;
        bool Japanese;
        const char* Reason;
    };
    const Case cases[] = {{"dangling link", false, "No such file or directory"},
                          {"folder", false, "Is a directory"},
                          {"dangling link", true, "ファイルまたはフォルダが存在しません"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        // The case name selects the obstacle: a folder that bears the name of a function list, or
        // a link whose target gone.fnl does not exist. Both match the ".fnl" pattern, so the
        // program tries to open them.
        const QString bad = std::string_view(c.Name) == "folder"
                                ? folder.MakeFolder("x.fnl")
                                : folder.Link("x.fnl", folder.Path() + "gone.fnl");
        const auto w = folder.MakeWindow(c.Japanese ? QStringList{"/japanese"} : QStringList{});

        // Asserted, not just expected, because the next line takes element 0, which does not exist
        // if no box was shown.
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        const RecordingPlatform::Box& box = folder.Platform.Boxes[0];
        EXPECT_EQ(box.Text, FileFailureBox(*w, quorvel::CannotOpenFileMessage,
                                           QString::fromUtf8(c.Reason), bad));
        EXPECT_EQ(box.Caption, bad);
        EXPECT_EQ(box.BoxIcon, Platform::Icon::Error);
        EXPECT_EQ(box.BoxButtons, Platform::Buttons::Ok);
        EXPECT_EQ(folder.Platform.ForegroundRequests, 1);
        EXPECT_EQ(TabCaptions(*w), QStringList{"Unit A"});
    }
}

TEST(Startup, PageZeroIsTheCurrentPage)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.Copy("window/Unit_B.fnl");
    const auto w = folder.MakeWindow();

    ASSERT_EQ(w->find<QTabWidget>("pageDevParams")->count(), 2);
    EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->currentIndex(), 0);
    // Four functions from Unit_A.fnl plus Controller Status.
    EXPECT_EQ(w->currentPage()->count(), 5);
    EXPECT_EQ(w->currentPage(), PageList(*w, 0));
    EXPECT_EQ(ItemTexts(w->currentPage()),
              (QStringList{"Alpha", "Bravo", "Charlie", "Delta", "Controller Status"}));
    EXPECT_EQ(ItemTexts(PageList(*w, 1)), (QStringList{"Echo", "Alpha on B", "Controller Status"}));
    // Each page holds its own record of a function that two pages list.
    w->find<QTabWidget>("pageDevParams")->setCurrentIndex(1);
    // Row 1 of the second page is "Alpha on B". The name and Flag2 of the added record show that
    // it was copied from this page and not looked up by identifier on the first one.
    WindowDriver::select(w->currentPage(), {1});
    w->click("cmdAddToInput");
    ASSERT_EQ(w->document().InputParams.size(), 1u);
    EXPECT_EQ(w->document().InputParams[0].Name, "Alpha on B");
    EXPECT_TRUE(w->document().InputParams[0].Flag2);
}

TEST(Startup, EveryTabStandsInTheBarAndAPageShownByItsTabShowsItsList)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.Copy("window/Unit_B.fnl");
    folder.Write("Unit_C.fnl", "\"C1\" \"Charlie on C\" 0 0 0\n\"C2\" \"Coda\" 0 0 0\n");
    const auto w = folder.MakeWindow();
    // Tabs get their final rectangles, and widgets count as visible, once the window is shown; the
    // checks below need both.
    w->show();
    auto* pages = w->find<QTabWidget>("pageDevParams");
    QTabBar* tabs = pages->tabBar();

    // The pages went in as one batch: every tab is back in the bar, side by side, in order, and
    // measured by its caption (a tab is measured as empty while the batch goes in).
    ASSERT_EQ(tabs->count(), 3);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_TRUE(tabs->isTabVisible(tab)) << tab;
        EXPECT_FALSE(tabs->tabRect(tab).isEmpty()) << tab;
        EXPECT_GT(tabs->tabRect(tab).width(),
                  tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)))
            << tab;
        if (tab > 0) {
            // QRect::right() is left + width - 1, so neighbours touch when the next one starts at
            // right() + 1: a tab at 0 that is 50 wide has right() 49, and the next one starts at
            // 50.
            EXPECT_EQ(tabs->tabRect(tab).left(), tabs->tabRect(tab - 1).right() + 1) << tab;
        }
    }

    // A click on a tab never asked for before shows that page with its list, filled and in
    // its place, and the page's list is the one the Add buttons take from.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    // Stops here if the click did not change the page; the later checks would otherwise examine
    // the list of another page.
    ASSERT_EQ(pages->currentIndex(), 2);
    TListBox* list = w->currentPage();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(ItemTexts(list), (QStringList{"Charlie on C", "Coda", "Controller Status"}));
    QWidget* page = pages->currentWidget();
    // A margin of 4 pixels on each side, hence 8 less in width and in height.
    EXPECT_EQ(list->geometry(), QRect(4, 4, page->width() - 8, page->height() - 8));
    // Row 1 is Coda. The page shows the bare name while the selection list adds the identifier, so
    // the same record reads "Coda [C2]" there.
    WindowDriver::select(list, {1});
    w->click("cmdAddToOutput");
    EXPECT_EQ(ItemTexts(w->list("listOutputParams")), QStringList{"Coda [C2]"});
    w->window().close();
}

TEST(Startup, WithoutFunctionListsThereIsNoCurrentPageAndNothingFails)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();

    EXPECT_EQ(w->find<QTabWidget>("pageDevParams")->count(), 0);
    EXPECT_EQ(w->currentPage(), nullptr);
    EXPECT_TRUE(folder.Platform.Boxes.empty());

    // Adding and changing the page are tried with no page to take from. The document stays empty,
    // so the counts stay at 2 and 1, the bytes that an empty document with one controller needs.
    w->click("cmdAddToInput");
    w->find<QTabWidget>("pageDevParams")->setCurrentIndex(0);
    EXPECT_EQ(w->list("listInputParams")->count(), 0);
    EXPECT_EQ(w->label("lblInputBytes")->text(), "2");
    EXPECT_EQ(w->label("lblOutputBytes")->text(), "1");
    EXPECT_TRUE(w->find<QPushButton>("cmdAddToInput")->isEnabled());
}

TEST(Startup, TheCommandLineNamesTheFileAndTheLanguage)
{
    struct Case {
        const char* Name;
        QStringList Arguments;
        // The file that the window should try to open, as written on the command line; an empty
        // text means that no open is expected.
        const char* FileName;
        bool English;
    };
    // The switch is recognised by its beginning, without regard to case: "/japaneseText" still
    // turns Japanese on, while the shorter "/japa" is taken as a file. An empty parameter does not
    // replace the file named before it, so {"a.gsd", ""} still opens a.gsd.
    const Case cases[] = {
        {"no parameters", {}, "", true},
        {"one file", {"a.gsd"}, "a.gsd", true},
        {"the last file wins", {"a.gsd", "b.gsd"}, "b.gsd", true},
        {"switch before the file", {"/japanese", "a.gsd"}, "a.gsd", false},
        {"switch after the file", {"a.gsd", "/japanese"}, "a.gsd", false},
        {"capitals", {"/JAPANESE"}, "", false},
        {"mixed case", {"/JaPaNeSe"}, "", false},
        {"more after nine characters", {"/japaneseText"}, "", false},
        {"first five characters only: a file name", {"/japa"}, "/japa", true},
        {"another switch", {"/english", "c.gsd"}, "c.gsd", true},
        {"absolute path", {"/tmp/d.gsd"}, "/tmp/d.gsd", true},
        {"empty parameter", {"a.gsd", ""}, "a.gsd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempProgramFolder folder;
        const auto w = folder.MakeWindow(c.Arguments);
        // The file named reaches the open flow, made absolute against the folder the program
        // started in, and the open reports that it does not exist; without a file nothing is
        // opened.
        if (*c.FileName != 0) {
            const QString named = Q(c.FileName);
            // The box appears because the file is missing, so the cases rely on there being no
            // a.gsd, b.gsd or c.gsd in the folder the tests run in, and no /tmp/d.gsd.
            ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
            // "a.gsd" becomes the current folder, a slash and "a.gsd"; "/tmp/d.gsd" starts with a
            // slash and stays as it is.
            EXPECT_EQ(folder.Platform.Boxes[0].Caption,
                      named.startsWith('/') ? named : QDir::currentPath() + '/' + named);
        } else {
            EXPECT_TRUE(folder.Platform.Boxes.empty());
        }
        EXPECT_EQ(w->window().language().UseEnglish, c.English);
        // The caption carries no file name even where one was given, since the failed open leaves
        // the window without a current file.
        EXPECT_EQ(w->caption(), c.English ? Q("TOVANE GSD File Editor ( for ZEL-K )")
                                          : Q("TOVANE GSDファイル エディタ ( ZEL-K 版 )"));
    }
}

// Places are compared exactly, in pixels, so moving a control in the design means changing this
// table too.
TEST(Startup, TheWindowHasItsDesignedControlsAndPlaces)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();

    const Qt::WindowFlags flags = w->window().windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    ASSERT_NE(w->window().centralWidget(), nullptr);
    // The parts add up to this size: 265 + 347 = 612 across, and 33 for the tool bar, 365 for the
    // groups and 36 for the description make 434 down.
    EXPECT_EQ(w->window().centralWidget()->size(), QSize(612, 434));

    struct Case {
        const char* Name;
        const char* Parent;
        // Relative to the parent named in the same row, not to the window: listInputParams at 96,
        // 32 counts from the corner of grpInputParams. That is why the input and output groups
        // have the same places inside them.
        QRect Place;
    };
    // Two relations are easy to break when a place is changed. An up-down starts where its edit
    // ends, 208 + 33 = 241, and the output group starts at 216, one pixel below the input group,
    // which ends at 33 + 182 = 215.
    const Case cases[] = {
        {"panToolBar", "ClientArea", {0, 0, 612, 33}},
        {"toolbtnNew", "panToolBar", {4, 4, 26, 26}},
        {"toolbtnOpen", "panToolBar", {30, 4, 26, 26}},
        {"toolbtnSave", "panToolBar", {56, 4, 26, 26}},
        {"toolbtnWebPage", "panToolBar", {578, 4, 26, 26}},
        {"grpDevParams", "ClientArea", {0, 33, 265, 365}},
        {"pageDevParams", "grpDevParams", {8, 24, 249, 265}},
        {"txtNumberOfDemandData", "grpDevParams", {208, 300, 33, 24}},
        {"updownNumberOfDemandData", "grpDevParams", {241, 300, 12, 24}},
        {"txtConnectedControllers", "grpDevParams", {208, 332, 33, 24}},
        {"updownConnectedControllers", "grpDevParams", {241, 332, 12, 24}},
        {"grpInputParams", "ClientArea", {265, 33, 347, 182}},
        {"listInputParams", "grpInputParams", {96, 32, 241, 105}},
        {"cmdAddToInput", "grpInputParams", {12, 32, 65, 28}},
        {"cmdDeleteFromInput", "grpInputParams", {12, 80, 73, 25}},
        {"cmdClearInput", "grpInputParams", {12, 112, 73, 25}},
        {"grpOutputParams", "ClientArea", {265, 216, 347, 182}},
        {"listOutputParams", "grpOutputParams", {96, 32, 241, 105}},
        {"cmdAddToOutput", "grpOutputParams", {12, 32, 65, 28}},
        {"cmdDeleteFromOutput", "grpOutputParams", {12, 80, 73, 25}},
        {"cmdClearOutput", "grpOutputParams", {12, 112, 73, 25}},
        {"panDescription", "ClientArea", {0, 398, 612, 36}},
        {"txtDescription", "panDescription", {120, 7, 297, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Searches the whole widget tree by object name, so the parent has to be checked
        // separately below.
        const auto* control = w->window().findChild<QWidget*>(c.Name);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), c.Parent);
        EXPECT_EQ(control->geometry(), c.Place);
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
    // Labels keep their designed corner and grow with their text.
    const struct {
        QLabel* Label;
        QPoint Corner;
    } labels[] = {{w->label("lblNumberOfDemandData"), {16, 304}},
                  {w->label("lblConnectedControllers"), {16, 336}},
                  {w->label("lblRead"), {32, 152}},
                  {w->label("lblInputBytes"), {264, 152}},
                  {w->label("lblWrite"), {32, 152}},
                  {w->label("lblOutputBytes"), {264, 152}},
                  {w->label("lblDescription"), {16, 10}}};
    for (const auto& l : labels) {
        EXPECT_EQ(l.Label->pos(), l.Corner) << l.Label->objectName().toStdString();
        // The width is bounded from below instead of fixed, because the size a text needs depends
        // on the font of the machine.
        EXPECT_GE(l.Label->width(), l.Label->sizeHint().width());
    }

    // The ranges match the starting texts below: requests run from 0 to 10 and start at 0,
    // controllers run from 1 to 31 and start at 1.
    EXPECT_EQ(w->find<TUpDown>("updownNumberOfDemandData")->minimum(), 0);
    EXPECT_EQ(w->find<TUpDown>("updownNumberOfDemandData")->maximum(), 10);
    EXPECT_EQ(w->find<TUpDown>("updownConnectedControllers")->minimum(), 1);
    EXPECT_EQ(w->find<TUpDown>("updownConnectedControllers")->maximum(), 31);
    EXPECT_EQ(w->find<TUpDown>("updownNumberOfDemandData")->associate(),
              w->edit("txtNumberOfDemandData"));
    EXPECT_EQ(w->edit("txtNumberOfDemandData")->text(), "0");
    EXPECT_EQ(w->edit("txtConnectedControllers")->text(), "1");
    EXPECT_EQ(w->edit("txtDescription")->text(), "ZEL-K");
    EXPECT_EQ(w->list("listInputParams")->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(w->list("listInputParams")->dragEnabled());
    EXPECT_TRUE(w->list("listOutputParams")->dragEnabled());
    EXPECT_TRUE(w->window().acceptDrops());

    EXPECT_EQ(w->edit("txtNumberOfDemandData")->accessibleName(), "Number of Dynamic Data:");
    EXPECT_EQ(w->list("listOutputParams")->accessibleName(),
              "The Data to be written into a Controller Statically");
    EXPECT_EQ(w->find<QPushButton>("cmdAddToInput")->accessibleName(), "ADD >");
    EXPECT_EQ(w->find<QToolButton>("toolbtnWebPage")->accessibleName(), "Go to TOVANE's Webpage");
    // The name joins the label of the field and the direction, so that the buttons of the two
    // up-downs can be told apart.
    EXPECT_EQ(w->find<TUpDown>("updownConnectedControllers")->upButton()->accessibleName(),
              "Connected Controllers: Up");
    // Every button of the window is named, by its text or by its accessible name (Qt's own
    // buttons inside its widgets, named "qt_...", are Qt's).
    for (const QAbstractButton* button : w->window().findChildren<QAbstractButton*>()) {
        if (button->objectName().startsWith("qt_")) {
            continue;
        }
        // Fails when both are empty; a button with a picture and no text passes through its
        // accessible name.
        EXPECT_FALSE(button->text().isEmpty() && button->accessibleName().isEmpty())
            << button->objectName().toStdString() << " in "
            << button->parentWidget()->objectName().toStdString();
    }
}

TEST(Startup, FocusMovesInTheDesignedOrder)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow();

    // The focus chain restricted to the controls that take the focus by Tab.
    const QList<QWidget*> expected = {w->edit("txtNumberOfDemandData"),
                                      w->edit("txtConnectedControllers"),
                                      w->find<QTabWidget>("pageDevParams"),
                                      PageList(*w, 0),
                                      w->list("listInputParams"),
                                      w->find<QPushButton>("cmdAddToInput"),
                                      w->find<QPushButton>("cmdDeleteFromInput"),
                                      w->find<QPushButton>("cmdClearInput"),
                                      w->list("listOutputParams"),
                                      w->find<QPushButton>("cmdAddToOutput"),
                                      w->find<QPushButton>("cmdDeleteFromOutput"),
                                      w->find<QPushButton>("cmdClearOutput"),
                                      w->edit("txtDescription")};
    QList<QWidget*> chain;
    // The focus chain is a ring through the widgets of the window, labels and inner widgets
    // included, so the walk may begin at the first expected control and skips what is not listed.
    QWidget* at = w->edit("txtNumberOfDemandData");
    do {
        // The second condition enters a control once, so the length of the chain can serve as the
        // end of the walk.
        if (expected.contains(at) && !chain.contains(at)) {
            chain << at;
        }
        at = at->nextInFocusChain();
    } while (at != w->edit("txtNumberOfDemandData") && chain.size() < expected.size());
    EXPECT_EQ(chain, expected);
}

TEST(Startup, AlignedPanelsFollowAResize)
{
    TempProgramFolder folder;
    const auto w = folder.MakeWindow();
    w->show();
    // Shown in the centre of the screen.
    const QRect desktop = w->window().screen()->availableGeometry();
    // Compares the outer frame, title bar included. The 2 pixels allow for rounding where a size
    // is odd and cannot be halved.
    EXPECT_LE((w->window().frameGeometry().center() - desktop.center()).manhattanLength(), 2);
    // The extra size is chosen for round results: 612 + 88 = 700 and 434 + 66 = 500.
    w->window().resize(w->window().width() + 88, w->window().height() + 66);
    QApplication::processEvents();

    ASSERT_EQ(w->window().centralWidget()->size(), QSize(700, 500));
    EXPECT_EQ(w->find<QFrame>("panToolBar")->geometry(), QRect(0, 0, 700, 33));
    // The function list group takes half the extra width, the selection groups the other half
    // and the input group half the extra height.
    EXPECT_EQ(w->find<QGroupBox>("grpDevParams")->geometry(), QRect(0, 33, 265 + 44, 431));
    EXPECT_EQ(w->find<QFrame>("panDescription")->geometry(), QRect(0, 464, 700, 36));
    // It moves right by the 44 that the function list group gained and grows by the other 44, so
    // its right edge is 309 + 391 = 700, the new width. Its height gains 66 / 2 = 33.
    EXPECT_EQ(w->find<QGroupBox>("grpInputParams")->geometry(),
              QRect(265 + 44, 33, 347 + 44, 182 + 33));
    // Controls that follow no list keep their place.
    EXPECT_EQ(w->find<QToolButton>("toolbtnWebPage")->geometry(), QRect(578, 4, 26, 26));
    w->window().close();
}

// The window comes back at the size and place it was closed with; a size below the designed
// one gives the designed one, and a place on no screen, or a value that is no place, the
// designed size in the centre of the screen.
TEST(Startup, TheWindowOpensAsLargeAndWhereItWasClosed)
{
    // Shared by the windows made below, because the place travels from one to the next through the
    // ini file in this folder.
    TempProgramFolder folder;
    QSize designed;
    {
        const auto w = folder.MakeWindow();
        w->show();
        // Measured on the shown window and not written as numbers: it includes the menu bar, whose
        // height depends on the font and style.
        designed = w->window().size();
        w->window().resize(designed + QSize(100, 50));
        w->window().move(20, 30);
        QApplication::processEvents();
        ASSERT_TRUE(w->window().close());
    }
    const QString ini = folder.Path() + "Quorvel.ini";
    QFile stored(ini);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The order is left, top, width, height. The place is the one set by move(20, 30), and the
    // size is the designed one plus 100 and 50.
    const QString expected =
        QString("WindowPlace=20,30,%1,%2").arg(designed.width() + 100).arg(designed.height() + 50);
    EXPECT_TRUE(QString::fromUtf8(stored.readAll()).contains(expected));
    stored.close();
    {
        const auto w = folder.MakeWindow();
        w->show();
        EXPECT_EQ(w->window().size(), designed + QSize(100, 50));
        EXPECT_EQ(w->window().pos(), QPoint(20, 30));
        w->window().close();
    }

    // The first value has a usable place and too small a size, the second a place far off the
    // screens with a usable size, and the third cannot be read as a place. So place and size are
    // judged apart.
    const struct {
        const char* Value;
        bool Centred;
    } cases[] = {{"40,50,10,10", false}, {"-30000,-30000,700,500", true}, {"wide", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // Written before the window is made, and again for each case, because closing a window
        // stores its own place in this file.
        folder.Write("Quorvel.ini", QByteArray("[Settings]\nWindowPlace=") + c.Value + "\n");
        const auto w = folder.MakeWindow();
        w->show();
        const QRect desktop = w->window().screen()->availableGeometry();
        if (c.Centred) {
            EXPECT_LE((w->window().frameGeometry().center() - desktop.center()).manhattanLength(),
                      2);
        } else {
            EXPECT_EQ(w->window().pos(), QPoint(40, 50));
        }
        // The off-screen value loses its place but keeps its size of 700 by 500. expandedTo takes
        // the larger width and the larger height, so the expectation also holds where fonts make
        // the designed window higher than 500.
        EXPECT_EQ(w->window().size(), std::string_view(c.Value) == "-30000,-30000,700,500"
                                          ? QSize(700, 500).expandedTo(designed)
                                          : designed);
        w->window().close();
    }
}

TEST(Startup, APageListFillsItsPageAndCopiesTheFonts)
{
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    const auto w = folder.MakeWindow();

    QWidget* page = w->find<QTabWidget>("pageDevParams")->widget(0);
    TListBox* list = PageList(*w, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), page);
    EXPECT_EQ(list->geometry(), QRect(4, 4, page->width() - 8, page->height() - 8));
    // The geometry check above would also pass for a tiny page with a tiny list. These bounds show
    // that the page already has its real size before the window is shown.
    EXPECT_GT(list->width(), 200);
    EXPECT_GT(list->height(), 180);
    EXPECT_EQ(page->font().family(), w->find<QTabWidget>("pageDevParams")->font().family());
    EXPECT_EQ(page->font().pointSize(), w->find<QTabWidget>("pageDevParams")->font().pointSize());
    // The fonts have two sources: the page takes the font of the tab widget, and its list takes
    // that of the selection lists.
    EXPECT_EQ(list->font().family(), w->list("listInputParams")->font().family());
    EXPECT_EQ(list->font().pointSize(), w->list("listInputParams")->font().pointSize());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(list->dragEnabled());
    // A page list is a source of drags and not a target, unlike the selection lists that items are
    // dropped on.
    EXPECT_FALSE(list->acceptsListDrops());

    // Once shown, the tab widget lays out its page at the size the list was made for.
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(list->geometry(), QRect(4, 4, page->width() - 8, page->height() - 8));
    w->window().close();
}

TEST(Startup, AFailingStepIsShownAndTheWindowGoesOn)
{
    // A file of this editor, opened from the command line in a folder whose ini file is a
    // folder: the open succeeds, then recording it in the recent files fails and throws.
    TempProgramFolder good;
    good.Copy("window/Unit_A.fnl");
    const QString saved = good.Path() + "started.gsd";
    {
        const auto w = good.MakeWindow();
        WindowDriver::select(w->currentPage(), {1});
        w->click("cmdAddToInput");
        ASSERT_TRUE(w->saveAs(saved));
    }
    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    // A folder in the place of the settings file makes reading it fail, and recording the recent
    // file as well; the two failures give the two boxes below.
    folder.MakeFolder("Quorvel.ini");
    const auto w = folder.MakeWindow({saved});

    // The settings file that cannot be read is told first, once; then the failing step.
    ASSERT_EQ(folder.Platform.Boxes.size(), 2u);
    EXPECT_EQ(folder.Platform.Boxes[0].Text,
              "cannot read the settings file " + folder.Path() + "Quorvel.ini: Is a directory");
    // The icons separate the two: settings that cannot be read are a warning, while the step that
    // threw is an error under the name of the program.
    EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Warning);
    const RecordingPlatform::Box& box = folder.Platform.Boxes[1];
    EXPECT_TRUE(box.Text.contains(folder.Path() + "Quorvel.ini")) << box.Text.toStdString();
    EXPECT_EQ(box.Caption, "TOVANE GSD File Editor");
    EXPECT_EQ(box.BoxIcon, Platform::Icon::Error);
    // The failure came after the open had taken effect, so the function, the file name in the
    // caption and the English menu are all in place. A start cut short by the exception would lack
    // some of them.
    EXPECT_EQ(w->items("listInputParams"), QStringList{"Bravo [B1]"});
    EXPECT_EQ(w->caption(), "TOVANE GSD File Editor ( for ZEL-K ) - started.gsd");
    EXPECT_EQ(w->window().menuWidget(), w->find<QMenuBar>("MainMenu_Eng"));
}

TEST(Startup, EveryMenuItemAndToolButtonReachesItsHandler)
{
    // The object names of the two menus do not correspond: in the Japanese menu "mnuFileSave" is
    // Save As and "mnuFileOverWrite" is Save. Pairing them by name would test the wrong item.
    struct Language {
        QStringList Arguments;
        const char* Open;
        const char* SaveAs;
        const char* Save;  // without a current file it asks for one
        const char* Help;
        const char* WebPage;
        const char* New;
        const char* Exit;
    } const languages[] = {
        {{},
         "mnuFileOpen_Eng",
         "mnuFileSaveAs_Eng",
         "mnuFileSave_Eng",
         "mnuHelpHelp_Eng",
         "mnuHelpWebPage_Eng",
         "mnuFileNew_Eng",
         "mnuFileExit_Eng"},
        {{"/japanese"},
         "mnuFileOpen",
         "mnuFileSave",
         "mnuFileOverWrite",
         "mnuHelpHelp",
         "mnuHelpWebPage",
         "mnuFileNew",
         "mnuFileExit"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.Arguments.isEmpty() ? "English" : "Japanese");
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        const auto w = folder.MakeWindow(language.Arguments);
        RecordingPlatform& p = folder.Platform;

        struct Case {
            const char* Name;
            std::function<void()> Use;
            std::function<int()> Count;  // counted before and after: one more
        };
        // Returns a function that looks the action up when it is used. The name is captured by
        // value, because the parameter is gone by then. A missing action ends just the inner
        // function; the count then stays the same and the case fails too.
        const auto trigger = [&](const char* name) {
            return [&, name] {
                QAction* action = w->window().findChild<QAction*>(name);
                ASSERT_NE(action, nullptr) << name;
                action->trigger();
            };
        };
        const auto click = [](QToolButton* button) { return [button] { button->click(); }; };
        const auto openDialogs = [&] { return p.OpenDialogs; };
        const auto saveDialogs = [&] { return p.SaveDialogs; };
        const auto documents = [&] { return static_cast<int>(p.OpenedDocuments.size()); };
        const auto urls = [&] { return static_cast<int>(p.OpenedUrls.size()); };
        // Save and its tool button are expected to show a dialog although Save As ran before them,
        // so the earlier dialogs must have left the window without a current file.
        const Case cases[] = {
            {language.Open, trigger(language.Open), openDialogs},
            {"toolbtnOpen", click(w->find<QToolButton>("toolbtnOpen")), openDialogs},
            {language.SaveAs, trigger(language.SaveAs), saveDialogs},
            {"toolbtnSave", click(w->find<QToolButton>("toolbtnSave")), saveDialogs},
            {language.Save, trigger(language.Save), saveDialogs},
            {language.Help, trigger(language.Help), documents},
            {language.WebPage, trigger(language.WebPage), urls},
            {"toolbtnWebPage", click(w->find<QToolButton>("toolbtnWebPage")), urls},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            // The counters run on through the table, so each case is measured by its difference:
            // the menu item Open takes the dialogs from 0 to 1, and the tool button from 1 to 2.
            const int before = c.Count();
            c.Use();
            EXPECT_EQ(c.Count(), before + 1);
        }
        // New empties the document.
        const std::function<void()> news[] = {trigger(language.New),
                                              click(w->find<QToolButton>("toolbtnNew"))};
        for (const auto& use : news) {
            WindowDriver::select(w->currentPage(), {0});
            w->click("cmdAddToInput");
            // A count of exactly 1 in the second round also shows that the first New had emptied
            // the document.
            ASSERT_EQ(w->document().InputParams.size(), 1u);
            // Placed after the add, which is what changes the document; called earlier it would
            // not cover that change.
            w->discardChanges();
            use();
            EXPECT_TRUE(w->document().InputParams.empty());
        }
        // The window must be visible first, or the check after Exit would pass without Exit doing
        // anything. Exit comes last because it closes the window that the other cases use.
        w->show();
        ASSERT_TRUE(w->window().isVisible());
        w->window().findChild<QAction*>(language.Exit)->trigger();
        EXPECT_FALSE(w->window().isVisible()) << language.Exit;
    }
}
