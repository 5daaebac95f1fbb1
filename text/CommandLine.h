#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What the command line asks of a run.
struct CommandLine {
    // Run: open the window. Help and Version: print UsageText or VersionText to standard
    // output and end with status 0. Error: print ErrorText to standard error and end with
    // status 2, without a window.
    enum class Action { Run, Help, Version, Error };

    Action Do = Action::Run;
    std::string FileName;    // the GSD file to open at start-up; empty for none
    bool UseEnglish = true;  // false when "/japanese" or "--japanese" was given
    std::string Problem;     // for Error: the parameter that is not understood
};

// Examines `args` (the parameters without the program name) in order.
// - "/japanese" (its first nine characters without regard to ASCII case, so "/JapaneseText"
//   too) and "--japanese" select Japanese.
// - "--help" and "--version" ask for the usage or the version instead of a run.
// - Any other parameter that begins with "--" is not understood (Error, naming it), as a
//   program's options are on this platform. Of these three the first decides the action.
// - "--" ends the switches: every later parameter is a file name.
// - Every other non-empty parameter is a file name and replaces any earlier one (the last wins):
//   on this platform "/a.gsd", "/home/u/a.gsd" and "/japanese/a.gsd" are paths, and "-a.gsd"
//   is a name. A "/" parameter is the switch only when it holds no second "/".
// - An empty parameter (a pair of quotes) is ignored: it neither names a file nor clears one
//   named before.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage printed for "--help", UTF-8, in English or in Japanese, ending in a line feed.
std::string UsageText(bool useEnglish);

// The one line of --version, as GNU programs give it: the command's name and the version
// ("quorvel 1.0.3"), ending in a line feed; the same in both languages.
std::string VersionText(std::string_view command);

// The one line printed when the window system cannot be reached, UTF-8, ending in a line feed:
// "quorvel: cannot open the display (DISPLAY is not set)" when `reason` is empty, else with the
// window system's own reason in the brackets.
std::string NoDisplayText(bool useEnglish, std::string_view reason);

// The one line printed for an Error, UTF-8, ending in a line feed.
std::string CommandLineErrorText(const CommandLine& commandLine);

}  // namespace quorvel
