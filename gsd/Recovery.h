#pragma once

#include "text/FileLock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A recovery file keeps the unsaved document of one running editor, so that a crash, a kill or
// the end of the session loses nothing: the GSD text the editor would write (beyond the limits
// too), the file the document belongs to and when it was kept.
struct RecoveryRecord {
    std::string FileName;  // the document's file (the file system's bytes); empty for a new one
    long long Time = 0;    // when it was written, seconds since 1970-01-01 UTC
    std::string Content;   // the GSD text
};

// The file's text: a first line naming the format, "File=" and "Time=" lines (a line feed,
// carriage return or '%' of the name written as %0A, %0D, %25), an empty line, then the GSD text
// as it stands.
std::string RecoveryText(const RecoveryRecord& record);
// False when `text` is not such a file (another file, one cut short before its GSD text).
bool ParseRecoveryText(std::string_view text, RecoveryRecord& record);

// Recovery files are "<folder><name>.recovery"; the lock "<file>.lock" beside each is held by
// the copy that owns it for that copy's whole life (an advisory flock, which the system releases
// when the copy ends in any way), so that the other copies leave it alone while it runs.
inline constexpr const char* RecoveryExtension = ".recovery";

// The recovery file of this running copy, under a name of its own in `folder`. Nothing is made
// on disk before the first Write; from then on the lock is held until the object goes.
class OwnRecoveryFile {
public:
    explicit OwnRecoveryFile(std::string folder);
    // Removes the recovery file and its lock: the copy ends as the user chose.
    ~OwnRecoveryFile();
    OwnRecoveryFile(const OwnRecoveryFile&) = delete;
    OwnRecoveryFile& operator=(const OwnRecoveryFile&) = delete;

    // Replaces the recovery file with `record` through the safe save (the old one whole until
    // the new one is complete), readable by the user only (0600, the folder 0700). False with
    // the system's description in `error` when the folder or the file cannot be written.
    bool Write(const RecoveryRecord& record, std::string& error);
    // Removes the recovery file (the lock stays held); nothing when there is none.
    void Remove();
    // The path of the recovery file (empty before the first Write).
    const std::string& Path() const { return path_; }
    bool Exists() const { return written_; }

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<FileLock> lock_;  // held from the first Write on
    bool written_ = false;
};

// A recovery file that no running copy owns, found at start-up: its lock is held by this copy
// while the object lives, so that two copies starting at once do not both offer it.
class FoundRecovery {
public:
    FoundRecovery(std::string path, RecoveryRecord record, std::unique_ptr<FileLock> lock);
    // Releases the lock; the file stays for a later start.
    ~FoundRecovery();
    FoundRecovery(const FoundRecovery&) = delete;
    FoundRecovery& operator=(const FoundRecovery&) = delete;

    const std::string& Path() const { return path_; }
    const RecoveryRecord& Record() const { return record_; }
    // Deletes the recovery file and its lock.
    void Delete();

private:
    std::string path_;
    RecoveryRecord record_;
    std::unique_ptr<FileLock> lock_;
};

// The recovery files in `folder` that no running copy owns, the newest first (by their Time).
// A file that is no recovery file is left alone and not offered.
std::vector<std::unique_ptr<FoundRecovery>> FindUnownedRecoveries(const std::string& folder);

}  // namespace quorvel
