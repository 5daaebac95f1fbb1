// The About dialog: its layout, its content in both languages, the setters, showing and closing
// it, and the window's About command (through the dialog's modal runner, so nothing blocks).

#include "app/Icons.h"
#include "app/frmMain_Src.h"
#include "support/TempProgramFolder.h"
#include "ui/frmVersion_Src.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// geometry() is relative to the parent widget, not to the dialog: imgProgramIcon at 16, 16 in
// Panel2, itself at 16, 16 in Panel1 at 8, 8, stands at 40, 40 in the dialog.
QRect Place(const QWidget* widget) { return widget->geometry(); }

TEST(AboutDialog, LayoutAsDesigned)
{
    TfrmVersion dialog(true);
    EXPECT_EQ(dialog.objectName(), "frmVersion");
    EXPECT_EQ(dialog.size(), QSize(329, 223));
    // Equal minimum and maximum sizes keep the user from resizing the dialog, whose controls are
    // expected at fixed positions.
    EXPECT_EQ(dialog.minimumSize(), QSize(329, 223));
    EXPECT_EQ(dialog.maximumSize(), QSize(329, 223));

    const struct {
        const char* Name;
        QRect Designed;
        const QWidget* Parent;
    } controls[] = {
        {"Panel1", {8, 8, 313, 169}, &dialog},
        {"Panel2", {16, 16, 65, 113}, dialog.Panel1},
        {"imgProgramIcon", {16, 16, 32, 32}, dialog.Panel2},
        {"imgTOVANEIcon", {16, 64, 32, 32}, dialog.Panel2},
        {"OKButton", {231, 188, 75, 25}, &dialog},
    };
    for (const auto& c : controls) {
        // findChild searches all levels by object name, so it would also find a control in the
        // wrong panel; the Parent column catches that. The ASSERT has to come before the pointer
        // is used.
        const auto* widget = dialog.findChild<QWidget*>(c.Name);
        ASSERT_NE(widget, nullptr) << c.Name;
        EXPECT_EQ(Place(widget), c.Designed) << c.Name;
        EXPECT_EQ(widget->parentWidget(), c.Parent) << c.Name;
    }
    // Labels size themselves to their text from the designed corner.
    const struct {
        const QLabel* Label;
        QPoint Corner;
    } labels[] = {
        {dialog.lblProductName, {104, 24}},       {dialog.lblVersion, {104, 48}},
        {dialog.lblCopyright, {120, 80}},         {dialog.lblTOVANEName, {120, 104}},
        {dialog.lblAllRightReserved, {120, 128}},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(l.Label->pos(), l.Corner) << l.Label->objectName().toStdString();
        EXPECT_EQ(l.Label->parentWidget(), dialog.Panel1);
    }
    // The default button is the one that Return presses, which the closing test below depends on.
    EXPECT_TRUE(dialog.OKButton->isDefault());
    EXPECT_EQ(dialog.OKButton->text(), "OK");
    EXPECT_TRUE(dialog.imgProgramIcon->hasScaledContents());
    EXPECT_TRUE(dialog.imgTOVANEIcon->hasScaledContents());
}

struct LanguageCase {
    const char* Name;
    bool UseEnglish;
    const char* Caption;
    const char* ProductName;
};

const LanguageCase LanguageCases[] = {
    {"English", true, "About TOVANE GSD File Editor", "TOVANE GSD File Editor"},
    {"Japanese", false, "バージョン情報", "TOVANE GSDファイル エディタ"},
};

class AboutLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(AboutLanguage, CaptionNamesAndFontsFollowTheLanguage)
{
    const LanguageCase& c = GetParam();
    TfrmVersion dialog(c.UseEnglish);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.Caption));
    EXPECT_EQ(dialog.lblProductName->text(), QString::fromUtf8(c.ProductName));
    EXPECT_EQ(dialog.lblVersion->text(), "Version 1.03\n");
    EXPECT_EQ(dialog.lblCopyright->text(), "Copyright (C) 2002-2026");
    EXPECT_EQ(dialog.lblTOVANEName->text(), "TOVANE Co., Ltd.");
    EXPECT_EQ(dialog.lblAllRightReserved->text(), "All Rights Reserved.");

    // Asked for as the face that stands in for the design's "ＭＳ Ｐゴシック".
    EXPECT_EQ(dialog.font().family(), "IPAPGothic");
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    // font().family() gives back the name asked for even if no such font is installed. QFontInfo
    // tells which font was really matched, so this line needs an IPA font on the machine.
    EXPECT_TRUE(QFontInfo(dialog.font()).family().startsWith("IPA"))
        << QFontInfo(dialog.font()).family().toStdString();
    for (const QLabel* label : {dialog.lblProductName, dialog.lblVersion, dialog.lblCopyright,
                                dialog.lblTOVANEName, dialog.lblAllRightReserved}) {
        const std::string name = label->objectName().toStdString();
        // The English labels are sized in points and the Japanese ones in pixels. Qt reports -1
        // for the unit that was not used, so each branch must ask for its own.
        if (c.UseEnglish) {
            EXPECT_EQ(label->font().family(), "Liberation Sans") << name;
            EXPECT_EQ(label->font().pointSize(), 12) << name;
        } else {
            EXPECT_EQ(label->font().family(), "IPAGothic") << name;  // for "ＭＳ ゴシック"
            // The product name, 27 cells wide, is one pixel smaller so that it fits the panel.
            EXPECT_EQ(label->font().pixelSize(), label == dialog.lblProductName ? 15 : 16) << name;
            EXPECT_EQ(QFontInfo(label->font()).family(), "IPAGothic") << name;
        }
        // The version's trailing line break must not push its text out of sight.
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << name;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut off";
        // QRect::right() is left + width - 1. The Japanese product name starts at 104; at 16
        // pixels its 27 half-width cells of 8 pixels would end at 104 + 216 - 1 = 319, past the
        // limit of 313 - 3 = 310. At 15 pixels they take about 203 and end near 306.
        EXPECT_LE(label->geometry().right(), dialog.Panel1->width() - 3)
            << name << " runs into the panel's bevel";
    }
}

// The case's Name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, AboutLanguage, ::testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AboutDialog, FilledFromOutside)
{
    TfrmVersion dialog(true);
    // The second and third numbers follow the dot with nothing between them, so 2, 1, 0 gives
    // 2.10. The line break belongs to the text.
    EXPECT_EQ(FormatVersionLine(2, 1, 0), "Version 2.10\n");
    dialog.setVersion(2, 1, 0);
    dialog.setProductName("Other Product");
    dialog.setNotices("(C) 2030", "Somebody Ltd.", "No rights reserved.");
    EXPECT_EQ(dialog.lblVersion->text(), "Version 2.10\n");
    EXPECT_EQ(dialog.lblProductName->text(), "Other Product");
    EXPECT_EQ(dialog.lblCopyright->text(), "(C) 2030");
    EXPECT_EQ(dialog.lblTOVANEName->text(), "Somebody Ltd.");
    EXPECT_EQ(dialog.lblAllRightReserved->text(), "No rights reserved.");

    EXPECT_TRUE(dialog.imgProgramIcon->pixmap().isNull());
    dialog.setProgramPicture(ProgramIcon());
    dialog.setEmblemPicture(EmblemIcon());
    EXPECT_EQ(dialog.imgProgramIcon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(dialog.imgTOVANEIcon->pixmap().size(), QSize(32, 32));
    // Both pictures have the same size, so only their pixels show that the two labels did not get
    // the same one.
    EXPECT_NE(dialog.imgProgramIcon->pixmap().toImage(), dialog.imgTOVANEIcon->pixmap().toImage());
}

TEST(AboutDialog, ShownCentredAndClosedByOkEnterOrTheCloseBoxAlike)
{
    TfrmVersion dialog(true);
    const QString before = dialog.lblVersion->text() + dialog.lblProductName->text();
    const struct {
        const char* Name;
        void (*Close)(TfrmVersion&);
        int Result;
    } ways[] = {
        {"OK button", [](TfrmVersion& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); },
         QDialog::Accepted},
        {"Enter key", [](TfrmVersion& d) { QTest::keyClick(&d, Qt::Key_Return); },
         QDialog::Accepted},
        {"close box", [](TfrmVersion& d) { d.close(); }, QDialog::Rejected},
    };
    for (const auto& way : ways) {
        // open() returns at once, where exec() would wait in its own loop and never reach the
        // closing step. The same dialog is opened three times, so closing must leave it reusable.
        dialog.open();
        ASSERT_TRUE(dialog.isVisible()) << way.Name;
        const QRect screen = dialog.screen()->availableGeometry();
        // Allows for halves lost in rounding: one pixel off on both axes gives 2 and passes.
        EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2)
            << way.Name;
        way.Close(dialog);
        EXPECT_FALSE(dialog.isVisible()) << way.Name;
        EXPECT_EQ(dialog.result(), way.Result) << way.Name;
        EXPECT_EQ(dialog.lblVersion->text() + dialog.lblProductName->text(), before) << way.Name;
    }
}

