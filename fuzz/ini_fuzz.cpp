// The ini reader and writer: parse any text, read and change keys, write it back, and keep the
// recent-files list that lives in it.

#include "FuzzSupport.h"

#include "mru/IniFile.h"
#include "mru/MRUList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace quorvel;

using Probe = std::pair<const char*, const char*>;
const std::vector<Probe> Probes = {
    {"Settings", "CodePage"}, {"Settings", "WebPage"}, {"MRUMenu", "1"}, {"MRUMenu", "2"},
    {"MRUMenu", "5"},         {"MRUMenu", "9"},        {"Other", "x"},
};

std::vector<std::optional<std::string>> ReadProbes(const IniFile& ini)
{
    std::vector<std::optional<std::string>> values;
    for (const auto& [section, key] : Probes) values.push_back(ini.Read(section, key));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(content);

    // Writing back what was read and reading it again changes nothing.
    const std::string text = ini.Text();
    fuzz::Check(IniFile::Parse(text).Text() == text, "the text of a parsed file parses to itself");
    fuzz::Check(ReadProbes(IniFile::Parse(text)) == ReadProbes(ini),
                "written keys read back the same");

    // A changed key reads back, through the text too, and no other key changes. Section
    // names compare without regard to case.
    const auto before = ReadProbes(ini);
    ini.Write("settings", "CodePage", "CP932");
    fuzz::Check(ini.Read("Settings", "CodePage") == std::optional<std::string>("CP932"),
                "a written key reads back");
    const IniFile reread = IniFile::Parse(ini.Text());
    fuzz::Check(reread.Read("Settings", "CodePage") == std::optional<std::string>("CP932"),
                "a written key reads back from the text");
    auto after = ReadProbes(reread);
    after[0] = before[0];
    fuzz::Check(after == before, "writing one key leaves the others");

    // The recent files: whatever the file holds, the list keeps its rules, and storing it and
    // merging the stored form again keeps every name. Keys are never deleted, so an older key
    // after the stored ones joins the list; without one the list comes back the same.
    MRUList list(5);
    list.MergeStored(ini);
    list.AddToFront("/home/user/R&D/new file.gsd");
    fuzz::Check(list.Files().size() <= 5, "at most five recent files");
    for (std::size_t i = 0; i < list.Files().size(); ++i)
        for (std::size_t j = i + 1; j < list.Files().size(); ++j)
            fuzz::Check(list.Files()[i] != list.Files()[j], "no recent file twice");
    IniFile stored = IniFile::Parse(ini.Text());
    // The check that spares a write: a list that is seen as stored reads back from the file as
    // it stands, and a stored list is seen as stored.
    if (list.IsStoredIn(stored)) {
        MRUList again(5);
        again.MergeStored(stored);
        fuzz::Check(
            again.Files() == list.Files() ||
                !stored.Read(MRUSection, std::to_string(list.Files().size() + 1), "").empty(),
            "a list seen as stored loads back");
    }
    list.Store(stored);
    fuzz::Check(list.IsStoredIn(stored), "a stored list is seen as stored");
    MRUList loaded(5);
    loaded.MergeStored(IniFile::Parse(stored.Text()));
    for (const std::string& name : list.Files())
        fuzz::Check(
            std::find(loaded.Files().begin(), loaded.Files().end(), name) != loaded.Files().end(),
            "a stored name loads back", name);
    const std::size_t count = list.Files().size();
    if (count == 5 || stored.Read(MRUSection, std::to_string(count + 1), "").empty())
        fuzz::Check(loaded.Files() == list.Files(), "a stored list loads back the same");
    return 0;
}
