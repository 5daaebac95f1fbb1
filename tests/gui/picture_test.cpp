// The window, the About dialog and a list item hint as a user sees them, in English and in
// Japanese, compared pixel by pixel with the reference pictures in tests/gui/pictures. The
// pictures hold what the numbers of the other tests do not: the panels and frames, the bevels,
// the fonts, the places of the Japanese labels.
//
// A difference fails with the picture's name and the number of pixels that differ, and writes the
// rendering and a diff image (differing pixels red over a faded copy) into the build folder. With
// QUORVEL_RENEW_PICTURES=1 the renderings replace the references instead (`ninja
// renew-pictures`); look at them before they are committed.
#include "app/Icons.h"
#include "app/ListBox.h"
#include "app/frmMain_Src.h"
#include "support/FileBytes.h"
#include "support/TempProgramFolder.h"
#include "ui/HintWindowEx.h"
#include "ui/frmVersion_Src.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace {

// A channel may be this far off (anti-aliasing of a glyph edge), and this many pixels of a
// picture may be further off, before the pictures count as different.
constexpr int ChannelTolerance = 24;
constexpr double PixelTolerance = 0.0005;

bool Renewing() { return qEnvironmentVariableIntValue("QUORVEL_RENEW_PICTURES") != 0; }

QString ReferencePath(const QString& name)
{
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tests/gui/pictures/") + name + ".png";
}

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Compares the picture `name` as `rendered` with the reference of that name (or of the name
// `reference`, which a renewal leaves alone), or renews the reference.
void ExpectPicture(const QString& name, const QImage& rendered, QString reference = {})
{
    const bool own = reference.isEmpty();
    if (own) {
        reference = name;
    }
    const QImage shown = rendered.convertToFormat(QImage::Format_RGB32);
    if (Renewing()) {
        if (!own) {
            return;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ReferencePath(name)).path()));
        ASSERT_TRUE(shown.save(ReferencePath(name), "PNG")) << ReferencePath(name).toStdString();
        return;
    }
    const QImage expected =
        QImage(ReferencePath(reference), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
    const QString out = QStringLiteral(QUORVEL_PICTURE_OUTPUT_DIR "/");
    QDir().mkpath(out);
    if (expected.size() != shown.size()) {
        shown.save(out + name + ".png", "PNG");
        ADD_FAILURE() << "picture " << name.toStdString() << ": rendered " << shown.width() << "x"
                      << shown.height() << ", the reference is " << expected.width() << "x"
                      << expected.height() << "; the rendering is in "
                      << (out + name + ".png").toStdString();
        return;
    }
    QImage diff(shown.size(), QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (ChannelDistance(a, b) > ChannelTolerance) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(b) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    const double allowed = PixelTolerance * shown.width() * shown.height();
    if (differing > allowed) {
        shown.save(out + name + ".png", "PNG");
        diff.save(out + name + ".diff.png", "PNG");
        ADD_FAILURE() << "picture " << name.toStdString() << ": " << differing << " of "
                      << shown.width() * shown.height() << " pixels differ from the reference "
                      << ReferencePath(reference).toStdString() << "; rendering and diff in "
                      << (out + name + ".png").toStdString() << " and "
                      << (out + name + ".diff.png").toStdString();
    }
}

class Pictures : public ::testing::TestWithParam<bool> {};

TEST_P(Pictures, TheWindowTheAboutDialogAndAHintLookAsDesigned)
{
    const bool japanese = GetParam();
    const QString language = japanese ? "ja" : "en";
    // The program's own style under the offscreen platform; another would change every frame.
    ASSERT_EQ(QApplication::style()->name(), "fusion");

    TempProgramFolder folder;
    folder.Copy("window/Unit_A.fnl");
    folder.Copy("window/Unit_B.fnl");
    auto w = folder.MakeWindow(japanese ? QStringList{"/japanese"} : QStringList{});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w->window()));
    // One function on each side, so that the lists show their items and the counts change.
    WindowDriver::select(w->currentPage(), {0});
    w->click("cmdAddToInput");
    WindowDriver::select(w->currentPage(), {1});
    w->click("cmdAddToOutput");
    WindowDriver::select(w->currentPage(), {2});
    QCoreApplication::processEvents();
    ExpectPicture("window-" + language, w->window().grab().toImage());

    // The hint of a page item, as resting the pointer on it shows it.
    TListBox* page = w->currentPage();
    const QPoint at = WindowDriver::ItemCentre(page, 3);
    QHelpEvent request(QEvent::ToolTip, at, page->viewport()->mapToGlobal(at));
    QApplication::sendEvent(page->viewport(), &request);
    auto* filter = w->window().findChild<TListItemHintFilter*>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->HintWindow(), nullptr);
    ASSERT_TRUE(filter->HintWindow()->isVisible());
    ExpectPicture("hint-" + language, filter->HintWindow()->grab().toImage());

    // The About dialog with the program's pictures, as the program makes it.
    TfrmVersion about(w->window().language().UseEnglish, &w->window());
    about.setProgramPicture(ProgramIcon());
    about.setEmblemPicture(EmblemIcon());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ExpectPicture("about-" + language, about.grab().toImage());
    about.hide();
}

// Help > About in the program itself, as its main() sets it up (the dialog and its pictures made
// there): the probe loaded into the built editor opens it from the menu and reports what shows.
TEST_P(Pictures, HelpAboutInTheProgramShowsTheDialogWithItsPictures)
{
    const bool japanese = GetParam();
    QTemporaryDir out;
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", QUORVEL_ABOUT_PROBE);
    // A sanitized editor preloads its runtime after the probe.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    environment.insert("QUORVEL_PROBE_OUT", out.path());
    environment.insert("QUORVEL_PROBE_ACTION", japanese ? "mnuHelpVersion" : "mnuHelpAbout_Eng");
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(QUORVEL_PROGRAM_DIR) + "/Quorvel",
                 japanese ? QStringList{"/japanese"} : QStringList{});
    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();

    const QString caption =
        japanese ? QString::fromUtf8("バージョン情報") : "About TOVANE GSD File Editor";
    EXPECT_EQ(QString::fromUtf8(ReadAll(out.filePath("dialog.txt"))),
              caption + "\nimgProgramIcon 32x32\nimgTOVANEIcon 32x32\n");
    const QImage shown(out.filePath("dialog.png"), "PNG");
    ASSERT_FALSE(shown.isNull()) << "the program showed no dialog";
    ExpectPicture(QString("program-about-") + (japanese ? "ja" : "en"), shown,
                  QString("about-") + (japanese ? "ja" : "en"));
}

INSTANTIATE_TEST_SUITE_P(Languages, Pictures, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