TEST(AboutCommand, ShowsTheWindowsDialogModallyEachTime)
{
    for (const bool japanese : {false, true}) {
        TempProgramFolder folder;
        auto w = folder.MakeWindow(japanese ? QStringList{"/japanese"} : QStringList{});
        const QString about = japanese ? "mnuHelpVersion" : "mnuHelpAbout_Eng";
        w->click(about);  // no dialog set: nothing happens

        // Declared after w, so it is destroyed first and takes itself off the window's list of
        // children; the window never deletes this stack object.
        TfrmVersion dialog(w->window().language().UseEnglish, &w->window());
        QStringList shown;
        dialog.ModalRunner = [&](TfrmVersion& d) {
            shown << d.windowTitle();
            return int(QDialog::Accepted);
        };
        w->window().setVersionDialog(&dialog);
        w->click(about);
        w->click(about);
        const QString caption =
            japanese ? QString::fromUtf8("バージョン情報") : "About TOVANE GSD File Editor";
        // Two captions for three clicks: the first click had no dialog to show.
        EXPECT_EQ(shown, (QStringList{caption, caption}));
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        // The window outlives the dialog in this scope, so it must not keep the pointer.
        w->window().setVersionDialog(nullptr);
    }
}

TEST(AboutCommand, MakesTheDialogOnceWhenFirstAskedFor)
{
    TempProgramFolder folder;
    auto w = folder.MakeWindow({});
    // The test owns the dialog, and the maker hands the window a plain pointer to it.
    std::unique_ptr<TfrmVersion> dialog;
    int made = 0;
    QStringList shown;
    w->window().setVersionDialogMaker([&] {
        ++made;
        dialog = std::make_unique<TfrmVersion>(w->window().language().UseEnglish, &w->window());
        dialog->ModalRunner = [&](TfrmVersion& d) {
            shown << d.windowTitle();
            return int(QDialog::Accepted);
        };
        return dialog.get();
    });
    EXPECT_EQ(made, 0);  // nothing is made until the command asks
    w->click("mnuHelpAbout_Eng");
    w->click("mnuHelpAbout_Eng");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown, (QStringList{"About TOVANE GSD File Editor", "About TOVANE GSD File Editor"}));
    EXPECT_EQ(dialog->parentWidget(), &w->window());
    w->window().setVersionDialog(nullptr);
    // The maker refers to locals of this test, so it is taken away together with the pointer
    // before they go out of scope.
    w->window().setVersionDialogMaker(nullptr);
}

}  // namespace
