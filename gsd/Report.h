#pragma once

#include "catalogue/FunctionID.h"
#include "gsd/Document.h"
#include "text/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The configuration report: what a commissioning engineer files with the plant documentation.
// It is built once here as structured content and only rendered elsewhere (HTML, Markdown, a
// printed page). Every text of the report is UTF-8, in the language it was built in.

// One block of a section: key and value rows, a table, or a paragraph.
struct ReportBlock {
    enum class Kind { Facts, Table, Note };
    Kind BlockKind = Kind::Note;
    // Table: a caption above it (may be empty).
    std::string Caption;
    // Table: the column captions.
    std::vector<std::string> Header;
    // Facts: {key, value} per row. Table: one cell per column.
    std::vector<std::vector<std::string>> Rows;
    // Table: per column, true when its cells are bytes or identifiers, shown in a fixed-width
    // font. Shorter than Header means false for the rest.
    std::vector<bool> CodeColumns;
    // Note: the paragraph. Facts, Table: empty.
    std::string Text;
    // True for a block that points out a problem (a description other tools misread, a length
    // past its limit, a document not saved); renderers may mark it.
    bool Warning = false;
};

struct ReportSection {
    std::string Title;
    std::vector<ReportBlock> Blocks;
};

struct Report {
    std::string Title;     // "Configuration report" with the model name
    std::string Language;  // "en" or "ja", for the rendered document
    std::vector<ReportSection> Sections;
};

// The file a report describes. Texts are UTF-8 (a name that is not is shown with "\xHH").
struct ReportFileFacts {
    bool Saved = false;            // false: the document was never saved (or not since a change)
    std::string Name;              // the file name without its folder
    std::string FullPath;          // the absolute path
    std::string ModificationTime;  // "2027-01-04 05:10:00 +0000", local time of the machine
    std::string Sha256;            // of the file's bytes, 64 lower-case hexadecimal digits
    // Saved, but the document has changed since: the facts are the file's, the rest of the
    // report is the document as it stands; the File section says so.
    bool ChangedSinceSaved = false;
};

// The facts of the file at `path` whose bytes are `content` (as it was read). The time is
// left empty when the file system does not give one.
ReportFileFacts FileFactsOf(const std::string& path, std::string_view content);

// A page of function lists as the report names it: its caption (UTF-8) and its functions.
struct ReportPage {
    std::string Caption;
    const DequeFunctionID* Functions = nullptr;
};

// The report of `document` (the description as the window's field holds it, bytes of the
// language's code page; the functions named as the reader names them) for `file`, with each
// function's page taken from `pages` (the first page that lists it; the Controller Status
// pair is on every page). Sections, in order: the file; the device (vendor, model name,
// identity number, revision, and a warning for characters other tools misread); the station
// (connected controllers, dynamic data requests); the lengths (input, output and data lengths,
// each against its limit, and the number of functions); a table per direction (position,
// identifier, name, page); the module statement's identifier bytes, each explained; the user
// parameter data byte by byte (offset, value, meaning).
Report BuildReport(const GsdDocument& document, const ReportFileFacts& file,
                   const std::vector<ReportPage>& pages, const Language& language);

// The report as a complete HTML document (UTF-8, a small style sheet within the subset that a
// rich-text view renders), the same for the CLI and the window: one heading per section, facts
// as a two-column table, tables with a header row, warnings marked with the class "warning".
std::string ReportHtml(const Report& report);

// The report as Markdown: "#" for the title, "##" per section, pipe tables, "**Warning:**".
std::string ReportMarkdown(const Report& report);

}  // namespace quorvel
