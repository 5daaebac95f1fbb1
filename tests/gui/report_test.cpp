// File > Print and File > Export as PDF on the real window: the configuration report laid out on
// A4 or Letter pages, in the language of the run, with the file name (or "not saved") and the
// page numbers in every footer. The PDF files are checked as a reader sees them: rendered by
// poppler, their text extracted and their pages counted and measured.
#include "support/TempProgramFolder.h"

#include "app/ReportPrinter.h"
#include "app/frmMain_Src.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// What a PDF reader sees of the file at `path`.
struct PdfSeen {
    int Pages = 0;
    QSizeF PageSize;           // of the first page, in points
    QStringList PageTexts;     // the text of each page
    int RenderedPages = 0;     // pages poppler rendered as pictures
    bool RenderedInk = false;  // the first picture holds something other than white
};

QString Run(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " (poppler-utils) is not installed";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

PdfSeen Read(const QString& pdf)
{
    PdfSeen seen;
    const QString info = Run("pdfinfo", {pdf});
    seen.Pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    seen.PageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    seen.PageTexts = Run("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}).split('\f');
    if (!seen.PageTexts.isEmpty() && seen.PageTexts.last().trimmed().isEmpty()) {
        seen.PageTexts.removeLast();
    }
    QTemporaryDir pictures;
    Run("pdftoppm", {"-r", "40", "-png", pdf, pictures.filePath("page")});
    const QStringList files = QDir(pictures.path()).entryList({"page*.png"}, QDir::Files);
    seen.RenderedPages = static_cast<int>(files.size());
    if (!files.isEmpty()) {
        const QImage first(pictures.filePath(files.first()));
        for (int y = 0; y < first.height() && !seen.RenderedInk; ++y) {
            for (int x = 0; x < first.width(); ++x) {
                if (first.pixelColor(x, y).lightness() < 128) {
                    seen.RenderedInk = true;
                    break;
                }
            }
        }
    }
    return seen;
}

// Every page of `seen` ends in its footer: `name` and "page of pages" in the language.
void ExpectFooters(const PdfSeen& seen, const QString& name, bool english)
{
    ASSERT_EQ(seen.PageTexts.size(), seen.Pages);
    for (int page = 1; page <= seen.Pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const QString number = english
                                   ? QString("Page %1 of %2").arg(page).arg(seen.Pages)
                                   : QString::fromUtf8("%1 / %2 ページ").arg(page).arg(seen.Pages);
        QStringList lines = seen.PageTexts[page - 1].trimmed().split('\n');
        const QString footer = lines.last().simplified();
        EXPECT_TRUE(footer.startsWith(name)) << footer.toStdString();
        EXPECT_TRUE(footer.endsWith(number)) << footer.toStdString();
    }
}

constexpr QSizeF A4Points(595.28, 841.89);
constexpr QSizeF LetterPoints(612, 792);

bool SameSize(QSizeF a, QSizeF b)
{
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        folder.Copy("window/Unit_B.fnl");
    }

    // A document of the first page's functions in both directions, 3 controllers.
    void Fill(WindowDriver& w)
    {
        w.select(w.page(0), {0, 1, 2, 3});
        w.click("cmdAddToInput");
        w.select(w.page(0), {1, 4});
        w.click("cmdAddToOutput");
        w.edit("txtConnectedControllers")->setText("3");
    }

    TempProgramFolder folder;
    QTemporaryDir out;
};

TEST_F(Report, ExportOfANeverSavedDocumentInBothLanguages)
{
    struct Case {
        const char* name;
        QStringList arguments;
        const char* menuEntry;
        QString filter;
        QStringList expected;  // texts the report shows
        QString notSaved;
    } const cases[] = {
        {"English",
         {},
         "mnuFileExportPdf_Eng",
         "PDF File (*.pdf)",
         {"Configuration report", "Alpha", "Delta", "Controller Status", "Not saved", "0x10"},
         "not saved"},
        {"Japanese",
         {"/japanese"},
         "mnuFileExportPdf",
         QString::fromUtf8("PDF ファイル (*.pdf)"),
         {QString::fromUtf8("構成レポート"), "Alpha", "Delta", QString::fromUtf8("未保存"), "0x10"},
         QString::fromUtf8("未保存")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w = folder.MakeWindow(c.arguments);
        Fill(*w);
        const QString pdf = out.filePath(QString(c.name) + ".pdf");
        folder.Platform.SaveFileNames.push_back(pdf);
        w->click(c.menuEntry);
        EXPECT_EQ(folder.Platform.LastFilters, QStringList{c.filter});
        EXPECT_TRUE(folder.Platform.Boxes.empty());

        const PdfSeen seen = Read(pdf);
        EXPECT_GE(seen.Pages, 1);
        EXPECT_EQ(seen.RenderedPages, seen.Pages);
        EXPECT_TRUE(seen.RenderedInk);
        const QString all = seen.PageTexts.join('\n');
        for (const QString& text : c.expected) {
            EXPECT_TRUE(all.contains(text)) << text.toStdString();
        }
        ExpectFooters(seen, c.notSaved, c.arguments.isEmpty());
        // Nothing of the document changed.
        EXPECT_TRUE(w->modified());
        EXPECT_TRUE(w->fileName().isEmpty());
    }
}

TEST_F(Report, PrintOfASavedDocumentOnTheChosenPaper)
{
    const auto w = folder.MakeWindow();
    Fill(*w);
    ASSERT_TRUE(w->saveAs(folder.Path() + "st1.gsd"));

    // The print dialog chooses Letter and a PDF file; the document is named for the queue.
    const QString letter = out.filePath("letter.pdf");
    folder.Platform.PrintAnswers.push_back({letter, QPageSize::Letter});
    w->click("mnuFilePrint_Eng");
    EXPECT_EQ(folder.Platform.PrintDialogs, 1);
    EXPECT_TRUE(folder.Platform.LastPrintDocumentName.startsWith("Configuration report"));
    const PdfSeen onLetter = Read(letter);
    EXPECT_TRUE(SameSize(onLetter.PageSize, LetterPoints)) << onLetter.PageSize.width();
    const QString text = onLetter.PageTexts.join('\n');
    EXPECT_TRUE(text.contains("st1.gsd"));
    EXPECT_FALSE(text.contains("Not saved"));
    // The SHA-256 of the file's bytes stands in the report (a 64-digit run of hexadecimal).
    EXPECT_TRUE(QRegularExpression("[0-9a-f]{64}").match(text).hasMatch());
    ExpectFooters(onLetter, "st1.gsd", true);

    // A4 from the same dialog; a change after the save marks the file as not saved.
    w->edit("txtConnectedControllers")->setText("2");
    ASSERT_TRUE(w->modified());
    const QString a4 = out.filePath("a4.pdf");
    folder.Platform.PrintAnswers.push_back({a4, QPageSize::A4});
    w->click("mnuFilePrint_Eng");
    const PdfSeen onA4 = Read(a4);
    EXPECT_TRUE(SameSize(onA4.PageSize, A4Points)) << onA4.PageSize.width();
    ExpectFooters(onA4, QString::fromUtf8("st1.gsd \u2013 not saved"), true);
    EXPECT_TRUE(onA4.PageTexts.join('\n').contains("Changed since it was saved"));

    // A cancelled dialog prints nothing and tells nothing.
    w->click("mnuFilePrint_Eng");
    EXPECT_EQ(folder.Platform.PrintDialogs, 3);
    EXPECT_TRUE(folder.Platform.Boxes.empty());
}

TEST_F(Report, ALongReportRunsOverPagesEachWithItsFooter)
{
    // 25 functions in each direction (the most the two lists may hold together: 50), so the
    // tables and the byte by byte parameter data run over several pages.
    folder.Write("Many.fnl", [] {
        QByteArray content;
        for (int i = 0; i < 30; ++i) {
            content += QString("\"%1%2\", \"Function number %3\", 0, 0, 0\n")
                           .arg(QChar('a' + i / 10))
                           .arg(i % 10)
                           .arg(i)
                           .toUtf8();
        }
        return content;
    }());
    const auto w = folder.MakeWindow();
    auto* pages = w->find<QTabWidget>("pageDevParams");
    TListBox* many = w->page(0);
    ASSERT_EQ(pages->tabText(0), "Many");
    many->selectAll();
    many->SetRowSelected(30, false);  // not the Controller Status entry
    many->SetRowSelected(29, false);
    for (int i = 25; i < 29; ++i) {
        many->SetRowSelected(i, false);
    }
    w->click("cmdAddToInput");
    w->click("cmdAddToOutput");
    ASSERT_EQ(w->document().InputParams.size(), 25u);

    const QString pdf = out.filePath("long.pdf");
    folder.Platform.SaveFileNames.push_back(pdf);
    w->click("mnuFileExportPdf_Eng");
    const PdfSeen seen = Read(pdf);
    EXPECT_GE(seen.Pages, 3);
    EXPECT_EQ(seen.RenderedPages, seen.Pages);
    ExpectFooters(seen, "not saved", true);
    const QString text = seen.PageTexts.join('\n');
    for (const char* name : {"Function number 0", "Function number 24"}) {
        EXPECT_TRUE(text.contains(name)) << name;
    }
}

TEST_F(Report, AFailedExportIsToldAndKeepsTheOldFile)
{
    const auto w = folder.MakeWindow();
    // A file of that name that cannot be replaced: a folder stands in its place.
    const QString blocked = out.filePath("blocked.pdf");
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    folder.Platform.SaveFileNames.push_back(blocked);
    w->click("mnuFileExportPdf_Eng");
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Error);
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());

    // A missing folder: told too, nothing made.
    const QString missing = out.filePath("no/such/folder/r.pdf");
    folder.Platform.SaveFileNames.push_back(missing);
    w->click("mnuFileExportPdf_Eng");
    EXPECT_EQ(folder.Platform.Boxes.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A cancelled dialog writes nothing and tells nothing.
    w->click("mnuFileExportPdf_Eng");
    EXPECT_EQ(folder.Platform.Boxes.size(), 2u);
}

TEST(ReportPaper, LetterWhereTheLocaleMeasuresInUsUnitsElseA4)
{
    struct Case {
        const char* locale;
        QPageSize::PageSizeId size;
    } const cases[] = {
        {"en_US", QPageSize::Letter}, {"en_GB", QPageSize::A4}, {"de_DE", QPageSize::A4},
        {"ja_JP", QPageSize::A4},     {"C", QPageSize::A4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TReportPrinter::PageSizeFor(QLocale(c.locale)).id(), c.size) << c.locale;
    }
}

}  // namespace
