/*
 * Turns the command line into an Options value in one pass, with options, the command word and
 * FILE arguments in any order. Because an option may stand before its command, the pass stores its
 * value at once and remembers its name; whether the command takes it, and whether the number of
 * files fits, is tested only after the last argument. Every failure sets `problem` to a text in
 * the chosen language and gives no Options. That language must be known beforehand, so a separate
 * scan looks for --japanese first. A new command option needs a row in the table and a branch in
 * StoreCommandOption.
 */
#include "cli/Options.h"

#include <string_view>

namespace quorvel::cli {

namespace {

constexpr std::string_view EndOfOptions = "--";

// The length test keeps a bare "--" out, as that ends the options. Short options do not pass here
// either; ParseOptions compares "-h" and "-o" as whole arguments.
bool IsOption(std::string_view arg) { return arg.size() > 2 && arg.substr(0, 2) == "--"; }

// An option that only one command takes.
struct CommandOption {
    std::string_view Name;
    Command Owner;
    bool TakesValue;
};
// An option shared by commands has one row for each, as --json has. Rows of the same name must
// agree on TakesValue, since the value is parsed from the first of them before the command is
// certain.
constexpr CommandOption CommandOptions[] = {
    {"--strict", Command::Check, false},      {"--json", Command::Show, false},
    {"--portable", Command::Check, false},    {"--json", Command::Diff, false},
    {"--text", Command::Diff, false},         {"-o", Command::Report, true},
    {"--description", Command::Write, true},  {"--controllers", Command::Write, true},
    {"--dynamic-data", Command::Write, true}, {"--input", Command::Write, true},
    {"--output", Command::Write, true},
};

// Gives the first row of that name, which is enough to know the option and whether it takes a
// value, but its Owner is not the only possible one; TakenBy answers that.
const CommandOption* FindCommandOption(std::string_view name)
{
    for (const CommandOption& option : CommandOptions)
        if (option.Name == name) return &option;
    return nullptr;
}

// True when `command` takes the option `name` (an option may belong to several commands).
bool TakenBy(std::string_view name, Command command)
{
    // The search goes on past a row with the right name and another owner: for --json with diff,
    // the row of show is passed and the later one matches.
    for (const CommandOption& option : CommandOptions)
        if (option.Name == name && option.Owner == command) return true;
    return false;
}

// Help and Version have no word here, as they are reached through options only.
std::optional<Command> CommandNamed(std::string_view word)
{
    if (word == "check") return Command::Check;
    if (word == "show") return Command::Show;
    if (word == "write") return Command::Write;
    if (word == "list") return Command::List;
    if (word == "diff") return Command::Diff;
    if (word == "report") return Command::Report;
    return std::nullopt;
}

std::string_view CommandName(Command command)
{
    switch (command) {
    case Command::Check:
        return "check";
    case Command::Show:
        return "show";
    case Command::Write:
        return "write";
    case Command::List:
        return "list";
    case Command::Diff:
        return "diff";
    case Command::Report:
        return "report";
    case Command::Version:
        return "--version";
    case Command::Help:
        break;
    }
    return "--help";
}

// --input and --output add to their lists in the order given; any other valued option keeps its
// last value, so "-o a -o b" leaves b. For a flag `value` is empty and unused.
void StoreCommandOption(Options& options, std::string_view name, std::string value)
{
    if (name == "--strict")
        options.Strict = true;
    else if (name == "--json")
        options.Json = true;
    else if (name == "--portable")
        options.Portable = true;
    else if (name == "--text")
        options.Text = true;
    else if (name == "-o")
        options.ReportOutput = std::move(value);
    else if (name == "--description")
        options.Description = std::move(value);
    else if (name == "--controllers")
        options.Controllers = std::move(value);
    else if (name == "--dynamic-data")
        options.DynamicData = std::move(value);
    else if (name == "--input")
        options.Inputs.push_back(std::move(value));
    else if (name == "--output")
        options.Outputs.push_back(std::move(value));
}

// The number of FILE arguments that each command takes is right; otherwise the problem.
bool CheckFileCount(const Options& options, const Language& language, std::string& problem)
{
    const std::size_t files = options.Files.size();
    const std::string name(CommandName(options.Cmd));
    switch (options.Cmd) {
    case Command::Check:
        if (files > 0) return true;
        problem = language.Pick("check needs at least one FILE",
                                "check には FILE を一つ以上指定してください");
        return false;
    case Command::Show:
    case Command::Write:
    case Command::Report:
        if (files == 1) return true;
        problem = name +
                  language.Pick(" needs exactly one FILE", " には FILE を一つだけ指定してください");
        return false;
    case Command::Diff:
        if (files == 2) return true;
        problem =
            language.Pick("diff needs exactly two FILEs", "diff には FILE を二つ指定してください");
        return false;
    case Command::List:
        if (files == 0) return true;
        problem = language.Pick("list takes no FILE", "list には FILE を指定できません");
        return false;
    // ParseOptions returns for these two before it counts files, so they set no limit.
    case Command::Help:
    case Command::Version:
        break;
    }
    return true;
}

}  // namespace

bool WantsJapanese(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // What follows "--" is a command or a file name, so a file called "--japanese" does not
        // change the language.
        if (arg == EndOfOptions) break;
        if (arg == "--japanese") return true;
    }
    return false;
}

