#pragma once

#include "text/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::cli {

enum class Command { Help, Version, Check, Show, Write, List, Diff, Report };

// The command line, as given (texts are the terminal's bytes; nothing is converted here).
struct Options {
    Command Cmd = Command::Help;
    bool Japanese = false;
    std::optional<std::string> FnlDir;
    std::vector<std::string> Files;  // check: one or more; show, write, report: exactly one;
                                     // diff: exactly two

    // check
    bool Strict = false;
    bool Portable = false;

    // show, diff
    bool Json = false;

    // diff
    bool Text = false;

    // report: -o OUT (.html or .htm: HTML; .md or .markdown: Markdown); unset: HTML on standard
    // output
    std::optional<std::string> ReportOutput;

    // write; unset values take the defaults of a new document
    std::optional<std::string> Description;
    std::optional<std::string> Controllers;
    std::optional<std::string> DynamicData;
    std::vector<std::string> Inputs;
    std::vector<std::string> Outputs;
};

// True when `--japanese` stands among the options (before a "--"), so that even a usage
// error is told in the chosen language.
bool WantsJapanese(int argc, char** argv);

// Parses argv. Global options (--japanese, --fnl-dir DIR, --help, --version) may stand anywhere; the first
// other word is the command; "--" ends the options. On a usage error returns nullopt and puts
// the one-line problem, in the language, into `problem`.
std::optional<Options> ParseOptions(int argc, char** argv, const Language& language,
                                    std::string& problem);

}  // namespace quorvel::cli
