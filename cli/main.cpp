// quorvel-gsd: checks, shows and writes GSD files with the editor's own rules, for batch work.

#include "cli/Commands.h"

#include "mru/IniFile.h"
#include "mru/Places.h"
#include "mru/Settings.h"
#include "text/Ascii.h"
#include "text/AtomicFile.h"
#include "text/CommandLine.h"
#include "text/Escape.h"

#include <clocale>
#include <csignal>

namespace quorvel::cli {

// Settles one run's code pages and language, dispatches a single command and turns the result into
// the exit status. A Context carries the terminal page, the language, the function list folders
// and both output streams through every step. The terminal page comes first, because messages
// convert through it, then the language, then option parsing. The Shown helpers sit at the output
// end and differ in which encoding their argument already has.
std::string Context::Shown(std::string_view text) const
{
    if (Lang.Page.Name() == Terminal.Name()) return std::string(text);
    return Terminal.FromUtf8OrKeep(Lang.Page.ToUtf8(text));
}

std::string Context::ShownEscaped(std::string_view text) const
{
    return Shown(EscapeControlBytes(text));
}

std::string Context::NameShown(std::string_view utf8) const
{
    // The name is already UTF-8, so it skips Lang.Page; converting from that page first would
    // garble it.
    return Terminal.FromUtf8OrKeep(EscapeControlBytes(utf8));
}

std::string Context::FileShown(std::string_view path) { return EscapeControlBytes(path); }

int Context::UsageError(std::string_view problem)
{
    // The problem can quote an argument, so its control bytes are escaped; the hint is fixed text
    // and is only converted.
    Err << "quorvel-gsd: " << ShownEscaped(problem)
        << Shown(Lang.Pick(" (see quorvel-gsd --help)", "（quorvel-gsd --help を参照）")) << "\n";
    return ExitUsage;
}

namespace {

// The editor's language and code page, by the editor's rule, from the run's settings (the
// user's ini file over the program folder's); a settings file that cannot be read and a
// CodePage setting that names no code page are each told once, on standard error, and the run
// goes on with the defaults.
void SettleRun(bool useEnglish, Context& context)
{
    const RunSettings settings = RunSettings::Load(PlacesFor(ProgramFolder()));
    std::string problem;
    const std::optional<std::string> setting = settings.Read(SettingsSection, CodePageKey);
    context.Lang = SettleLanguage(useEnglish, setting, problem);
    for (const RunSettings::Problem& unreadable : settings.Unreadable()) {
        context.Err << "quorvel-gsd: "
                    << context.Shown(UnreadableSettingsMessage(Context::FileShown(unreadable.Path),
                                                               unreadable.Reason, context.Lang))
                    << "\n";
    }
    if (!problem.empty()) context.Err << "quorvel-gsd: " << context.Shown(problem) << "\n";
    context.PageFromSetting = setting && problem.empty() && !TrimSpacesAndTabs(*setting).empty();
}

// `command` is the command run, when the options named one.
int Run(int argc, char** argv, Context& context, std::optional<Command>& command)
{
    std::string problem;
    const std::optional<Options> options = ParseOptions(argc, argv, context.Lang, problem);
    if (!options) return context.UsageError(problem);
    command = options->Cmd;
    context.FnlFolderGiven = options->FnlDir.has_value();
    if (options->FnlDir)
        context.FnlFolders = {*options->FnlDir};
    else
        context.FnlFolders = PlacesFor(ProgramFolder()).FunctionListFolders;
    switch (options->Cmd) {
    case Command::Help:
        return RunHelp(context);
    case Command::Version:
        context.Out << VersionText("quorvel-gsd");
        return ExitOk;
    case Command::Check:
        return RunCheck(*options, context);
    case Command::Show:
        return RunShow(*options, context);
    case Command::Write:
        return RunWrite(*options, context);
    case Command::List:
        return RunList(*options, context);
    case Command::Diff:
        return RunDiff(*options, context);
    case Command::Report:
        return RunReport(*options, context);
    }
    return ExitUsage;
}

// INT, TERM and HUP end the tool as they would without a handler (the same exit status for the
// shell and for a batch that runs it), but first remove the temporary file of a save in
// progress, which would otherwise be left beside the file for ever.
extern "C" void EndOnSignal(int signalNumber)
{
    quorvel::DiscardSaveInProgress();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);  // delivered once the handler returns and the signal is unblocked
}

void EndOnSignalsCleanly()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        struct sigaction old {};
        // A signal ignored from the start (nohup, a batch in the background) stays ignored.
        if (::sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace

}  // namespace quorvel::cli

int main(int argc, char** argv)
{
    using namespace quorvel::cli;
    EndOnSignalsCleanly();
    std::setlocale(LC_CTYPE, "");
    Context context;
    context.Terminal = quorvel::CodePage::FromLocale();
    SettleRun(!WantsJapanese(argc, argv), context);

    std::optional<Command> command;
    int status = Run(argc, argv, context, command);
    const bool outputWritten = context.Out.Flush();
    if (!outputWritten) {
        context.Err << "quorvel-gsd: "
                    << context.Shown(context.Lang.Pick("cannot write to standard output",
                                                       "標準出力に書き込めません"))
                    << "\n";
        // diff's 0 and 1 are an answer that did not reach its reader: that is trouble. Any
        // other command that succeeded has failed.
        if (command == Command::Diff)
            status = ExitTrouble;
        else if (status == ExitOk)
            status = ExitFailed;
    }
    context.Err.Flush();
    return status;
}
