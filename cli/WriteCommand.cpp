// The write command: composes a document from the command line and saves it as the editor does.

#include "cli/Commands.h"

#include "gsd/Compose.h"
#include "gsd/FileName.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "selection/SettingsFields.h"
#include "text/AtomicFile.h"

#include <optional>

namespace quorvel::cli {

namespace {

// A text typed at the terminal in the run's code page; false when the code page cannot hold it.
bool FromTerminal(const Context& context, std::string_view text, std::string& out)
{
    if (context.Terminal.GetKind() == CodePage::Kind::Utf8)
        return context.Lang.Page.FromUtf8(text, out);
    return context.Lang.Page.FromUtf8(context.Terminal.ToUtf8(text), out);
}

// Reads a setting given as a number; on a malformed one `problem` says which.
std::optional<int> Setting(const std::optional<std::string>& text, int fallback,
                           std::string_view option, const Language& language, std::string& problem)
{
    if (!text) return fallback;
    const std::optional<int> value = ParseFieldInteger(*text);
    if (!value)
        problem = language.Pick("option ", "オプション ") + std::string(option) +
                  language.Pick(" needs a number: ", " には数値を指定してください：") + *text;
    return value;
}

// Appends the functions named by `ids`; on a malformed identifier `problem` names it.
bool AppendFunctions(const Context& context, const std::vector<std::string>& ids,
                     DequeFunctionID& functions, std::string& problem)
{
    for (const std::string& id : ids) {
        std::string bytes;
        std::optional<FunctionID_t> function;
        if (FromTerminal(context, id, bytes)) function = ParseIdentifierArgument(bytes);
        if (!function) {
            problem = context.Lang.Pick(
                          "an ID is two identifier characters or 0x and four hexadecimal digits: ",
                          "ID は識別子の二文字、または 0x と 16 進数四桁です：") +
                      id;
            return false;
        }
        functions.push_back(*function);
    }
    return true;
}

// Writes `content` to standard output; false when it could not be written.
bool WriteToStandardOutput(Context& context, const std::string& content)
{
    context.Out << content;
    return context.Out.Flush();
}

}  // namespace

int RunWrite(const Options& options, Context& context)
{
    const Language& lang = context.Lang;
    const std::string& file = options.Files.front();

    GsdDocument document;
    std::string problem;
    const std::optional<int> controllers =
        Setting(options.Controllers, 1, "--controllers", lang, problem);
    if (!controllers) return context.UsageError(problem);
    const std::optional<int> demandData =
        Setting(options.DynamicData, 0, "--dynamic-data", lang, problem);
    if (!demandData) return context.UsageError(problem);
    document.ConnectedControllers = *controllers;
    document.NumberOfDemandData = *demandData;
    if (!AppendFunctions(context, options.Inputs, document.InputParams, problem) ||
        !AppendFunctions(context, options.Outputs, document.OutputParams, problem))
        return context.UsageError(problem);

    std::string description;
    if (options.Description && !FromTerminal(context, *options.Description, description)) {
        context.Err << Context::FileShown(file) << ": "
                    << context.Shown(
                           lang.Pick("The description cannot be written in the code page ",
                                     "説明をこのコード ページで書けません：") +
                           lang.Page.Name())
                    << "\n";
        return ExitFailed;
    }
    document.Description = DescriptionForSave(description);

    std::string reason;
    if (!ValidateDocumentForSave(document, reason, lang)) {
        context.Err << Context::FileShown(file) << ": " << context.Shown(reason) << "\n";
        return ExitFailed;
    }

    const std::string content = GSDContent(document);
    if (file == "-") {
        if (WriteToStandardOutput(context, content)) {
            WarnOfMisreadCharacters(context, file, document.Description, lang.Page, ModelNameLine);
            return ExitOk;
        }
        context.Err << Context::FileShown(file) << ": "
                    << context.Shown(CannotSaveFileMessage(lang)) << "\n";
        return ExitFailed;
    }

    // The file-name rule is judged on the name in the code page, as the editor judges it.
    std::string nameInPage;
    if (!FromTerminal(context, file, nameInPage)) nameInPage = file;
    if (IsLongFileName(nameInPage, lang.Page))
        context.Err << Context::FileShown(file) << ": "
                    << context.Shown(lang.Pick(
                           "warning: a long file name; GSD files should be named within 8 "
                           "characters before the first dot and without blanks.",
                           "警告：ファイル名が長すぎます。GSD ファイルの名前は、最初のドットの前を "
                           "８文字以内とし、スペースを含めないでください。"))
                    << "\n";

    std::string error;
    if (!WriteFileAtomically(file, content, error)) {
        context.Err << Context::FileShown(file) << ": "
                    << context.Shown(CannotSaveFileMessage(lang)) << " (" << error << ")\n";
        return ExitFailed;
    }
    WarnOfMisreadCharacters(context, file, document.Description, lang.Page, ModelNameLine);
    return ExitOk;
}

}  // namespace quorvel::cli
