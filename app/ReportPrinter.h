#pragma once

#include <QPageSize>
#include <QString>

class QLocale;
class QPagedPaintDevice;

// The configuration report on paper: the report's HTML laid out on pages in the design's font
// of the language, each page with a footer that names the file (or says that the document is
// not saved) and gives the page number and the number of pages. One painting serves the
// printer and the PDF file.
class TReportPrinter {
public:
    // `html`: the report as the core renders it. `fileName`: the file name without its folder,
    // empty for a document never saved. `saved`: false when the document differs from any file
    // (never saved, or changed since), which the footer tells. `title`: the document's title
    // (the print queue's name, the PDF's title).
    TReportPrinter(QString html, QString title, QString fileName, bool saved, bool english);

    // The footer's left text: the file name, marked "not saved" when so.
    QString FooterName() const;
    // The footer's right text for page `page` (from 1) of `pages`.
    QString PageNumberText(int page, int pages) const;
    const QString& Title() const { return title_; }

    // Lays the report out on the pages of `device` and paints them; returns the number of pages,
    // 0 when the device could not be painted on (a printer that failed to start, a file that
    // could not be written).
    int Print(QPagedPaintDevice& device) const;

    // Writes the report as a PDF file at `path` on pages of `size`, the old file kept whole until
    // the new one is complete. Returns the number of pages, 0 when it could not be written.
    int ExportPdf(const QString& path, const QPageSize& size) const;

    // The paper of a report where nothing else is chosen: Letter where the locale measures in
    // US units, A4 everywhere else.
    static QPageSize PageSizeFor(const QLocale& locale);

private:
    QString html_;
    QString title_;
    QString fileName_;
    bool saved_ = false;
    bool english_ = true;
};
