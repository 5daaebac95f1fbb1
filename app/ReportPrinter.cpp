/*
 * Turns a report's HTML into painted pages with a footer, on whatever paged device it is given.
 * Print sets the footer's height aside, lays the text out once in pages of the height that is
 * left, then paints it page by page. ExportPdf points a PDF writer at a save file and runs the
 * same Print on it, committing the file only if painting and writing both succeeded.
 */
#include "app/ReportPrinter.h"

#include "app/Utf8.h"
#include "ui/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <utility>

namespace {

constexpr double MarginMillimetres = 15;
constexpr int PdfResolution = 300;
constexpr int BodyPoints = 10;
constexpr int FooterPoints = 8;

// The design's face of the language for the report's text.
QFont ReportFont(bool english, int points)
{
    QFont font(U8(english ? EnglishFamily : JapaneseGothicFamily));
    font.setPointSize(points);
    return font;
}

// A ruled table that runs over a page break shows its header row again on the next page.
void RepeatTableHeaders(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        // Only direct children of the root frame come here, so a table nested in a cell keeps its
        // format. A single row has nothing to continue on a next page.
        if (table == nullptr || table->rows() < 2) {
            continue;
        }
        QTextTableFormat format = table->format();
        if (format.border() > 0) {
            format.setHeaderRowCount(1);
            table->setFormat(format);
        }
    }
}

}  // namespace

TReportPrinter::TReportPrinter(QString html, QString title, QString fileName, bool saved,
                               bool english)
    : html_(std::move(html)),
      title_(std::move(title)),
      fileName_(std::move(fileName)),
      saved_(saved),
      english_(english)
{
}

QString TReportPrinter::FooterName() const
{
    const QString notSaved = english_ ? QString("not saved") : U8("未保存");
    // An empty name wins over saved_: the footer then reads "not saved" whatever the flag says.
    if (fileName_.isEmpty()) {
        return notSaved;
    }
    return saved_ ? fileName_ : fileName_ + U8(" \u2013 ") + notSaved;
}

QString TReportPrinter::PageNumberText(int page, int pages) const
{
    return english_ ? QString("Page %1 of %2").arg(page).arg(pages)
                    : U8("%1 / %2 ページ").arg(page).arg(pages);
}

int TReportPrinter::Print(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    // The painter's origin is the top left of the printable area, in device pixels.
    const QRectF area(QPointF(0, 0),
                      device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const QFont footerFont = ReportFont(english_, FooterPoints);
    const QFontMetricsF footerMetrics(footerFont, &device);
    // Of the 2.5 line heights, 1 is the gap above the rule, 0.3 the gap below it, 1 the text and
    // 0.2 is left at the bottom.
    const double footerHeight = footerMetrics.height() * 2.5;

    QTextDocument document;
    // Makes the layout measure fonts at the device's resolution: at 300 dpi a 10 point font is
    // about 42 pixels high.
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(ReportFont(english_, BodyPoints));
    document.setHtml(html_);
    document.setDocumentMargin(0);
    // Must come before the pages are counted, as repeated header rows take up room.
    RepeatTableHeaders(document);
    const QSizeF body(area.width(), area.height() - footerHeight);
    document.setPageSize(body);
    const int pages = document.pageCount();

    for (int page = 0; page < pages; ++page) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return 0;
        }
        painter.save();
        // The page's strip of the long document: with a body 3000 high, page index 2 shows 6000 to
        // 9000, moved up by 6000.
        const QRectF shown(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        document.documentLayout()->draw(&painter, context);
        // Drops the shift and the clip, which would otherwise keep the footer from showing.
        painter.restore();

        // The footer: a rule, the file at the left, the page at the right.
        const double rule = area.height() - footerHeight + footerMetrics.height();
        // Width 0 is a cosmetic pen, one pixel wide at any resolution.
        painter.setPen(QPen(Qt::darkGray, 0));
        painter.drawLine(QPointF(0, rule), QPointF(area.width(), rule));
        painter.setPen(Qt::black);
        painter.setFont(footerFont);
        const QRectF line(0, rule + footerMetrics.height() * 0.3, area.width(),
                          footerMetrics.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, FooterName());
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, PageNumberText(page + 1, pages));
    }
    return painter.end() ? pages : 0;
}

int TReportPrinter::ExportPdf(const QString& path, const QPageSize& size) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return 0;
    }
    // The inner block destroys the writer before the file is checked and committed.
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setPageSize(size);
        writer.setPageMargins(
            QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
            QPageLayout::Millimeter);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Quorvel"));
        pages = Print(writer);
    }
    if (pages == 0 || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? pages : 0;
}

QPageSize TReportPrinter::PageSizeFor(const QLocale& locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}
