#pragma once

#include "catalogue/FunctionList.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "gsd/Document.h"
#include "gsd/Reader.h"
#include "text/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::cli {

// Exit statuses of the tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // a file failed its check, or was refused or not saved
inline constexpr int ExitUsage = 2;
// diff's own: its 0 and 1 are its answer, so anything that keeps it from answering is 2, as a
// usage error is.
inline constexpr int ExitSameDocument = 0;
inline constexpr int ExitDifferent = 1;
inline constexpr int ExitTrouble = 2;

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
Catalogue_t CatalogueOf(const std::vector<FunctionListPage>& pages);

// Prints "FILE:LINE: warning: ..." on standard error for each character of `description` (held
// in `page`) that some configuration tools misread; `line` is the file's line of the model
// name, 0 for none. True when it printed any.
bool WarnOfMisreadCharacters(Context& context, std::string_view file, std::string_view description,
                             const CodePage& page, std::size_t line);
// ":LINE" for a line from 1; empty for 0.
std::string LineSuffix(std::size_t line);
// check --portable's reason for a file whose description other tools misread: the characters.
std::string NotPortableReason(const Context& context, std::string_view description,
                              const CodePage& page);

// The document that reading `file` gave, its description as the editor's field holds it (the
// field's change handler removes every double quote the file's value kept). For a failed read
// prints "FILE:LINE: reason" (or "FILE: reason", the system's reason included for a file that
// cannot be read, as check gives it) on standard error and gives nullopt.
std::optional<GsdDocument> DocumentAsShown(Context& context, const std::string& file,
                                           const GsdReadResult& result);
// Reads `file` (its bytes into `content`) as show does, through DocumentAsShown.
std::optional<GsdDocument> ReadDocumentAsShown(Context& context, const std::string& file,
                                               const Catalogue_t& catalogue, std::string& content);

// The text after "FILE: " or "FILE:LINE: " for a file that failed its reading, in the terminal's
// character set: the system's reason for one that cannot be read, the way to a run of the file's
// code page for one written by such a run.
std::string FailureText(const GsdReadResult& result, const Context& context);

// Each command returns the exit status.
int RunHelp(Context& context);
int RunCheck(const Options& options, Context& context);
int RunShow(const Options& options, Context& context);
int RunWrite(const Options& options, Context& context);
int RunList(const Options& options, Context& context);
int RunDiff(const Options& options, Context& context);
int RunReport(const Options& options, Context& context);

}  // namespace quorvel::cli