std::optional<Options> ParseOptions(int argc, char** argv, const Language& language,
                                    std::string& problem)
{
    Options options;
    bool help = false;
    bool version = false;
    bool haveCommand = false;
    bool optionsEnded = false;
    std::vector<std::string_view> usedCommandOptions;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first "--" is taken away; a later one counts as an ordinary argument.
        if (!optionsEnded && arg == EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (IsOption(arg) || arg == "-h" || arg == "-o")) {
            // "--name=value" and "--name value" are the same.
            const std::size_t equals = arg.find('=');
            // The split is at the first "=", so "--input=a=b" gives the value "a=b". Without one,
            // `equals` is npos and the name is the whole argument.
            const std::string_view name = arg.substr(0, equals);
            // Optional, so that "--description=" (an empty value) stays apart from
            // "--description", which takes the next argument.
            std::optional<std::string> inlineValue;
            if (equals != std::string_view::npos) inlineValue = std::string(arg.substr(equals + 1));

            const CommandOption* commandOption = FindCommandOption(name);
            const bool takesValue =
                name == "--fnl-dir" || (commandOption != nullptr && commandOption->TakesValue);
            const bool known = commandOption != nullptr || name == "--fnl-dir" ||
                               name == "--japanese" || name == "--help" || name == "-h" ||
                               name == "--version";
            // A flag given a value, such as "--strict=1", is refused as unknown too, and the
            // message shows the argument in full.
            if (!known || (!takesValue && inlineValue)) {
                problem =
                    language.Pick("unknown option: ", "不明なオプションです：") + std::string(arg);
                return std::nullopt;
            }
            std::string value;
            if (takesValue) {
                if (inlineValue) {
                    value = *inlineValue;
                } else if (i + 1 < argc) {
                    // The next argument is taken as it stands, even if it begins with "--", and
                    // the loop does not see it again.
                    value = argv[++i];
                } else {
                    problem = language.Pick("option ", "オプション ") + std::string(name) +
                              language.Pick(" needs a value", " には値が必要です");
                    return std::nullopt;
                }
            }
            if (name == "--japanese")
                options.Japanese = true;
            else if (name == "--help" || name == "-h")
                help = true;
            else if (name == "--version")
                version = true;
            else if (name == "--fnl-dir")
                options.FnlDir = std::move(value);
            else {
                StoreCommandOption(options, name, std::move(value));
                // Keeps the view from the table, which lives as long as the program.
                usedCommandOptions.push_back(commandOption->Name);
            }
            continue;
        }
        if (!haveCommand) {
            const std::optional<Command> command = CommandNamed(arg);
            // Once --help or --version has been seen, an unknown word is let through, since the
            // command it would name is not going to run.
            if (!command && !help && !version) {
                problem =
                    language.Pick("unknown command: ", "不明なコマンドです：") + std::string(arg);
                return std::nullopt;
            }
            options.Cmd = command.value_or(Command::Help);
            haveCommand = true;
            continue;
        }
        options.Files.emplace_back(arg);
    }

    // Help comes before version, and both return before the checks below, so neither needs a
    // command, fitting options or files.
    if (help) {
        options.Cmd = Command::Help;
        return options;
    }
    if (version) {
        options.Cmd = Command::Version;
        return options;
    }
    if (!haveCommand) {
        problem = language.Pick("no command given", "コマンドが指定されていません");
        return std::nullopt;
    }
    // For "--strict show a.gsd" the option was stored during the pass; here TakenBy finds no row
    // of --strict for show, and the parse fails.
    for (const std::string_view name : usedCommandOptions) {
        if (!TakenBy(name, options.Cmd)) {
            problem = language.Pick("option ", "オプション ") + std::string(name) +
                      language.Pick(" does not apply to ", " は次のコマンドには使えません：") +
                      std::string(CommandName(options.Cmd));
            return std::nullopt;
        }
    }
    if (!CheckFileCount(options, language, problem)) return std::nullopt;
    return options;
}

}  // namespace quorvel::cli
