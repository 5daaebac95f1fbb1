#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Saves `content` as the file at `path`: the one save of the program (documents, the ini file).
// A failure never destroys the old file, and the saved file stays the file it was: its links,
// owner, group, mode, inode flags, extended attributes (its ACL among them) and the folder
// around it are kept. On failure `error` holds the system's description of the cause (strerror,
// such as "Permission denied") and false is returned.
//
// `path` is opened as the system opens it for `echo x > path`: symbolic links are followed by
// the kernel, so each guard it applies there (search rights, a file that may not be written,
// fs.protected_symlinks in a sticky folder) refuses the save at the same place, with the same
// reason, and nothing is written. Only a regular file is saved ("Is a directory", "Invalid
// argument" for a device or a FIFO, which are never opened).
//
// Which way an existing file is saved:
// - Replace by rename, the default: the bytes go to a temporary file ".<name>.XXXXXX" beside
//   the file (beside a link's target, the link staying), which gets the old file's owner, group,
//   mode, inode flags and extended attributes before it is flushed and renamed over the file.
//   Readers see the old file or the new one, never a mixture.
// - Write in place, when a new file could not be the same one: the file has other hard links;
//   its owner, group, flags or extended attributes cannot be given to a new file by this process;
//   the folder may not be written (a read-only folder) or renamed in (a sticky folder of another
//   user, a file mounted on its name). The old bytes are first kept in a copy (mode 0600)
//   beside the file, or in "$XDG_CACHE_HOME/quorvel/" ("~/.cache/quorvel/") when the folder does
//   not take it; the room for the new bytes is reserved where the file system can; the new
//   bytes are written over the old, the length set and the file flushed; only then does the copy
//   go. A write or flush that fails puts the old bytes back and the save reports the failure;
//   should even that fail, the copy stays and `error` ends with its path. Without a place for
//   the copy the file is not touched.
// A new file (nothing at `path`, or the target of a dangling link) gets mode 0666 less the
// umask; a failed save leaves no file there.
//
// Signals: while the calling thread writes into a file in place, it holds INT, TERM and HUP
// back, so that they end the program only with the file whole again. A temporary file or copy
// in progress is removed by DiscardSaveInProgress (below) from a handler that ends the program.
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error);

// The same, giving also the errno of the failure that `error` describes (0 after a save).
bool WriteFileAtomically(const std::string& path, std::string_view content, std::string& error,
                         int& errorNumber);

// Removes the temporary file, or the copy of the old bytes, of a save in progress in this
// process, if there is one; the file being saved is left as it is (whole: see above).
// Async-signal-safe (one unlinkat of a name stored in advance): meant for a handler of INT,
// TERM or HUP that then ends the program. A handler that lets the program go on must not call
// it, since the save would then go on without its temporary file and fail.
void DiscardSaveInProgress() noexcept;

}  // namespace quorvel
