#pragma once

#include <string>
#include <vector>

namespace quorvel {

// Where the program keeps the files it reads and writes besides the documents. A writable
// program folder (a per-user installation, a build folder) holds them all. A program folder
// that cannot be written (a system-wide installation) keeps the function list files and the
// help file, and each user gets "$XDG_CONFIG_HOME/quorvel/Quorvel.ini" and may add function
// list files in "$XDG_DATA_HOME/quorvel/" (the XDG base directories; unset, empty or relative
// variables stand for "~/.config" and "~/.local/share").
struct ProgramPlaces {
    std::string IniPath;
    // Read in this order; a file of a later folder wins over one of the same name before it.
    std::vector<std::string> FunctionListFolders;
    // The program folder's ini file when IniPath is the user's: its settings and recent files
    // stand as defaults under the user's file; empty when IniPath is the program folder's.
    std::string DefaultsIniPath;
    // Where a running editor keeps the recovery file of its unsaved document, whatever the
    // program folder: "$XDG_STATE_HOME/quorvel/recovery/" ("~/.local/state"); empty without a
    // usable home folder.
    std::string RecoveryFolder;
};

// The facts the rule depends on; null for an unset environment variable.
struct PlaceFacts {
    std::string ProgramFolder;  // with a trailing '/'
    bool ProgramFolderWritable = true;
    const char* XdgConfigHome = nullptr;
    const char* XdgDataHome = nullptr;
    const char* Home = nullptr;
    const char* XdgStateHome = nullptr;
};

// The rule itself. Without a usable home folder (no absolute $HOME and no absolute XDG variable)
// everything stays in the program folder, as for a writable one. Folders end with '/'.
ProgramPlaces PlacesFor(const PlaceFacts& facts);

// The places of this process: the facts taken from its environment and from whether this
// process may write into `programFolder`; a folder below /usr counts as not writable.
ProgramPlaces PlacesFor(const std::string& programFolder);

// The folder of the running executable, with a trailing '/'.
std::string ProgramFolder();

// The path of the ini file (IniFileName) for this program folder (PlacesFor).
std::string ProgramIniPath();

// Makes the folder that holds `iniPath`, with its parents, readable by its owner only when new;
// false with the system's description in `error` when it cannot be made.
bool MakeIniFolder(const std::string& iniPath, std::string& error);

}  // namespace quorvel
