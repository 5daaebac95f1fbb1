// The renderings of a configuration report: one HTML document for the CLI and the window's
// printed pages, and Markdown for plain-text archives.

#include "gsd/Report.h"

namespace quorvel {

namespace {

// The escaped characters are all ASCII and never occur inside a multi-byte UTF-8 sequence, so
// going byte by byte leaves Japanese text intact. The double quote is included because ReportHtml
// puts the language inside a quoted attribute.
std::string HtmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool IsCodeColumn(const ReportBlock& block, std::size_t column)
{
    // The size test must come first: CodeColumns may be shorter than the row, and indexing past
    // its end is undefined.
    return column < block.CodeColumns.size() && block.CodeColumns[column];
}

// The tag goes out unescaped, so it must be a plain element name; only the text is escaped. The
// class written for code cells gets its fixed-width font from the style sheet in ReportHtml.
void HtmlCell(std::string& out, const char* tag, std::string_view text, bool code)
{
    out += "<";
    out += tag;
    out += code ? " class=\"code\">" : ">";
    out += HtmlEscaped(text);
    out += "</";
    out += tag;
    out += ">";
}

void HtmlBlock(std::string& out, const ReportBlock& block)
{
    // Starts with a blank so that it can follow the element name directly. Only the Note case uses
    // it.
    const std::string warning = block.Warning ? " class=\"warning\"" : "";
    switch (block.BlockKind) {
    case ReportBlock::Kind::Note:
        out += "<p" + warning + ">" + HtmlEscaped(block.Text) + "</p>\n";
        return;
    case ReportBlock::Kind::Facts:
        out += "<table class=\"facts\" cellspacing=\"0\" cellpadding=\"3\">\n";
        for (const std::vector<std::string>& row : block.Rows) {
            out += "<tr>";
            // The first cell of a row is its key and becomes a header cell; whatever follows is a
            // data cell.
            for (std::size_t i = 0; i < row.size(); ++i)
                HtmlCell(out, i == 0 ? "th" : "td", row[i], false);
            out += "</tr>\n";
        }
        out += "</table>\n";
        return;
    case ReportBlock::Kind::Table:
        if (!block.Caption.empty()) out += "<p>" + HtmlEscaped(block.Caption) + "</p>\n";
        out += "<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
        for (const std::string& caption : block.Header) HtmlCell(out, "th", caption, false);
        out += "</tr>\n";
        for (const std::vector<std::string>& row : block.Rows) {
            out += "<tr>";
            // The cell's position selects its CodeColumns entry, so cells must be in the order of
            // Header. A shorter row is not padded.
            for (std::size_t i = 0; i < row.size(); ++i)
                HtmlCell(out, "td", row[i], IsCodeColumn(block, i));
            out += "</tr>\n";
        }
        out += "</table>\n";
        return;
    }
}

// A cell of a pipe table: a pipe escaped, a line end as a blank.
std::string MarkdownCell(std::string_view text, bool code)
{
    std::string out;
    for (const char c : text) {
        // An unescaped pipe would start a new cell and a line end would close the row. Each
        // character is replaced on its own, so a CR LF pair gives two blanks.
        if (c == '|')
            out += "\\|";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    // A backquote in the text would end the code span early, and an empty span is not one in
    // Markdown, so both cases stay plain text.
    if (code && !out.empty() && out.find('`') == std::string::npos) return "`" + out + "`";
    return out;
}

void MarkdownRow(std::string& out, const std::vector<std::string>& cells, const ReportBlock& block,
                 bool header)
{
    // Each cell brings its own closing pipe, so only the first one is written here: the cells a
    // and b give "| a | b |". Header captions stay in the normal font even over a code column.
    out += "|";
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += " " + MarkdownCell(cells[i], !header && IsCodeColumn(block, i)) + " |";
    out += "\n";
}

void MarkdownBlock(std::string& out, const ReportBlock& block, bool japanese)
{
    switch (block.BlockKind) {
    case ReportBlock::Kind::Note:
        if (block.Warning) out += japanese ? "**注意：** " : "**Warning:** ";
        // The blank line ends the paragraph; without it the next block would run on from this one.
        out += block.Text + "\n\n";
        return;
    case ReportBlock::Kind::Facts:
        for (const std::vector<std::string>& row : block.Rows) {
            out += "- ";
            // The separator depends on the position: a row of Revision, 1.0 and beta reads
            // "Revision: 1.0 beta", with the key in bold.
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i == 1) out += ": ";
                if (i > 1) out += " ";
                out += i == 0 ? "**" + MarkdownCell(row[i], false) + "**"
                              : MarkdownCell(row[i], false);
            }
            out += "\n";
        }
        out += "\n";
        return;
    case ReportBlock::Kind::Table:
        if (!block.Caption.empty()) out += block.Caption + "\n\n";
        MarkdownRow(out, block.Header, block, true);
        out += "|";
        // The delimiter row needs as many cells as the header row, or Markdown readers do not take
        // the lines as a table. That is why it counts Header and not the cells of a row.
        for (std::size_t i = 0; i < block.Header.size(); ++i) out += " --- |";
        out += "\n";
        for (const std::vector<std::string>& row : block.Rows) MarkdownRow(out, row, block, false);
        out += "\n";
        return;
    }
}

}  // namespace

// The class names in the style sheet must match those that HtmlBlock and HtmlCell write; a name
// changed on one side alone silently loses its formatting. The title is used twice, for the window
// or tab and as the top heading.
std::string ReportHtml(const Report& report)
{
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + HtmlEscaped(report.Language) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(report.Title) +
                      "</title>\n<style>\n"
                      "h1 { font-size: 16pt; }\n"
                      "h2 { font-size: 12pt; margin-top: 14pt; }\n"
                      "table.grid { border-collapse: collapse; }\n"
                      "table.facts th { text-align: left; padding-right: 12pt; }\n"
                      "th { text-align: left; }\n"
                      ".code { font-family: monospace; }\n"
                      ".warning { color: #a00000; font-weight: bold; }\n"
                      "</style>\n</head>\n<body>\n<h1>" +
                      HtmlEscaped(report.Title) + "</h1>\n";
    for (const ReportSection& section : report.Sections) {
        out += "<h2>" + HtmlEscaped(section.Title) + "</h2>\n";
        for (const ReportBlock& block : section.Blocks) HtmlBlock(out, block);
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string ReportMarkdown(const Report& report)
{
    std::string out = "# " + report.Title + "\n\n";
    for (const ReportSection& section : report.Sections) {
        out += "## " + section.Title + "\n\n";
        // Only the exact code "ja" selects the Japanese warning prefix; with another value it is
        // English. The rest of the text is already in the report's language.
        for (const ReportBlock& block : section.Blocks)
            MarkdownBlock(out, block, report.Language == "ja");
    }
    return out;
}

}  // namespace quorvel
