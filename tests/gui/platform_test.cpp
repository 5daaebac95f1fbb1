// The desktop platform's answers that need no user and start no program.
#include "support/Printers.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls the desktop platform directly and compares its answers, first for input it has to refuse,
// then for real dialogs and boxes. A modal dialog blocks its caller in an event loop of its own,
// so those tests queue a zero-delay timer before the call. Its callback runs inside that loop,
// finds the active modal widget, records what it shows and closes it. The checks follow once the
// call has returned; if no widget was found, the records stay empty and the checks fail.
TEST(DesktopPlatform, AMissingDocumentIsFileNotFound)
{
    QTemporaryDir dir;
    EXPECT_EQ(DesktopPlatform().OpenDocument(dir.path() + "/missing.chm"), 2);
    // An empty path is answered like a path that leads to no file.
    EXPECT_EQ(DesktopPlatform().OpenDocument(QString()), 2);
}

TEST(DesktopPlatform, OnlyWebAddressesAreHandedToTheBrowser)
{
    for (const char* refused : {"ftp://example.com/", "javascript:alert(1)", "file:///etc/passwd",
                                "mailto:a@example.com", "not an address", "https://", ""}) {
        EXPECT_FALSE(DesktopPlatform().OpenUrl(refused)) << refused;
    }
}

TEST(DesktopPlatform, TheProgramFolderIsTheExecutablesWithADelimiter)
{
    // applicationDirPath() ends without a slash. With the delimiter added, a file name can be
    // appended directly.
    EXPECT_EQ(DesktopPlatform().ProgramFolder(), QCoreApplication::applicationDirPath() + '/');
}

TEST(DesktopPlatform, AWindowNotShownCannotComeToTheFront)
{
    // A QWidget stays hidden until it is shown, so this is a valid pointer to a window that is not
    // on the screen.
    QWidget hidden;
    EXPECT_FALSE(DesktopPlatform().BringToFront(&hidden));
    EXPECT_FALSE(DesktopPlatform().BringToFront(nullptr));
}

namespace {

// The names that the modal file dialog now lists in `folder`, once it has listed `expected`.
QStringList ListedNames(QFileDialog& dialog, const QString& folder, const QString& expected)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr) {
        return {};
    }
    QStringList names;
    // The listing comes from a worker thread; what it holds when the wait ends is compared.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Looked up again on each poll, and the names are collected afresh, because the rows
            // change while the folder is being listed.
            const QModelIndex parent = model->index(folder);
            names.clear();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                names << model->index(row, 0, parent).data().toString();
            }
            return names.contains(expected);
        },
        5000));
    // Sorting makes the result independent of the order in which the model holds the files.
    names.sort();
    return names;
}

}  // namespace

// Read as a plain glob, *.* would leave out "plain", which has no dot; the dialog must list it
// under that filter and still show the filter text unchanged.
TEST(DesktopPlatform, TheDialogsShowTheFilterTextsAndAllFilesListsNamesWithoutADot)
{
    QTemporaryDir dir;
    for (const char* name : {"plain", "unit.gsd", "unit.gsx", "notes.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));  // the dialogs open where the platform puts them
    const QString folder = QDir::currentPath();
    const QStringList filters{"GSD File (*.gsd)", "GS? File (*.gs?)", "All files (*.*)"};

    struct Case {
        const char* name;
        std::function<QString()> run;
    };
    const Case cases[] = {
        {"open", [&] { return DesktopPlatform().GetOpenFileName(nullptr, filters, {}); }},
        {"save", [&] { return DesktopPlatform().GetSaveFileName(nullptr, filters, {}); }},
    };
    for (const Case& c : cases) {
        QStringList shown;
        QStringList listed[3];
        // Queued before c.run(), which does not return until the dialog is closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            for (int i = 0; types != nullptr && i < types->count(); ++i) {
                shown << types->itemText(i);
            }
            // For each filter a name that the filter before it hides: "unit.gsx" is absent under
            // *.gsd and "plain" under *.gs?. Waiting for that name makes sure that the new filter
            // has taken effect, not that the old listing is read again.
            const char* const expected[] = {"unit.gsd", "unit.gsx", "plain"};
            for (int i = 0; types != nullptr && i < 3; ++i) {
                types->setCurrentIndex(i);
                // setCurrentIndex() alone does not emit activated(), the signal that stands for a
                // choice made by the user.
                emit types->activated(i);  // as the user's choice
                listed[i] = ListedNames(*dialog, folder, expected[i]);
            }
            // Ends the dialog's loop as a cancel, for which the platform returns an empty name.
            dialog->reject();
        });
        EXPECT_TRUE(c.run().isEmpty()) << c.name;
        EXPECT_EQ(shown, filters) << c.name;
        EXPECT_EQ(listed[0], QStringList{"unit.gsd"}) << c.name;
        EXPECT_EQ(listed[1], (QStringList{"unit.gsd", "unit.gsx"})) << c.name;
        EXPECT_EQ(listed[2], (QStringList{"notes.txt", "plain", "unit.gsd", "unit.gsx"})) << c.name;
    }
    // The current directory belongs to the whole process, so it is put back for later tests, and
    // before the temporary folder is removed.
    QDir::setCurrent(before);
}

TEST(DesktopPlatform, AQuestionWithCancelDefaultsToYesAndEscapeCancels)
{
    struct Case {
        const char* name;
        Platform::Buttons buttons;
        int key;  // pressed in the box
        Platform::Answer answer;
    };
    // Enter presses the default button. Escape gives Cancel where the box has that button and No
    // where it has just Yes and No.
    const Case cases[] = {
        {"enter takes the default", Platform::Buttons::YesNoCancel, Qt::Key_Return,
         Platform::Answer::Yes},
        {"escape cancels", Platform::Buttons::YesNoCancel, Qt::Key_Escape,
         Platform::Answer::Cancel},
        {"escape without cancel says no", Platform::Buttons::YesNo, Qt::Key_Escape,
         Platform::Answer::No},
    };
    for (const Case& c : cases) {
        QStringList buttons;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            title = box->windowTitle();
            QStringList shown;
            for (const QMessageBox::StandardButton b :
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
                // The order is Yes, No, Cancel, so a box without Cancel gives "on", "on", "off",
                // followed by the word on the default button.
                shown << (box->button(b) != nullptr ? "on" : "off");
            }
            shown << (box->defaultButton() == box->button(QMessageBox::Yes) ? "yes default"
                                                                            : "other default");
            buttons = shown;
            // Comes last because the key closes the box, and its title and buttons have to be read
            // before that.
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        });
        const Platform::Answer answer = DesktopPlatform().MessageBox(
            nullptr, "The document has changed.", "Title", Platform::Icon::Warning, c.buttons);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(title, "Title") << c.name;
        const bool cancel = c.buttons == Platform::Buttons::YesNoCancel;
        EXPECT_EQ(buttons, (QStringList{"on", "on", cancel ? "on" : "off", "yes default"}))
            << c.name;
    }
}
