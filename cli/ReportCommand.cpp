// The report command: the configuration report of a GSD file as HTML or Markdown, and the
// reading of a document that report and diff share.

#include "cli/Commands.h"

#include "gsd/Reader.h"
#include "gsd/Report.h"
#include "text/Ascii.h"
#include "text/AtomicFile.h"
#include "text/ReadFile.h"

namespace quorvel::cli {

namespace {

enum class ReportFormat { Html, Markdown };

// The format that the name of the output file asks for; nullopt for a name that asks for none.
std::optional<ReportFormat> FormatOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = name.substr(dot + 1);
    for (const std::string_view html : {"html", "htm"})
        if (EqualsIgnoringAsciiCase(extension, html)) return ReportFormat::Html;
    for (const std::string_view markdown : {"md", "markdown"})
        if (EqualsIgnoringAsciiCase(extension, markdown)) return ReportFormat::Markdown;
    return std::nullopt;
}

}  // namespace

std::optional<GsdDocument> ReadDocumentAsShown(Context& context, const std::string& file,
                                               const Catalogue_t& catalogue, std::string& content)
{
    GsdReadResult result;
    if (ReadFileContent(file, content, result.ErrorNumber)) {
        result = ReadGSDContent(content, catalogue, context.Lang);
    } else {
        result.Status = GsdReadResult::Status::CannotOpen;
        result.Reason = CannotOpenFileMessage(context.Lang);
    }
    return DocumentAsShown(context, file, result);
}

int RunReport(const Options& options, Context& context)
{
    const std::string& file = options.Files.front();
    std::optional<ReportFormat> format = ReportFormat::Html;
    if (options.ReportOutput) {
        format = FormatOf(*options.ReportOutput);
        if (!format)
            return context.UsageError(
                context.Lang.Pick(
                    "the report's file name must end in .html or .md: ",
                    "レポートのファイル名は .html または .md で終わる必要があります：") +
                *options.ReportOutput);
    }

    std::vector<FunctionListPage> pages;
    const bool complete = LoadPages(context, pages);
    std::string content;
    const std::optional<GsdDocument> document =
        ReadDocumentAsShown(context, file, CatalogueOf(pages), content);
    if (!document) return ExitFailed;

    std::vector<ReportPage> reportPages;
    for (const FunctionListPage& page : pages)
        reportPages.push_back({page.Caption, &page.Functions});
    const Report report =
        BuildReport(*document, FileFactsOf(file, content), reportPages, context.Lang);
    const std::string rendered =
        *format == ReportFormat::Html ? ReportHtml(report) : ReportMarkdown(report);

    // The report is UTF-8, whatever the terminal: it names its own character set.
    // A function list that could not be read was told; the names of its functions are missing
    // from the report, which is still given, as show gives the document.
    const int status = complete ? ExitOk : ExitFailed;
    if (!options.ReportOutput) {
        context.Out << rendered;
        return status;
    }
    std::string error;
    if (!WriteFileAtomically(*options.ReportOutput, rendered, error)) {
        context.Err << Context::FileShown(*options.ReportOutput) << ": "
                    << context.Shown(
                           context.Lang.Pick("cannot write the report", "レポートを書き込めません"))
                    << " (" << error << ")\n";
        return ExitFailed;
    }
    return status;
}

}  // namespace quorvel::cli
