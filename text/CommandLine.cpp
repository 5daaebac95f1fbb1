#include "text/CommandLine.h"

#include "text/Ascii.h"
#include "text/Version.h"

#include <string_view>

namespace quorvel {

namespace {

constexpr std::string_view EndOfSwitches = "--";

// "/japanese" and what begins like it; a second '/' makes the parameter a path instead.
bool IsSlashJapanese(std::string_view arg)
{
    // The search starts at 1 to pass over the leading slash: "/japanese/a.gsd" has its next one at
    // 9 and is a path.
    return StartsWithIgnoringAsciiCase(arg, "/japanese") && arg.find('/', 1) == std::string::npos;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    bool switchesEnded = false;
    for (const std::string& arg : args) {
        if (arg.empty()) continue;
        if (!switchesEnded) {
            if (arg == EndOfSwitches) {
                switchesEnded = true;
                continue;
            }
            if (arg == "--japanese" || IsSlashJapanese(arg)) {
                result.UseEnglish = false;
                continue;
            }
            if (arg == "--help" || arg == "--version") {
                // Once Do has left Run it stays, so "--help --bad" gives Help and "--bad --help"
                // gives Error. The later option is still consumed and never becomes the file name.
                if (result.Do == CommandLine::Action::Run)
                    result.Do =
                        arg == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
                continue;
            }
            if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
                if (result.Do == CommandLine::Action::Run) {
                    result.Do = CommandLine::Action::Error;
                    result.Problem = arg;
                }
                continue;
            }
        }
        // Reached by names such as "-a.gsd", and after "--" even by "--help".
        result.FileName = arg;
    }
    return result;
}

std::string UsageText(bool useEnglish)
{
    if (useEnglish) {
        return "Usage: quorvel [--japanese] [FILE.gsd]\n"
               "The GSD file editor for the ZEL-K converter; opens FILE.gsd when one is named.\n"
               "\n"
               "  --japanese, /japanese  Japanese texts, and the CP932 code page unless the\n"
               "                         CodePage setting of Quorvel.ini names another\n"
               "  --help                 show this help and exit\n"
               "  --version              show the version and exit\n"
               "  --                     every later parameter is a file name\n";
    }
    return "使い方: quorvel [--japanese] [ファイル.gsd]\n"
           "ZEL-K 用の GSD ファイル エディタです。ファイルを指定すると、それを開きます。\n"
           "\n"
           "  --japanese, /japanese  日本語で表示します。Quorvel.ini の CodePage 設定が\n"
           "                         ないときは、コードページ CP932 を使います\n"
           "  --help                 この説明を表示して終了します\n"
           "  --version              バージョンを表示して終了します\n"
           "  --                     これ以降の引数はすべてファイル名です\n";
}

std::string VersionText(std::string_view command)
{
    return std::string(command) + " " + VersionNumber() + "\n";
}

std::string NoDisplayText(bool useEnglish, std::string_view reason)
{
    const std::string why =
        reason.empty()
            ? std::string(useEnglish ? "DISPLAY is not set" : "DISPLAY が設定されていません")
            : std::string(reason);
    if (useEnglish) return "quorvel: cannot open the display (" + why + ")\n";
    return "quorvel: ディスプレイを開けません（" + why + "）\n";
}

std::string CommandLineErrorText(const CommandLine& commandLine)
{
    if (commandLine.UseEnglish)
        return "quorvel: unknown option: " + commandLine.Problem + " (see quorvel --help)\n";
    return "quorvel: 不明なオプションです：" + commandLine.Problem + "（quorvel --help を参照）\n";
}

}  // namespace quorvel
