#pragma once

#include "catalogue/FunctionID.h"
#include "catalogue/LineReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Parses one function line (a quoted two-byte identifier, ignored text, a quoted name, then
// three numbers read as atol reads them, separated by blanks, tabs or commas) and appends the
// record. Returns false, appending nothing, when the line is not a function line.
bool ParseFunctionLine(std::string_view line, DequeFunctionID& functions);

// Parses every line that `reader` still holds, reading no further than the first bad one, and
// then appends the Controller Status entry. Returns false at the first line that is not a
// function line; `functions` then holds an unspecified partial result.
bool ParseFunctionList(LineReader& reader, DequeFunctionID& functions, const Language& language);

// The file name of `path` without its folder and without its last extension, `path` read as
// bytes of `page`.
std::string PageCaptionFromFileName(std::string_view path, const CodePage& page);

// The caption of the page of the function list file at `path`, the path as the file system
// gives it: the file name without its folder and its last extension, every underscore a blank,
// in UTF-8 (a file name is shown as it is, whatever the code page holds). A path that is UTF-8
// is taken as such; any other is read as bytes of `page` (a file named in the code page) and
// converted, a character that does not convert becoming U+FFFD.
std::string PageCaption(std::string_view path, const CodePage& page);

// The full paths of the "*.fnl" files of `folder` (the extension compared exactly), sorted
// bytewise by file name. Empty when the folder cannot be read.
std::vector<std::string> FindFunctionListFiles(const std::string& folder);

// The "*.fnl" files of several folders as one list sorted bytewise by file name; where two
// folders hold a file of the same name, the one of the later folder is taken.
std::vector<std::string> FindFunctionListFiles(const std::vector<std::string>& folders);

struct FunctionListPage {
    std::string Path;
    std::string Caption;  // UTF-8, see PageCaption
    DequeFunctionID Functions;
};

enum class LoadStatus { Loaded, CannotOpen, Malformed };

// Reads and parses one function list file; a file in the other of UTF-8 and CP932 is read in
// that one and its names are converted to the run's code page (see ReadingPage). Loaded: `page`
// is filled. CannotOpen: the file could not be opened or read, and `errorNumber` (when given)
// holds the errno of the cause. Malformed: some line is not a function line.
LoadStatus LoadFunctionListFile(const std::string& path, const Language& language,
                                FunctionListPage& page, int* errorNumber = nullptr);

// "Cannot Open File !!" / "ファイルが開けません。" in the language.
std::string CannotOpenFileMessage(const Language& language);

// "not enough memory to read the file" / "メモリが足りないため、ファイルを読み込めません。" in the
// language: a file too large for the memory the process may take.
std::string OutOfMemoryMessage(const Language& language);

}  // namespace quorvel
