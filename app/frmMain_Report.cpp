// The main window's side of the configuration report: File > Print and File > Export as PDF.
// The report's content is the core's, built from the document as saving would write it and from
// the file it was last saved to or opened from; the window only lays it out on pages.
#include "app/frmMain_Src.h"

#include "app/EditorDocument.h"
#include "app/ReportPrinter.h"
#include "app/Utf8.h"
#include "gsd/Report.h"
#include "gsd/SaveMessages.h"
#include "platform/FileNames.h"
#include "text/SharedTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QPrinter>

#include <string>
#include <vector>

TReportPrinter TfrmMain::MakeReportPrinter() const
{
    // The file's facts are the file's as it is on disk; when the document has changed since it
    // was saved or opened, the report says so and is of the document as it stands.
    const quorvel::ReportFileFacts file = document_->FileFacts();
    std::vector<quorvel::ReportPage> pages;
    for (std::size_t page = 0; page < Catalogue.size(); ++page) {
        pages.push_back({PageCaption(static_cast<int>(page)).toStdString(), &Catalogue[page]});
    }
    const quorvel::Report report =
        quorvel::BuildReport(document_->ForSave(), file, pages, language_);
    const QString& fileName = document_->fileName();
    return TReportPrinter(
        QString::fromStdString(quorvel::ReportHtml(report)), QString::fromStdString(report.Title),
        fileName.isEmpty() ? QString() : QFileInfo(ShownFileName(fileName)).fileName(),
        file.Saved && !file.ChangedSinceSaved, language_.UseEnglish);
}

void TfrmMain::mnuFilePrintClick()
{
    const TReportPrinter report = MakeReportPrinter();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(TReportPrinter::PageSizeFor(QLocale::system()));
    printer.setDocName(report.Title());
    if (!platform_.PrintDialog(this, printer)) {
        return;
    }
    if (report.Print(printer) == 0) {
        platform_.MessageBox(this,
                             language_.UseEnglish ? QString("Cannot print the report.")
                                                  : U8("レポートを印刷できません。"),
                             U8(quorvel::ApplicationTitle), Platform::Icon::Error,
                             Platform::Buttons::Ok);
    }
}

void TfrmMain::mnuFileExportPdfClick()
{
    const QString path = platform_.GetSaveFileName(
        this, {language_.UseEnglish ? QString("PDF File (*.pdf)") : U8("PDF ファイル (*.pdf)")},
        DialogFolder());
    if (path.isEmpty()) {
        return;
    }
    RememberDialogFolder(path);
    StoreDialogFolder();
    const TReportPrinter report = MakeReportPrinter();
    if (report.ExportPdf(path, TReportPrinter::PageSizeFor(QLocale::system())) == 0) {
        platform_.MessageBox(this, ToQt(quorvel::CannotSaveFileMessage(language_)),
                             ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
    }
}
