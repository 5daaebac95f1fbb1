// The diff command: what changed between two GSD files, by their documents.

#include "cli/Commands.h"

#include "gsd/Diff.h"

#include <type_traits>

namespace quorvel::cli {

namespace {

// Builds the line of the plain output for one change: a sign with its position, two spaces, the
// identifier, two spaces, the name. The sign tells which positions follow: "-" the old one, "+"
// the new one, "~" both, so a move from 3 to 5 begins "~3 -> 5". The identifier and the name come
// from a file, so both are escaped and the change stays on one line.
std::string FunctionText(const Context& context, const FunctionChange& change)
{
    std::string position;
    switch (change.ChangeKind) {
    case FunctionChange::Kind::Removed:
        position = "-" + std::to_string(change.Before);
        break;
    case FunctionChange::Kind::Added:
        position = "+" + std::to_string(change.After);
        break;
    case FunctionChange::Kind::Moved:
        position = "~" + std::to_string(change.Before) + " -> " + std::to_string(change.After);
        break;
    }
    return position + "  " + EscapedIdentifierText(change.Function) + "  " +
           context.ShownEscaped(change.Function.Name);
}

// A field without a recorded change prints nothing, not even its heading, so ShowPlain can pass
// every field without testing it first.
template <typename T>
void PlainValue(Context& context, std::string_view label,
                const std::optional<ValueChange<T>>& change)
{
    if (!change) return;
    context.Out << "@@ " << context.Shown(label) << " @@\n";
    // The choice has to be made at compile time, as a string cannot be cast to a number nor a
    // number passed to ShownEscaped. Numbers reach the output as one integer type whatever the
    // width of T. A count going from 2 to 3 prints "-2" and "+3" on two lines.
    if constexpr (std::is_same_v<T, std::string>)
        context.Out << "-" << context.ShownEscaped(change->Before) << "\n+"
                    << context.ShownEscaped(change->After) << "\n";
    else
        context.Out << "-" << static_cast<long long>(change->Before) << "\n+"
                    << static_cast<long long>(change->After) << "\n";
}

// Prints the changes in the order in which they stand in `changes`; an empty list leaves out the
// heading too.
void PlainFunctions(Context& context, std::string_view label,
                    const std::vector<FunctionChange>& changes)
{
    if (changes.empty()) return;
    context.Out << "@@ " << context.Shown(label) << " @@\n";
    for (const FunctionChange& change : changes)
        context.Out << FunctionText(context, change) << "\n";
}

// RunDiff calls this only for documents that differ, so the two file lines are printed without a
// test. The file names are already bytes of the terminal and are only escaped, while the labels
// are in the run's code page and need Shown.
void ShowPlain(Context& context, const Options& options, const DocumentDiff& diff)
{
    const Language& lang = context.Lang;
    context.Out << "--- " << Context::FileShown(options.Files[0]) << "\n+++ "
                << Context::FileShown(options.Files[1]) << "\n";
    PlainValue(context, lang.Pick("Description", "説明"), diff.Description);
    PlainValue(context, lang.Pick("Connected Controllers", "接続コントローラ台数"),
               diff.ConnectedControllers);
    PlainValue(context, lang.Pick("Number of Dynamic Data", "動的データ要求の個数"),
               diff.DynamicData);
    PlainFunctions(context,
                   lang.Pick("The Data to be read from a Controller Statically",
                             "コントローラから静的に読み出すデータ"),
                   diff.Input);
    PlainFunctions(context,
                   lang.Pick("The Data to be written into a Controller Statically",
                             "コントローラに静的に書き込むデータ"),
                   diff.Output);
    PlainValue(context, lang.Pick("Number of Input Bytes", "読み出しに使用するバイト数"),
               diff.InputBytes);
    PlainValue(context, lang.Pick("Number of Output Bytes", "書き込みに使用するバイト数"),
               diff.OutputBytes);
    PlainValue(context, lang.Pick("Number of Data Bytes", "データ長（バイト数）"), diff.DataBytes);
}

// Gives "null" for a field without a change, otherwise an object such as {"before": 2, "after":
// 3}. Texts go from the run's code page to UTF-8 before JsonString quotes them; the terminal's
// character set plays no part here.
template <typename T>
std::string JsonValue(const Context& context, const std::optional<ValueChange<T>>& change)
{
    if (!change) return "null";
    if constexpr (std::is_same_v<T, std::string>)
        return "{\"before\": " + JsonString(context.Lang.Page.ToUtf8(change->Before)) +
               ", \"after\": " + JsonString(context.Lang.Page.ToUtf8(change->After)) + "}";
    else
        return "{\"before\": " + std::to_string(change->Before) +
               ", \"after\": " + std::to_string(change->After) + "}";
}

// Position 0 stands for no place on that side and becomes null, so that a reader of the JSON
// cannot take it for a row.
std::string JsonPosition(std::size_t position)
{
    return position == 0 ? "null" : std::to_string(position);
}

std::string JsonFunctions(const Context& context, const std::vector<FunctionChange>& changes)
{
    const CodePage& page = context.Lang.Page;
    std::string json = "[";
    for (const FunctionChange& change : changes) {
        // The opening bracket alone makes the size 1, so a larger size means that an element is
        // already there and a comma is due.
        if (json.size() > 1) json += ", ";
        // Whatever is neither removed nor added is written as "moved", so a new kind would need
        // its own case here.
        const char* kind = change.ChangeKind == FunctionChange::Kind::Removed ? "removed"
                           : change.ChangeKind == FunctionChange::Kind::Added ? "added"
                                                                              : "moved";
        // The first literal is made a std::string because two character pointers cannot be added.
        // The identifier is also given as its two bytes; the cast to unsigned char keeps them
        // within 0 to 255, so a byte 0x81 is written as 129 and not as a negative number.
        json += std::string("{\"change\": \"") + kind +
                "\", \"before\": " + JsonPosition(change.Before) +
                ", \"after\": " + JsonPosition(change.After) +
                ", \"id\": " + JsonString(page.ToUtf8(IdentifierText(change.Function))) +
                ", \"id_bytes\": [" +
                std::to_string(static_cast<unsigned char>(change.Function.ID[0])) + ", " +
                std::to_string(static_cast<unsigned char>(change.Function.ID[1])) +
                "], \"name\": " + JsonString(page.ToUtf8(change.Function.Name)) + "}";
    }
    return json + "]";
}

// Writes one object on one line with the same keys in every run: unchanged fields are null and
// unchanged lists are [], so a script need not test whether a key is there.
void ShowJson(Context& context, const Options& options, const DocumentDiff& diff, bool sameText)
{
    // File names come from the command line in the terminal's character set, unlike the
    // descriptions and function names, which are in the run's code page.
    const auto file = [&](const std::string& name) {
        return JsonString(context.Terminal.ToUtf8(name));
    };
    context.Out << "{\"before\": " << file(options.Files[0])
                << ", \"after\": " << file(options.Files[1])
                << ", \"same\": " << (diff.Same() ? "true" : "false")
                << ", \"same_text\": " << (sameText ? "true" : "false")
                << ", \"description\": " << JsonValue(context, diff.Description)
                << ", \"connected_controllers\": " << JsonValue(context, diff.ConnectedControllers)
                << ", \"dynamic_data\": " << JsonValue(context, diff.DynamicData)
                << ", \"input\": " << JsonFunctions(context, diff.Input)
                << ", \"output\": " << JsonFunctions(context, diff.Output)
                << ", \"input_bytes\": " << JsonValue(context, diff.InputBytes)
                << ", \"output_bytes\": " << JsonValue(context, diff.OutputBytes)
                << ", \"data_bytes\": " << JsonValue(context, diff.DataBytes) << "}\n";
}

}  // namespace

int RunDiff(const Options& options, Context& context)
{
    std::vector<FunctionListPage> pages;
    // A failure here does not stop the command: the comparison is still made and shown with the
    // pages that could be read, and only the exit status at the end tells of it.
    const bool complete = LoadPages(context, pages);
    const Catalogue_t catalogue = CatalogueOf(pages);
    std::string before;
    std::string after;
    // Both files are read before either result is tested, so when both fail, both reasons are
    // printed in one run.
    const std::optional<GsdDocument> a =
        ReadDocumentAsShown(context, options.Files[0], catalogue, before);
    const std::optional<GsdDocument> b =
        ReadDocumentAsShown(context, options.Files[1], catalogue, after);
    if (!a || !b) return ExitTrouble;

    const DocumentDiff diff = CompareDocuments(*a, *b);
    // Compares the raw bytes of the files. They may differ while the documents are the same.
    const bool sameText = before == after;
    // With --json the object is printed whatever the outcome. Otherwise equal documents print
    // nothing, unless --text asks to be told that the bytes differ.
    if (options.Json)
        ShowJson(context, options, diff, sameText);
    else if (!diff.Same())
        ShowPlain(context, options, diff);
    else if (options.Text && !sameText)
        context.Out << Context::FileShown(options.Files[0])
                    << context.Shown(context.Lang.Pick(" and ", " と "))
                    << Context::FileShown(options.Files[1])
                    << context.Shown(context.Lang.Pick(
                           " differ in their text only: they hold the same document\n",
                           " はテキストだけが異なり、内容は同じです\n"));
    // A function list that could not be read was told, and the names of its functions are
    // missing: the answer is incomplete, which is trouble.
    if (!complete) return ExitTrouble;
    return diff.Same() ? ExitSameDocument : ExitDifferent;
}

}  // namespace quorvel::cli
