#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Replaces the file at `path` with `content` so that a failure never destroys the old file:
// the bytes go to a temporary file in the same folder, are flushed to disk, and only then is
// the temporary file renamed over `path` (a link is followed, so its target is replaced). An
// existing file's permission bits are kept; a file the process may not write (a read-only
// file) is refused, as writing into it would be. On failure the temporary file is removed, the old
// file is untouched, `error` holds the system's description of the cause (strerror, such as
// "No such file or directory") and false is returned. A new file gets mode 0666 less the umask.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error);

}  // namespace quorvel
