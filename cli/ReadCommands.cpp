// The commands that read: check, show, list, and the usage text.

#include "cli/Commands.h"

#include "catalogue/FunctionList.h"
#include "gsd/Reader.h"
#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"
#include "text/FileMessages.h"
#include "text/ReadFile.h"

#include <filesystem>
#include <new>
#include <vector>

namespace quorvel::cli {

// Reads function list files and GSD files and prints their contents, or a verdict on them, with
// the exit status telling the outcome. LoadPages gathers the function lists, CatalogueOf reduces
// them to what the GSD reader takes, and DocumentAsShown turns a read result into a printable
// document or a message on standard error. A list that cannot be opened does not stop show or
// list: they print what they have, and the false from LoadPages becomes ExitFailed at the end.
// check loads no lists and gives its failures as verdicts on standard output.
bool LoadPages(Context& context, std::vector<FunctionListPage>& pages)
{
    // Goes false for a list that cannot be opened, while the pages that did load stay in `pages`;
    // a caller may go on with them but has to carry the false into its exit status.
    bool complete = true;
    // A folder given on purpose must be there; the program's own second folder (the user's data
    // folder) often is not, and then simply holds nothing.
    if (context.FnlFolderGiven) {
        // With an error_code argument the iterator's constructor reports failure instead of
        // throwing. The iterator itself is discarded; opening the folder is the whole test.
        // front() needs at least one folder in FnlFolders.
        std::error_code error;
        std::filesystem::directory_iterator(context.FnlFolders.front(), error);
        if (error) {
            context.Err << Context::FileShown(context.FnlFolders.front()) << ": "
                        << context.Shown(FileFailureLine(
                               context.Lang.Pick("cannot read the folder of function list files",
                                                 "機能リストファイルのフォルダを読めません"),
                               error.value(), context.Lang))
                        << "\n";
            // Leaves before the search, so `pages` gets nothing from this call. show then still
            // prints its document, and list prints no page; both end with ExitFailed.
            return false;
        }
    }
    // The order in which the paths come back becomes the order of the pages, and so of the
    // catalogue and of the list output.
    for (const std::string& path : FindFunctionListFiles(context.FnlFolders)) {
        FunctionListPage page;
        int errorNumber = 0;
        // Three outcomes: a loaded page is kept, a file that cannot be opened is told and counted,
        // and any other status adds no page, prints nothing and leaves the result as it was.
        const LoadStatus status = LoadFunctionListFile(path, context.Lang, page, &errorNumber);
        if (status == LoadStatus::Loaded) {
            // The page may be moved from because it is declared inside the loop: the next file
            // starts with a fresh one.
            pages.push_back(std::move(page));
        } else if (status == LoadStatus::CannotOpen) {
            context.Err << Context::FileShown(path) << ": "
                        << context.Shown(FileFailureLine(CannotOpenFileMessage(context.Lang),
                                                         errorNumber, context.Lang))
                        << "\n";
            complete = false;
        }
    }
    return complete;
}

// Entry n of the catalogue belongs to page n: the order is kept, and a page without functions
// still gets its entry. Captions are dropped.
Catalogue_t CatalogueOf(const std::vector<FunctionListPage>& pages)
{
    Catalogue_t catalogue;
    for (const FunctionListPage& page : pages) catalogue.push_back(page.Functions);
    return catalogue;
}

namespace {

// Shared by show and list, so a function looks the same in both. The name goes through
// ShownEscaped, which deals with the terminal's encoding and with control bytes; the identifier is
// already in its escaped form, such as \x83\x5C.
void ShowFunctionLines(Context& context, const DequeFunctionID& functions)
{
    // An empty list gets a line of its own, so that a heading is not left with nothing under it.
    if (functions.empty())
        context.Out << context.Shown(context.Lang.Pick("  (none)", "  （なし）")) << "\n";
    for (const FunctionID_t& function : functions)
        context.Out << "  " << EscapedIdentifierText(function) << "  "
                    << context.ShownEscaped(function.Name) << "\n";
}

// The byte counts are not read from the document but computed from the length of each list
// together with the controller and dynamic data counts. ShowJson computes them in the same way,
// and the two must agree.
void ShowPlain(Context& context, const GsdDocument& document)
{
    const Language& lang = context.Lang;
    // For the fixed labels, which hold no control bytes. Text out of the document goes through
    // ShownEscaped instead, so that a control byte in a description cannot act on the terminal.
    const auto label = [&](std::string_view english, std::string_view japanese) {
        return context.Shown(lang.Pick(english, japanese));
    };
    const long long controllers = document.ConnectedControllers;
    const long long demandData = document.NumberOfDemandData;
    context.Out
        << label("Description: ", "説明：") << context.ShownEscaped(document.Description) << "\n"
        << label("Connected Controllers: ", "接続コントローラ台数：") << controllers << "\n"
        << label("Number of Dynamic Data: ", "動的データ要求の個数：") << demandData << "\n"
        << label("Number of Input Bytes: ", "読み出しに使用するバイト数：")
        << static_cast<long long>(InputByteCount(
               static_cast<std::int64_t>(document.InputParams.size()), controllers, demandData))
        << "\n"
        << label("Number of Output Bytes: ", "書き込みに使用するバイト数：")
        << static_cast<long long>(OutputByteCount(
               static_cast<std::int64_t>(document.OutputParams.size()), controllers, demandData))
        << "\n"
        << label("The Data to be read from a Controller Statically:",
                 "コントローラから静的に読み出すデータ：")
        << "\n";
    ShowFunctionLines(context, document.InputParams);
    context.Out << label("The Data to be written into a Controller Statically:",
                         "コントローラに静的に書き込むデータ：")
                << "\n";
    ShowFunctionLines(context, document.OutputParams);
}

// std::to_string would turn a bool into 1 or 0; JSON needs the bare words.
std::string JsonBool(bool value) { return value ? "true" : "false"; }

// Builds an array in list order; no functions give "[]". Identifier and name are converted from
// the code page first, because JsonString takes UTF-8.
std::string JsonFunctions(const DequeFunctionID& functions, const CodePage& page)
{
    std::string json = "[";
    for (const FunctionID_t& function : functions) {
        // The text starts as the single character "[", so a size above 1 means that an element
        // already stands there and a comma is due. The first element gets none.
        if (json.size() > 1) json += ", ";
        // "id_bytes" gives the two raw bytes as numbers, independent of the code page. The cast to
        // unsigned char matters where char is signed: the bytes 0x83 0x5C give [131, 92], while
        // without it the first would come out as -125.
        json += "{\"id\": " + JsonString(page.ToUtf8(IdentifierText(function))) +
                ", \"id_bytes\": [" + std::to_string(static_cast<unsigned char>(function.ID[0])) +
                ", " + std::to_string(static_cast<unsigned char>(function.ID[1])) +
                "], \"name\": " + JsonString(page.ToUtf8(function.Name)) +
                ", \"flag1\": " + JsonBool(function.Flag1) +
                ", \"flag2\": " + JsonBool(function.Flag2) +
                ", \"flag3\": " + JsonBool(function.Flag3) + "}";
    }
    return json + "]";
}

void ShowJson(Context& context, const GsdDocument& document)
{
    const CodePage& page = context.Lang.Page;
    const std::int64_t controllers = document.ConnectedControllers;
    const std::int64_t demandData = document.NumberOfDemandData;
    const auto count = [](std::int64_t n) { return std::to_string(n); };
    context.Out << "{\"description\": " << JsonString(page.ToUtf8(document.Description))
                << ", \"connected_controllers\": " << count(controllers)
                << ", \"dynamic_data\": " << count(demandData) << ", \"input_bytes\": "
                << count(InputByteCount(static_cast<std::int64_t>(document.InputParams.size()),
                                        controllers, demandData))
                << ", \"output_bytes\": "
                << count(OutputByteCount(static_cast<std::int64_t>(document.OutputParams.size()),
                                         controllers, demandData))
                << ", \"input\": " << JsonFunctions(document.InputParams, page)
                << ", \"output\": " << JsonFunctions(document.OutputParams, page) << "}\n";
}

// A file as the editor's open reads it; "-" is standard input.
GsdReadResult ReadFileOrStandardInput(const std::string& file, const Catalogue_t& catalogue,
                                      const Language& language,
                                      GsdReading reading = GsdReading::AsTheEditorOpens)
{
    // Just the exact text "-" means standard input; a file of that name can still be reached as
    // "./-".
    if (file != "-") return ReadGSDFile(file, catalogue, language, reading);
    GsdReadResult result;
    // Input of unknown length is held in memory as a whole. Running out of it, while reading or
    // while parsing, becomes an ordinary failed result, so that check can go on to its next file.
    try {
        std::string content;
        // Descriptor 0 is read to its end, so a second "-" in the same check gets what is left,
        // for a pipe or a file normally nothing.
        if (ReadToEnd(0, content, result.ErrorNumber))
            return ReadGSDContent(content, catalogue, language, reading);
        // ErrorNumber was handed to ReadToEnd and stays in the result; FailureText needs it to
        // tell the cause along with the reason.
        result.Status = GsdReadResult::Status::CannotOpen;
        result.Reason = CannotOpenFileMessage(language);
    } catch (const std::bad_alloc&) {
        // Clears whatever was filled in before the exception. `content` belongs to the try block
        // and is already destroyed here, which frees its memory before the message is built.
        result = GsdReadResult();
        result.Status = GsdReadResult::Status::OutOfMemory;
        result.Reason = OutOfMemoryMessage(language);
    }
    return result;
}

// How to reach a run of `filePage` from this one.
std::string OtherPageAdvice(const CodePage& filePage, const Context& context)
{
    const Language& lang = context.Lang;
    // Tested first because the setting outranks --japanese: while it stands, adding or dropping
    // that option would not change the page, so the advice names the setting instead. Each text
    // begins with its own separator, as it is appended directly to the reason.
    if (context.PageFromSetting)
        return lang.Pick("; this run's code page is ", "。この実行のコードページは ") +
               lang.Page.Name() +
               lang.Pick(" (the CodePage setting of Quorvel.ini)",
                         "（Quorvel.ini の CodePage 設定）です");
    // --japanese selects CP932, so the advice holds for a CP932 file alone. The Japanese text is
    // empty because this branch is taken in English runs.
    if (lang.UseEnglish && filePage == CodePage::FromName("CP932"))
        return lang.Pick("; run with --japanese", "");
    // The reverse case: without --japanese the page is the locale's, so dropping the option helps
    // just when that is the file's page, as with a UTF-8 file under a UTF-8 locale.
    if (!lang.UseEnglish && filePage == CodePage::FromLocale())
        return lang.Pick("", "。--japanese を付けずに実行してください");
    // Neither adding nor dropping --japanese leads to the file's page, so the current page is
    // merely named. Example: a UTF-8 file in an English run, where --japanese would select CP932.
    return lang.Pick("; this run's code page is ", "。この実行のコードページは ") +
           lang.Page.Name() + lang.Pick("", " です");
}

}  // namespace

// Both check, for its verdicts, and DocumentAsShown, for standard error, take their wording from
// here, so a file fails with the same words in each command.
std::string FailureText(const GsdReadResult& result, const Context& context)
{
    if (result.Status == GsdReadResult::Status::CannotOpen)
        return context.Shown(FileFailureLine(result.Reason, result.ErrorNumber, context.Lang));
    // The optional page is set when the file was recognized as written in another code page; it is
    // dereferenced after this test and nowhere else.
    if (result.WrittenInOtherPage)
        return context.Shown(result.Reason + OtherPageAdvice(*result.WrittenInOtherPage, context));
    return context.ShownEscaped(result.Reason);
}

std::optional<GsdDocument> DocumentAsShown(Context& context, const std::string& file,
                                           const GsdReadResult& result)
{
    // The failure is told here in full, in the form "FILE:LINE: reason" where a line is known. A
    // caller that gets nullopt should just return its failure status and print nothing more.
    if (result.Status != GsdReadResult::Status::Ok) {
        context.Err << Context::FileShown(file) << LineSuffix(result.Line) << ": "
                    << FailureText(result, context) << "\n";
        return std::nullopt;
    }
    // Works on a copy, since the result is const: the quotes disappear from the description that
    // is shown, while the caller's result keeps its own text.
    GsdDocument document = result.Document;
    document.Description = RemoveDoubleQuotes(document.Description);
    return document;
}

int RunHelp(Context& context)
{
    // The two literals state the same facts, so a changed option, default or exit status has to be
    // changed in both.
    context.Out << context.Shown(context.Lang.Pick(
        "Usage: quorvel-gsd [--japanese] [--fnl-dir DIR] COMMAND ...\n"
        "\n"
        "  check [--strict] [--portable] FILE...\n"
        "                        check each GSD file as the editor's open does; one line\n"
        "                        per file: \"FILE: OK\", \"FILE:LINE: reason\" for a reason\n"
        "                        of one line of the file, else \"FILE: reason\"\n"
        "                        --strict: the file must also be, byte for byte, what the\n"
        "                        editor writes for its document (LF or CR LF line ends)\n"
        "                        in the file's own code page\n"
        "                        --portable: a description that some configuration tools\n"
        "                        misread fails the file\n"
        "  show FILE [--json]    print the document of a valid GSD file (--json: one JSON\n"
        "                        object, each function with its id, bytes, name, flags)\n"
        "                        FILE - of check and show reads standard input\n"
        "  write FILE [--description TEXT] [--controllers N] [--dynamic-data N]\n"
        "             [--input ID]... [--output ID]...\n"
        "                        write the GSD file of a document as the editor saves it\n"
        "                        (FILE - writes to standard output)\n"
        "  list                  print the pages and their functions\n"
        "  diff [--json] [--text] A B\n"
        "                        compare the documents of two GSD files (not their text):\n"
        "                        settings, functions added (+), removed (-), moved (~),\n"
        "                        byte counts; --text: say when only the text differs\n"
        "  report FILE [-o OUT.html|OUT.md]\n"
        "                        the configuration report of a GSD file (HTML on standard\n"
        "                        output, or into OUT as HTML or Markdown)\n"
        "\n"
        "check and write warn on standard error (\"FILE:4: warning: ...\") of description\n"
        "characters that some configuration tools misread: every character but the blank,\n"
        "letters, digits and ._-+*/<>()[]{}!$%&?^|=#,:\n"
        "\n"
        "ID: the two identifier characters (M1), 0x and four hexadecimal digits giving\n"
        "the two bytes (0x0001 is the Controller Status), or the form list and show print:\n"
        "\\xHH for a byte outside visible ASCII or a backslash (\\x83\\x5C), x0x1 for the\n"
        "Controller Status. An ID other than 0xHHHH must stand in a function list.\n"
        "Control bytes of names, descriptions and file names are printed as \\xHH too.\n"
        "Defaults of write: description \"ZEL-K\", 1 controller, 0 dynamic data.\n"
        "\n"
        "  --fnl-dir DIR         read the function list files of DIR instead of the\n"
        "                        program's folders\n"
        "  --japanese            Japanese messages, and the CP932 code page\n"
        "  --help                this text\n"
        "  --version             the command and its version, on one line\n"
        "\n"
        "Code page: the CodePage setting of section Settings in Quorvel.ini (CP932,\n"
        "UTF-8, ...), else CP932 with --japanese, else the locale's. Files in the other of\n"
        "UTF-8 and CP932 are read as well; terminal texts are in the locale's encoding.\n"
        "\n"
        "Exit status: 0 success; 1 a file failed its check, was refused or not saved, or\n"
        "a function list could not be read; 2 usage error (an ID no function list holds\n"
        "and a value out of range included). diff: 0 the same document, 1 different,\n"
        "2 trouble (a file or a function list that cannot be read, output that cannot be\n"
        "written). See also: man quorvel-gsd\n",
        "使い方: quorvel-gsd [--japanese] [--fnl-dir DIR] コマンド ...\n"
        "\n"
        "  check [--strict] [--portable] FILE...\n"
        "                        各 GSD ファイルをエディタで開くときと同じように検査します。\n"
        "                        ファイルごとに一行：\"FILE: OK\"、ファイルの一行に属する原因は\n"
        "                        \"FILE:行: 原因\"、それ以外は \"FILE: 原因\"\n"
        "                        --strict: さらに、エディタがその内容に対して書き込むものと\n"
        "                        バイト単位で同じであることを求めます（行末は LF または CR LF。\n"
        "                        比較はファイル自身のコードページで行います）\n"
        "                        --portable: 一部の構成ツールが正しく読めない説明を失敗とします\n"
        "  show FILE [--json]    正しい GSD ファイルの内容を表示します（--json: 一つの JSON\n"
        "                        オブジェクト。各機能の id、バイト、名前、フラグを含みます）\n"
        "                        check と show の FILE が - のときは標準入力を読みます\n"
        "  write FILE [--description TEXT] [--controllers N] [--dynamic-data N]\n"
        "             [--input ID]... [--output ID]...\n"
        "                        エディタの保存と同じ GSD ファイルを書き込みます\n"
        "                        （FILE が - のときは標準出力へ）\n"
        "  list                  ページとその機能を表示します\n"
        "  diff [--json] [--text] A B\n"
        "                        二つの GSD ファイルの内容（テキストではなく）を比べます：\n"
        "                        設定、追加 (+)・削除 (-)・移動 (~) した機能、バイト数。\n"
        "                        --text: テキストだけが異なるときはそう表示します\n"
        "  report FILE [-o OUT.html|OUT.md]\n"
        "                        GSD ファイルの構成レポート（標準出力に HTML、または OUT に\n"
        "                        HTML か Markdown で）\n"
        "\n"
        "check と write は、一部の構成ツールが正しく読めない説明の文字を標準エラー出力に\n"
        "警告します（\"FILE:4: 警告：...\"）。正しく読める文字は、スペース、英字、数字と\n"
        "._-+*/<>()[]{}!$%&?^|=#,: です。\n"
        "\n"
        "ID: 識別子の二文字（M1）、0x と二バイトを表す 16 進数四桁（0x0001 はコントローラ\n"
        "ステータス）、または list と show が表示する形（見える ASCII 以外のバイトと\n"
        "バックスラッシュは \\xHH：\\x83\\x5C、コントローラステータスは x0x1）。名前、説明、\n"
        "ファイル名の制御文字も \\xHH と表示します。0xHHHH 以外の ID は機能リストに\n"
        "なければなりません。\n"
        "write の既定値: 説明 \"ZEL-K\"、コントローラ 1 台、動的データ要求 0 個。\n"
        "\n"
        "  --fnl-dir DIR         プログラムのフォルダの代わりに DIR "
        "の機能リストファイルを読みます\n"
        "  --japanese            日本語のメッセージ。コードページは CP932\n"
        "  --help                この説明\n"
        "  --version             コマンド名とバージョン（一行）\n"
        "\n"
        "コードページ: Quorvel.ini の Settings セクションの CodePage 設定（CP932、\n"
        "UTF-8 など）。設定がなければ --japanese のとき CP932、それ以外はロケールのもの。\n"
        "UTF-8 と CP932 "
        "のもう一方で書かれたファイルも読めます。端末の文字はロケールの文字コードです。\n"
        "\n"
        "終了コード: 0 成功、1 検査に失敗・拒否・保存できなかったファイルがある、または\n"
        "機能リストを読めなかった、2 使い方の誤り（どの機能リストにもない ID、範囲外の値を\n"
        "含む）。diff は 0 同じ内容、1 異なる、2 読めないファイルや機能リストがある、または\n"
        "出力を書き込めなかった。man quorvel-gsd も参照してください。\n"));
    return ExitOk;
}

// Prints exactly one line per file on standard output, in the order given, and goes on after a
// failure so that every file gets its verdict.
int RunCheck(const Options& options, Context& context)
{
    // The catalogue only names the functions of a file that passed; whether a file passes does
    // not depend on it, so the check reads no function list file.
    const Catalogue_t noCatalogue;
    // Once set to ExitFailed it is not set back: good, bad, good gives two OK lines and still ends
    // with 1.
    int status = ExitOk;
    for (const std::string& file : options.Files) {
        // Strictness is left to the reader: a file that is valid but not byte for byte as the
        // editor writes it comes back as a failed result and needs no branch of its own below.
        const GsdReadResult result = ReadFileOrStandardInput(
            file, noCatalogue, context.Lang,
            options.Strict ? GsdReading::Strict : GsdReading::AsTheEditorOpens);
        // Every verdict, a file that cannot be read included, is one line of standard output:
        // "FILE:LINE: reason" where the reason belongs to one line, the form editors jump from.
        context.Out << Context::FileShown(file);
        if (result.Status == GsdReadResult::Status::Ok) {
            // The order of the operands matters. WarnOfMisreadCharacters has to run for each valid
            // file, because it gives the warning; with Portable tested first, the warning would
            // vanish in runs without --portable.
            if (WarnOfMisreadCharacters(context, file, result.FileDescription, result.FilePage,
                                        result.DescriptionLine) &&
                options.Portable) {
                context.Out << LineSuffix(result.DescriptionLine) << ": "
                            << NotPortableReason(context, result.FileDescription, result.FilePage)
                            << "\n";
                status = ExitFailed;
                // Skips the OK below, which would otherwise put a second verdict on the same file.
                continue;
            }
            context.Out << ": OK\n";
            continue;
        }
        context.Out << LineSuffix(result.Line) << ": " << FailureText(result, context) << "\n";
        status = ExitFailed;
    }
    return status;
}

// The lists are loaded before the GSD file is read, since the reader takes the function names from
// the catalogue; messages about lists therefore come before one about the file.
int RunShow(const Options& options, Context& context)
{
    // front() relies on the parser, which lets show through with exactly one file.
    const std::string& file = options.Files.front();
    std::vector<FunctionListPage> pages;
    const bool complete = LoadPages(context, pages);
    const std::optional<GsdDocument> document = DocumentAsShown(
        context, file, ReadFileOrStandardInput(file, CatalogueOf(pages), context.Lang));
    // DocumentAsShown has told the reason. Standard output stays empty, so a script reading the
    // JSON gets no partial object.
    if (!document) return ExitFailed;
    if (options.Json)
        ShowJson(context, *document);
    else
        ShowPlain(context, *document);
    // A function list that could not be read was told; the names of its functions are missing.
    return complete ? ExitOk : ExitFailed;
}

// Pages come in the order LoadPages found them, each as its caption followed by its functions. No
// list files at all is not an error: nothing is printed and the status is ExitOk.
int RunList(const Options&, Context& context)
{
    std::vector<FunctionListPage> pages;
    const bool complete = LoadPages(context, pages);
    // Puts the blank line between pages, not before the first or after the last: three pages get
    // two blank lines.
    bool first = true;
    for (const FunctionListPage& page : pages) {
        if (!first) context.Out << "\n";
        first = false;
        context.Out << context.NameShown(page.Caption) << "\n";
        ShowFunctionLines(context, page.Functions);
    }
    // The pages that could be read have been printed by now; ExitFailed tells a script that the
    // listing is not the whole.
    return complete ? ExitOk : ExitFailed;
}

}  // namespace quorvel::cli
