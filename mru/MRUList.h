#pragma once

#include "mru/IniFile.h"

#include <deque>
#include <string>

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

    // Makes `name` the most recent entry (dropping the oldest when full).
    void AddToFront(const std::string& name);

    // Writes keys 1..n of section MRUMenu; other keys stay.
    void Store(IniFile& ini) const;

private:
    int maxCount_;
    std::deque<std::string> files_;
};

// The caption of entry `position` (1-based): "&" + digit + " " + name with every "&" doubled.
std::string MRUCaption(int position, std::string_view name);

// The file name taken back from a caption: from its 4th character, doubled "&" undone.
std::string FileNameFromMRUCaption(std::string_view caption);

}  // namespace quorvel
