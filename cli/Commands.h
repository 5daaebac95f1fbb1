#pragma once

#include "cli/Options.h"
#include "cli/Output.h"
#include "text/Language.h"

#include <string>

namespace quorvel::cli {

// Exit statuses of the tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // a file failed its check, or was refused or not saved
inline constexpr int ExitUsage = 2;

// What every command works with: the run's language and code page (the editor's), the
// terminal's character set, the folder of the function list files and the two outputs.
struct Context {
    Language Lang;
    CodePage Terminal;
    std::string FnlFolder;
    OutputBuffer Out{1};
    OutputBuffer Err{2, OutputBuffer::Mode::Line};

    // A text of the run's code page in the terminal's character set.
    std::string Shown(std::string_view text) const;
    // A usage error: one line on standard error; returns ExitUsage.
    int UsageError(std::string_view problem);
};

// Each command returns the exit status.
int RunHelp(Context& context);
int RunCheck(const Options& options, Context& context);
int RunShow(const Options& options, Context& context);
int RunWrite(const Options& options, Context& context);
int RunList(const Options& options, Context& context);

}  // namespace quorvel::cli
