#include "mru/MRUList.h"

#include "text/Ascii.h"
#include "text/FileLock.h"

#include <algorithm>

namespace quorvel {

namespace {

// Leaves the other entries in their order. Both add methods call it before they test for a full
// list, so a name already listed moves instead of pushing another one out.
void RemoveEqual(std::deque<std::string>& files, const std::string& name)
{
    files.erase(std::remove(files.begin(), files.end(), name), files.end());
}

}  // namespace

// The upper bound keeps the position in a caption to one digit, which FileNameFromMRUCaption
// relies on; the lower bound means a full list has an entry to pop.
MRUList::MRUList(int maxCount) : maxCount_(std::clamp(maxCount, 1, 9)) {}

bool MRUList::MergeStored(const IniFile& ini)
{
    bool first = false;
    for (int n = 1; n <= maxCount_; ++n) {
        const std::string name = ini.Read(MRUSection, std::to_string(n), "");
        if (name.empty()) break;  // a gap ends the stored list
        if (n == 1) first = true;
        // With a limit of 3, the list B, A and the stored names X, A, Y give B, A, X, then B, X,
        // A, then X, A, Y.
        AddAtLoad(name);
    }
    return first;
}

void MRUList::AddAtLoad(const std::string& name)
{
    RemoveEqual(files_, name);
    if (files_.size() >= static_cast<std::size_t>(maxCount_)) files_.pop_front();
    files_.push_back(name);
}

void MRUList::Remove(const std::string& name) { RemoveEqual(files_, name); }

bool MRUList::CanStore(std::string_view name)
{
    return !name.empty() && !IsSpaceOrTab(name.front()) &&
           name.find_first_of("\r\n") == std::string_view::npos;
}

void MRUList::AddToFront(const std::string& name)
{
    if (!CanStore(name)) return;
    RemoveEqual(files_, name);
    if (files_.size() >= static_cast<std::size_t>(maxCount_)) files_.pop_back();
    files_.push_front(name);
}

void MRUList::Store(IniFile& ini) const
{
    int n = 1;
    for (const std::string& name : files_) ini.Write(MRUSection, std::to_string(n++), name);
}

bool MRUList::IsStoredIn(const IniFile& ini) const
{
    int n = 1;
    for (const std::string& name : files_) {
        // This Read returns an optional, so a missing key differs from any name. An empty list
        // passes without a look at the file.
        if (ini.Read(MRUSection, std::to_string(n++)) != name) return false;
    }
    return true;
}

std::string MRUCaption(int position, std::string_view name)
{
    std::string caption = "&" + std::to_string(position) + " ";
    for (char c : name) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

std::string FileNameFromMRUCaption(std::string_view caption)
{
    std::string name;
    if (caption.size() <= 3) return name;
    const std::string_view text = caption.substr(3);
    // The character after an '&' is taken as it is: "&2 A&&B" gives "A&B". A lone '&' at the very
    // end is dropped.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (++i == text.size()) break;
        }
        name += text[i];
    }
    return name;
}

bool LoadMRU(const std::string& iniPath, MRUList& list, std::string& error)
{
    IniFile ini;
    if (!ini.Load(iniPath, error)) return false;
    list.MergeStored(ini);
    return true;
}

namespace {

// Writes the list and `settings` into `ini` and the file, unless the file holds them already.
MRUStore Write(const std::string& iniPath, IniFile& ini, const MRUList& list,
               const std::vector<IniSetting>& settings, std::string& error)
{
    bool changed = !list.IsStoredIn(ini);
    if (changed) list.Store(ini);
    for (const IniSetting& setting : settings) {
        if (!MRUList::CanStore(setting.Value) ||
            ini.Read(setting.Section, setting.Key) == setting.Value)
            continue;
        ini.Write(setting.Section, setting.Key, setting.Value);
        changed = true;
    }
    if (!changed) return MRUStore::Done;
    return ini.Save(iniPath, error) ? MRUStore::Done : MRUStore::Failed;
}

}  // namespace

MRUStore SaveMRU(const std::string& iniPath, const MRUList& list, std::string& error,
                 std::chrono::milliseconds wait)
{
    // Taken before the load and kept until the function returns, so that no other holder of this
    // lock can write between the read and the save.
    FileLock lock(iniPath, wait);
    if (lock.Busy()) return MRUStore::InUse;
    IniFile ini;
    if (!ini.Load(iniPath, error)) return MRUStore::Failed;
    return Write(iniPath, ini, list, {}, error);
}

MRUStore AddMRU(const std::string& iniPath, MRUList& list, const std::string& name,
                std::string& error, std::chrono::milliseconds wait,
                const std::vector<IniSetting>& alsoStore)
{
    FileLock lock(iniPath, wait);
    if (lock.Busy()) return MRUStore::InUse;
    IniFile ini;
    const bool loaded = ini.Load(iniPath, error);
    // Merging has to come before AddToFront. With a limit of 2, stored names A, B and the new name
    // C, this order gives C, A; the reverse would push C out and leave A, B.
    if (loaded) list.MergeStored(ini);
    list.AddToFront(name);
    if (!loaded) return MRUStore::Failed;
    return Write(iniPath, ini, list, alsoStore, error);
}

MRUStore RemoveMRU(const std::string& iniPath, MRUList& list, const std::string& name,
                   std::string& error, std::chrono::milliseconds wait)
{
    FileLock lock(iniPath, wait);
    if (lock.Busy()) return MRUStore::InUse;
    IniFile ini;
    const bool loaded = ini.Load(iniPath, error);
    if (loaded) list.MergeStored(ini);
    list.Remove(name);
    if (!loaded) return MRUStore::Failed;
    // The stored list ends at its first empty key: the key after the shorter list is emptied,
    // or the last stored name would be read back a second time.
    const std::string after = std::to_string(list.Files().size() + 1);
    if (ini.Read(MRUSection, after, "").empty()) return Write(iniPath, ini, list, {}, error);
    ini.Write(MRUSection, after, "");
    list.Store(ini);
    return ini.Save(iniPath, error) ? MRUStore::Done : MRUStore::Failed;
}

std::string MRUInUseMessage(const Language& language)
{
    return language.Pick(
        "The recent files list is in use by another program and was not updated.",
        "最近使ったファイルの一覧は他のプログラムが使用中のため、更新されませんでした。");
}

std::string RecentFilesWriteError(std::string_view iniPath, std::string_view cause, bool useEnglish)
{
    std::string message =
        useEnglish ? "Cannot write the recent files list to " : "最近使ったファイルの一覧を ";
    message += iniPath;
    message += useEnglish ? ": " : " に書き込めません：";
    message += cause;
    return message;
}

}  // namespace quorvel
