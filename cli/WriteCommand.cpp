// The write command: composes a document from the command line and saves it as the editor does.

#include "cli/Commands.h"

#include "gsd/Compose.h"
#include "gsd/FileName.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"
#include "text/AtomicFile.h"

#include <algorithm>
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

// Reads a setting given as a number within `lowest` to `highest`; on a malformed one or one out
// of range (both usage errors) `problem` says which.
std::optional<int> Setting(const std::optional<std::string>& text, int fallback, int lowest,
                           int highest, std::string_view option, const Language& language,
                           std::string& problem)
{
    if (!text) return fallback;
    const std::optional<int> value = ParseFieldInteger(*text);
    if (value && *value >= lowest && *value <= highest) return value;
    const std::string low = std::to_string(lowest);
    const std::string high = std::to_string(highest);
    problem = language.Pick("option ", "オプション ") + std::string(option) +
              language.Pick(" needs a number from " + low + " to " + high + ": ",
                            " には " + low + " から " + high + " の数値を指定してください：") +
              *text;
    return std::nullopt;
}

// An identifier given as "0x" and four hexadecimal digits: the way to name bytes on purpose,
// whatever the function lists hold.
bool IsHexIdentifier(std::string_view id)
{
    return id.size() == 6 && id.substr(0, 2) == "0x" && ParseIdentifierArgument(id).has_value();
}

// One function to append: as given, and as read.
struct GivenFunction {
    std::string Text;
    FunctionID_t Function;
};

// Appends the functions named by `ids`; on a malformed identifier `problem` names it.
bool AppendFunctions(const Context& context, const std::vector<std::string>& ids,
                     DequeFunctionID& functions, std::vector<GivenFunction>& toLookUp,
                     std::string& problem)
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
        if (!IsHexIdentifier(id)) toLookUp.push_back({id, *function});
    }
    return true;
}

// "0x" and the two bytes in hexadecimal, the form that names them on purpose.
std::string HexForm(const FunctionID_t& function)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (const char byte : {function.ID[0], function.ID[1]}) {
        const auto value = static_cast<unsigned char>(byte);
        text += digits[value >> 4];
        text += digits[value & 0x0F];
    }
    return text;
}

// A typo must not become a function that show calls unknown: every identifier given in the
// form that the lists print has to stand in one of them. On the first that does not, one line
// names it, the lists searched and the form that writes it anyway; returns false.
bool EveryIdentifierIsListed(Context& context, const std::vector<GivenFunction>& given)
{
    if (given.empty()) return true;
    std::vector<FunctionListPage> pages;
    LoadPages(context, pages);
    for (const GivenFunction& id : given) {
        const bool listed = std::any_of(pages.begin(), pages.end(), [&](const auto& page) {
            return std::any_of(page.Functions.begin(), page.Functions.end(),
                               [&](const FunctionID_t& f) { return SameFunction(f, id.Function); });
        });
        if (listed) continue;
        const Language& lang = context.Lang;
        context.Err << "quorvel-gsd: " << Context::FileShown(id.Text) << ": "
                    << context.Shown(lang.Pick("no function list holds this identifier (lists "
                                               "searched: ",
                                               "この識別子を持つ機能リストはありません（探した"
                                               "機能リスト："));
        if (pages.empty()) context.Err << context.Shown(lang.Pick("none", "なし"));
        for (std::size_t i = 0; i < pages.size(); ++i)
            context.Err << (i > 0 ? ", " : "") << Context::FileShown(pages[i].Path);
        context.Err << context.Shown(lang.Pick("); ", "）。")) << HexForm(id.Function)
                    << context.Shown(
                           lang.Pick(" writes it as it is", " と指定すればそのまま書き込みます"))
                    << "\n";
        return false;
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
    const std::optional<int> controllers = Setting(options.Controllers, 1, MinConnectedControllers,
                                                   MaxControllers, "--controllers", lang, problem);
    if (!controllers) return context.UsageError(problem);
    const std::optional<int> demandData =
        Setting(options.DynamicData, 0, 0, MaxDemandData, "--dynamic-data", lang, problem);
    if (!demandData) return context.UsageError(problem);
    document.ConnectedControllers = *controllers;
    document.NumberOfDemandData = *demandData;
    std::vector<GivenFunction> toLookUp;
    if (!AppendFunctions(context, options.Inputs, document.InputParams, toLookUp, problem) ||
        !AppendFunctions(context, options.Outputs, document.OutputParams, toLookUp, problem))
        return context.UsageError(problem);
    if (!EveryIdentifierIsListed(context, toLookUp)) return ExitUsage;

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
