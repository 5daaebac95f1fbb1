#pragma once

#include "mru/IniFile.h"
#include "text/FileLock.h"
#include "text/Language.h"

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr const char* MRUSection = "MRUMenu";

// The list rules of the recent files, apart from any menu: `Files` holds names most recent
// first, at most `MaxCount` of them, no two equal (exact, case-sensitive comparison).
class MRUList {
public:
    // `maxCount` is clamped to 1..9.
    explicit MRUList(int maxCount);

    int MaxCount() const { return maxCount_; }
    const std::deque<std::string>& Files() const { return files_; }

    // Merges the stored list: keys 1..MaxCount of section MRUMenu, stopping at the first empty
    // or missing key; each stored name moves to the back in key order (pushing out the front
    // entry while the list is full). Returns true when key 1 gave a name.
    bool MergeStored(const IniFile& ini);

    // Load-time addition of one stored name (see MergeStored).
    void AddAtLoad(const std::string& name);

    // Makes `name` the most recent entry (dropping the oldest when full). A name that the ini
    // file cannot hold (see CanStore) is not listed: the list stays as it is.
    void AddToFront(const std::string& name);

    // Takes `name` out of the list (nothing when it is not listed).
    void Remove(const std::string& name);

    // True when the line "n=" + `name` reads back as `name`: not empty, no line feed or carriage
    // return (which would end the line and make the rest a line of its own, even a section), and
    // no blank or tab at the start (which reading drops after the '=').
    static bool CanStore(std::string_view name);

    // Writes keys 1..n of section MRUMenu; other keys stay.
    void Store(IniFile& ini) const;

    // True when keys 1..n of section MRUMenu already hold the list (Store would change nothing
    // that reads back).
    bool IsStoredIn(const IniFile& ini) const;

private:
    int maxCount_;
    std::deque<std::string> files_;
};

// The message when the recent-files list cannot be written to `iniPath` (file-system bytes),
// as UTF-8, English or Japanese; `cause` is the system's description and stays as it is.
std::string RecentFilesWriteError(std::string_view iniPath, std::string_view cause,
                                  bool useEnglish);

// The caption of entry `position` (1-based): "&" + digit + " " + name with every "&" doubled.
std::string MRUCaption(int position, std::string_view name);

// The file name taken back from a caption: from its 4th character, doubled "&" undone.
std::string FileNameFromMRUCaption(std::string_view caption);

// The stored list and the ini file at `iniPath`. An absent ini file reads as empty. `error` is
// the system's description of a failure.

// How long a write of the stored list waits for the FileLock beside the ini file.
inline constexpr std::chrono::milliseconds MRULockWait = FileLock::DefaultWait;

// What became of a write of the stored list.
enum class MRUStore {
    Done,    // the file holds the list (written once, or left alone when it held it already)
    InUse,   // another holder kept the lock for the whole wait: file and list are untouched
    Failed,  // the file cannot be read or written (`error`)
};

// Reads the file and merges its stored list into `list` (MergeStored). A replaced ini file is
// renamed into place whole, so reading needs no lock. False when the file exists but cannot be
// read; `list` is then unchanged.
bool LoadMRU(const std::string& iniPath, MRUList& list, std::string& error);

// Under the lock, writes `list` as keys 1..n of section MRUMenu into the file as it now stands,
// every other line kept, in one atomic write or none when the file holds them already. Failed
// when the file cannot be read (it is then left alone, since writing would lose its other
// sections) or cannot be written; InUse leaves it alone too.
MRUStore SaveMRU(const std::string& iniPath, const MRUList& list, std::string& error,
                 std::chrono::milliseconds wait = MRULockWait);

// A key of the ini file to set along with the list, in the same write.
struct IniSetting {
    std::string Section;
    std::string Key;
    std::string Value;
};

// Makes `name` the most recent entry with one hold of the lock: reads the file again and merges
// it, then AddToFront, then writes the list back, and sets the keys of `alsoStore` that an ini
// line can hold (see MRUList::CanStore), all in one atomic write, or in none when the file held
// all of it already. On InUse nothing is read and `list` stays as it was; on Failed `name` is in
// `list` all the same, and a file that cannot be read is not written.
MRUStore AddMRU(const std::string& iniPath, MRUList& list, const std::string& name,
                std::string& error, std::chrono::milliseconds wait = MRULockWait,
                const std::vector<IniSetting>& alsoStore = {});

// Takes `name` out of the list with one hold of the lock: reads the file again and merges it,
// then removes the name and writes the list back (a shorter list ends with an empty key, so
// that the entry after it is not read back), in one atomic write, or in none when the file did
// not hold the name. On InUse nothing is read and `list` stays as it was; on Failed `name` is
// out of `list` all the same, and a file that cannot be read is not written.
MRUStore RemoveMRU(const std::string& iniPath, MRUList& list, const std::string& name,
                   std::string& error, std::chrono::milliseconds wait = MRULockWait);

// The notice when the stored list was in use and not updated.
std::string MRUInUseMessage(const Language& language);

}  // namespace quorvel
