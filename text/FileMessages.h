#pragma once

#include "text/Language.h"

#include <string>
#include <string_view>

namespace quorvel {

// The messages of a file that could not be opened, read or written, shared by the command-line
// tool and the window: the first line that the user knows ("Cannot Open File !!"), the system's
// reason and the file's name, readable.

// The system's reason for `errorNumber` (an errno value) in the language: the C library's text
// in English ("No such file or directory", "Permission denied"); in Japanese the reasons a user
// meets with files in Japanese, any other the C library's text. Empty for 0. In the run's code
// page, without a line end.
std::string SystemReason(int errorNumber, const Language& language);

// One line: `firstLine` followed by " (" and the reason ")" ("Cannot Open File !! (Permission
// denied)"), or `firstLine` alone when `errorNumber` is 0.
std::string FileFailureLine(std::string_view firstLine, int errorNumber, const Language& language);

// The text of an error box: `firstLine`, then after an empty line the reason (when
// `errorNumber` is not 0) and the file's full name on a line of its own, so that a long name is
// shown whole rather than cut as in a caption. `path` is as the user gave it, in the run's code
// page.
std::string FileFailureBoxText(std::string_view firstLine, std::string_view path, int errorNumber,
                               const Language& language);

}  // namespace quorvel
