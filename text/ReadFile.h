#pragma once

#include <string>

namespace quorvel {

// Reads the whole file at `path` (a link is followed) into `content`. On failure returns false,
// leaves `content` unspecified and sets `errorNumber` to the errno of the cause: ENOENT for a
// missing file or a dangling link, EISDIR for a folder, EINVAL for anything else that is no regular file (a named
// pipe, a device), EACCES without permission, or the error
// of the read itself.
bool ReadFileContent(const std::string& path, std::string& content, int& errorNumber);

}  // namespace quorvel
