#include "mru/Places.h"

#include "text/Paths.h"
#include "text/SharedTexts.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace quorvel {

namespace {

constexpr const char* UserFolderName = "quorvel/";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// An XDG base folder: the variable when it holds an absolute path, else `fallback` under the
// home folder; empty when neither is usable.
std::string BaseFolder(const char* variable, const char* home, const char* fallback)
{
    if (IsAbsolute(variable)) return WithSlash(variable);
    if (IsAbsolute(home)) return WithSlash(home) + fallback;
    return {};
}

}  // namespace

ProgramPlaces PlacesFor(const PlaceFacts& facts)
{
    const std::string program = WithSlash(facts.ProgramFolder);
    ProgramPlaces places{program + IniFileName, {program}, {}, {}};
    const std::string state = BaseFolder(facts.XdgStateHome, facts.Home, ".local/state/");
    if (!state.empty()) places.RecoveryFolder = state + UserFolderName + "recovery/";
    if (facts.ProgramFolderWritable) return places;
    const std::string config = BaseFolder(facts.XdgConfigHome, facts.Home, ".config/");
    const std::string data = BaseFolder(facts.XdgDataHome, facts.Home, ".local/share/");
    if (!config.empty()) {
        places.IniPath = config + UserFolderName + IniFileName;
        places.DefaultsIniPath = program + IniFileName;
    }
    if (!data.empty()) places.FunctionListFolders.push_back(data + UserFolderName);
    return places;
}

ProgramPlaces PlacesFor(const std::string& programFolder)
{
    PlaceFacts facts;
    facts.ProgramFolder = programFolder;
    // Nothing is written below /usr at run time, not even by root: a package's files stay as
    // the package manager put them, and removing the package leaves nothing behind.
    const bool belowUsr = programFolder.rfind("/usr/", 0) == 0;
    facts.ProgramFolderWritable = !belowUsr && ::access(programFolder.c_str(), W_OK) == 0;
    facts.XdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    facts.XdgDataHome = std::getenv("XDG_DATA_HOME");
    facts.XdgStateHome = std::getenv("XDG_STATE_HOME");
    facts.Home = std::getenv("HOME");
    return PlacesFor(facts);
}

bool MakeIniFolder(const std::string& iniPath, std::string& error)
{
    return MakeFoldersAbove(iniPath, error);
}

std::string ProgramFolder()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "./";
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string ProgramIniPath() { return PlacesFor(ProgramFolder()).IniPath; }

}  // namespace quorvel
