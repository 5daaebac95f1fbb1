#pragma once

#include "mru/IniFile.h"

#include <deque>
#include <string>
#include <string_view>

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

    // True when the line "n=" + `name` reads back as `name`: not empty, no line feed or carriage
    // return (which would end the line and make the rest a line of its own, even a section), and
    // no blank or tab at the start (which reading drops after the '=').
    static bool CanStore(std::string_view name);

    // Writes keys 1..n of section MRUMenu; other keys stay.
    void Store(IniFile& ini) const;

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

// The stored list and the ini file at `iniPath`. Each of these holds the FileLock beside the
// file while it reads (and writes), so that running copies never lose each other's additions.
// An absent ini file reads as empty. `error` is the system's description of a failure.

// Reads the file and merges its stored list into `list` (MergeStored). False when the file
// exists but cannot be read; `list` is then unchanged.
bool LoadMRU(const std::string& iniPath, MRUList& list, std::string& error);

// Writes `list` as keys 1..n of section MRUMenu into the file as it now stands, every other
// line kept. False when the file cannot be read (it is then left alone, since writing would
// lose its other sections) or cannot be written.
bool SaveMRU(const std::string& iniPath, const MRUList& list, std::string& error);

// Makes `name` the most recent entry: reads the file again and merges it, then AddToFront, then
// writes the list back, all under one hold of the lock. `name` is in `list` even when reading
// or writing fails (false, with `error`); a file that cannot be read is not written.
bool AddMRU(const std::string& iniPath, MRUList& list, const std::string& name, std::string& error);

}  // namespace quorvel
