#pragma once

#include "catalogue/FunctionList.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "text/Language.h"

#include <string>
#include <vector>

namespace quorvel::cli {

// Exit statuses of the tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // a file failed its check, or was refused or not saved
inline constexpr int ExitUsage = 2;

// What every command works with: the run's language and code page (the editor's), the
// terminal's character set, the folders of the function list files and the two outputs.
struct Context {
    Language Lang;
    CodePage Terminal;
    std::vector<std::string> FnlFolders;
    bool FnlFolderGiven = false;   // --fnl-dir: FnlFolders is that one folder
    bool PageFromSetting = false;  // the code page is the CodePage setting of Quorvel.ini
    OutputBuffer Out{1};
    OutputBuffer Err{2, OutputBuffer::Mode::Line};

    // A text of the run's code page in the terminal's character set.
    std::string Shown(std::string_view text) const;
    // The same for a text that comes from a file (a name, a description, a reason quoting the
    // file): its control bytes escaped ("\x1B"), so that it stays on its line and cannot steer
    // the terminal.
    std::string ShownEscaped(std::string_view text) const;
    // A UTF-8 text made of a file's name (a page caption) in the terminal's character set, its
    // control bytes escaped.
    std::string NameShown(std::string_view utf8) const;
    // A file name as given (the terminal's bytes), its control bytes escaped.
    static std::string FileShown(std::string_view path);
    // A usage error: one line on standard error; returns ExitUsage.
    int UsageError(std::string_view problem);
};

// The pages of the function list folders, as the editor loads them at start-up: a malformed
// file is left out silently; a file that cannot be read, and a --fnl-dir folder that cannot be
// read, are told on standard error ("FILE: Cannot Open File !! (reason)"), and false is
// returned (the pages that could be read are still given).
bool LoadPages(Context& context, std::vector<FunctionListPage>& pages);

// Each command returns the exit status.
int RunHelp(Context& context);
int RunCheck(const Options& options, Context& context);
int RunShow(const Options& options, Context& context);
int RunWrite(const Options& options, Context& context);
int RunList(const Options& options, Context& context);

}  // namespace quorvel::cli
