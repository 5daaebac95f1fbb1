/*
 * Reads the run's ini file and the program folder's defaults into one object, then answers each
 * lookup from the first of the two that has the key. Load also decides which file supplies the
 * recent files.
 */
#include "mru/Settings.h"

#include "mru/MRUList.h"

namespace quorvel {

namespace {

bool HoldsRecentFiles(const IniFile& ini)
{
    const std::optional<std::string> first = ini.Read(MRUSection, "1");
    // The stored list ends at its first empty key, so an empty key 1 means no list.
    return first && !first->empty();
}

}  // namespace

RunSettings RunSettings::Load(const ProgramPlaces& places)
{
    RunSettings settings;
    const auto load = [&](const std::string& path, IniFile& ini) {
        std::string error;
        if (!path.empty() && !ini.Load(path, error)) {
            ini = IniFile();
            settings.unreadable_.push_back({path, error});
        }
    };
    load(places.IniPath, settings.run_);
    load(places.DefaultsIniPath, settings.defaults_);
    if (HoldsRecentFiles(settings.run_))
        settings.recentFilesPath_ = places.IniPath;
    else if (!places.DefaultsIniPath.empty() && HoldsRecentFiles(settings.defaults_))
        settings.recentFilesPath_ = places.DefaultsIniPath;
    return settings;
}

std::optional<std::string> RunSettings::Read(std::string_view section, std::string_view key) const
{
    // A key that is present but empty still wins here; only a missing key falls through to the
    // defaults.
    if (std::optional<std::string> value = run_.Read(section, key)) return value;
    return defaults_.Read(section, key);
}

std::string UnreadableSettingsMessage(std::string_view path, std::string_view reason,
                                      const Language& language)
{
    const std::string file(path);
    const std::string why(reason);
    return language.Pick("cannot read the settings file " + file + ": " + why,
                         "設定ファイル " + file + " を読み込めません: " + why);
}

}  // namespace quorvel
