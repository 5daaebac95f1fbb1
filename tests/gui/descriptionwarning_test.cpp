// The description field's warning about characters that some configuration tools misread, on the
// real window: the mark and the tool tip follow the text as it is typed, in both languages; saving
// goes ahead and tells it once per document.
#include "support/TempProgramFolder.h"

#include "app/frmMain_Src.h"
#include "gsd/Portability.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include <string>

namespace {

// The core's warning lines for `description` (UTF-8), as the window shows them: each begins with
// a capital.
QString CoreWarnings(const char* description, bool english)
{
    const quorvel::Language language{english, quorvel::CodePage::FromName("UTF-8")};
    QStringList lines;
    for (const std::string& line : quorvel::DescriptionPortabilityWarnings(description, language)) {
        QString shown = QString::fromStdString(line);
        shown[0] = shown[0].toUpper();
        lines << shown;
    }
    return lines.join('\n');
}

class DescriptionWarning : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        folder.SetCodePage("UTF-8");
    }

    static QAction* Mark(const WindowDriver& w)
    {
        return w.edit("txtDescription")->findChild<QAction*>("DescriptionWarningMark");
    }

    // The information boxes the window showed.
    std::vector<RecordingPlatform::Box> Told() const
    {
        std::vector<RecordingPlatform::Box> told;
        for (const RecordingPlatform::Box& box : folder.Platform.Boxes) {
            if (box.BoxIcon == Platform::Icon::Information) {
                told.push_back(box);
            }
        }
        return told;
    }

    TempProgramFolder folder;
};

TEST_F(DescriptionWarning, TheFieldShowsWhatOtherToolsMisreadAsItIsTyped)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        const auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});
        w->show();
        QLineEdit* field = w->edit("txtDescription");
        ASSERT_NE(Mark(*w), nullptr);
        const QRect designed = field->geometry();

        struct Step {
            const char* typed;  // typed at the end of the field
            const char* description;
        } const steps[] = {
            {"", "ZEL-K"},
            {" (line 1/2) #3, 50%", "ZEL-K (line 1/2) #3, 50%"},  // every one of these is read
            {"@", "ZEL-K (line 1/2) #3, 50%@"},
            {";x\\", "ZEL-K (line 1/2) #3, 50%@;x\\"},  // two more, the backslash the last
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.description);
            w->type("txtDescription", QString::fromUtf8(step.typed));
            ASSERT_EQ(field->text(), QString::fromUtf8(step.description));
            const QString expected = CoreWarnings(step.description, english);
            EXPECT_EQ(Mark(*w)->isVisible(), !expected.isEmpty());
            EXPECT_EQ(field->toolTip(), expected);
            EXPECT_EQ(w->hoverToolTip("txtDescription"), expected);
            EXPECT_EQ(field->geometry(), designed);  // the field keeps its place and size
        }
        // One line for each character, named between quotes: "@", ";" and the backslash.
        const QStringList lines = field->toolTip().split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].contains("\"@\""));
        EXPECT_TRUE(lines[1].contains("\";\""));
        EXPECT_TRUE(lines[2].contains("\"\\\""));

        // Taking the characters out again takes the mark away.
        field->selectAll();
        w->type("txtDescription", "Line 1");
        EXPECT_FALSE(Mark(*w)->isVisible());
        EXPECT_TRUE(field->toolTip().isEmpty());
        EXPECT_TRUE(w->hoverToolTip("txtDescription").isEmpty());
    }
}

// Without a warning the field looks as a plain field of its design: the hidden mark takes no room.
TEST_F(DescriptionWarning, TheHiddenMarkLeavesTheFieldAsDesigned)
{
    const auto w = folder.MakeWindow();
    w->show();
    QLineEdit* field = w->edit("txtDescription");
    QLineEdit twin(field->text(), field->parentWidget());
    twin.setGeometry(field->geometry().translated(0, 100));
    twin.show();
    // A text longer than the field, so that any room taken at the right end would show.
    for (QLineEdit* edit : {field, &twin}) {
        edit->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        edit->setCursorPosition(0);
    }
    ASSERT_FALSE(Mark(*w)->isVisible());
    EXPECT_EQ(field->grab().toImage(), twin.grab().toImage());

    twin.setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234@");
    field->setText(twin.text());
    field->setCursorPosition(0);
    twin.setCursorPosition(0);
    ASSERT_TRUE(Mark(*w)->isVisible());
    EXPECT_NE(field->grab().toImage(), twin.grab().toImage());
}

TEST_F(DescriptionWarning, SavingGoesAheadAndTellsOncePerDocument)
{
    const auto w = folder.MakeWindow();
    w->paste("txtDescription", "Line~1");
    const QString first = folder.Path() + "st1.gsd";
    ASSERT_TRUE(w->saveAs(first));
    EXPECT_EQ(w->document().Description, "Line~1");  // written as typed
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0].Text,
              "The file is saved with the description as you typed it. Some "
              "configuration tools read it differently:\n\n" +
                  CoreWarnings("Line~1", true));
    EXPECT_EQ(Told()[0].Caption, "TOVANE GSD File Editor");
    EXPECT_EQ(Told()[0].BoxButtons, Platform::Buttons::Ok);

    // Saving again, even with other such characters, tells nothing more in this document.
    w->paste("txtDescription", "Line@1");
    w->click("mnuFileSave_Eng");
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(Told().size(), 1u);

    // A portable description tells nothing; a new document tells again.
    w->click("mnuFileNew_Eng");
    w->paste("txtDescription", "Line 2");
    ASSERT_TRUE(w->saveAs(folder.Path() + "st2.gsd"));
    EXPECT_EQ(Told().size(), 1u);
    w->paste("txtDescription", "Line 2'");
    w->click("mnuFileSave_Eng");
    EXPECT_EQ(Told().size(), 2u);

    // An opened file is a document of its own: its first such save tells.
    ASSERT_TRUE(w->open(first));
    EXPECT_TRUE(
        w->edit("txtDescription")->findChild<QAction*>("DescriptionWarningMark")->isVisible());
    w->click("mnuFileSave_Eng");
    EXPECT_EQ(Told().size(), 3u);
    EXPECT_TRUE(Told()[2].Text.contains("\"@\""));
}

TEST_F(DescriptionWarning, JapaneseBox)
{
    const auto w = folder.MakeWindow({"/japanese"});
    w->paste("txtDescription", "A;B");
    ASSERT_TRUE(w->saveAs(folder.Path() + "st1.gsd"));
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(
        Told()[0].Text,
        QString::fromUtf8(
            "説明は入力したとおりに保存しました。一部の構成ツールは次のように読み違えます：\n\n") +
            CoreWarnings("A;B", false));
}

}  // namespace
