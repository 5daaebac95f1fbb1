#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

// Reads the whole file at `path` (a link is followed) into `content`. On failure returns false,
// leaves `content` unspecified and sets `errorNumber` to the errno of the cause: ENOENT for a
// missing file or a dangling link, EISDIR for a folder, EINVAL for anything else that is no
// regular file (a named pipe, a device), EACCES without permission, or the error of the read
// itself. `spare` bytes of room are kept beyond the file's size, so that a caller that adds a
// little to the text does not make its whole buffer move.
bool ReadFileContent(const std::string& path, std::string& content, int& errorNumber,
                     std::size_t spare = 0);

// Reads `fd` from where it stands to its end (a pipe, standard input, a file just opened) into
// `content`. False with the errno of the failed read in `errorNumber`.
bool ReadToEnd(int fd, std::string& content, int& errorNumber);

}  // namespace quorvel
