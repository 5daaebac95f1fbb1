#pragma once

#include "mru/IniFile.h"
#include "mru/Places.h"
#include "text/Language.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The settings as they hold for one run: the run's ini file (ProgramPlaces::IniPath) over the
// program folder's (DefaultsIniPath) when the run's is the user's, the way XDG_CONFIG_DIRS
// stands under XDG_CONFIG_HOME: a setting of the user's file wins; the recent files are the
// user's file's, or else, while it holds none, the program folder's. Only read: every write
// goes to the run's ini file alone.
class RunSettings {
public:
    // Reads both files. A file that exists but cannot be read counts as empty; it is listed in
    // Unreadable, for the caller to tell once (UnreadableSettingsMessage).
    static RunSettings Load(const ProgramPlaces& places);

    struct Problem {
        std::string Path;
        std::string Reason;  // the system's description, such as "Permission denied"
    };
    const std::vector<Problem>& Unreadable() const { return unreadable_; }

    // The value of `key` in `section`: the user's file's, else the program folder's.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    // The file whose recent files the run starts with (see above); empty when neither holds a
    // list.
    const std::string& RecentFilesPath() const { return recentFilesPath_; }

private:
    IniFile run_;
    IniFile defaults_;
    std::string recentFilesPath_;
    std::vector<Problem> unreadable_;
};

// "cannot read the settings file FILE: REASON" / its Japanese twin; FILE as it stands.
std::string UnreadableSettingsMessage(std::string_view path, std::string_view reason,
                                      const Language& language);

}  // namespace quorvel
