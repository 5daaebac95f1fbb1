/*
 * Keeps an editor's unsaved document on disk and finds the documents left behind by copies that
 * ended without cleaning up. RecoveryText and ParseRecoveryText turn a record into the file's text
 * and back, and both sides depend on the same first line and name escaping. OwnRecoveryFile picks
 * a name and takes its lock at the first Write, then replaces the same file until Remove or its
 * destructor deletes it. FindUnownedRecoveries tries the lock of each candidate and hands every
 * lock it wins to a FoundRecovery, so ownership is decided by the lock and not by the file's
 * existence.
 */
#include "gsd/Recovery.h"

#include "text/AtomicFile.h"
#include "text/Paths.h"
#include "text/ReadFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

namespace quorvel {

namespace {

constexpr std::string_view FirstLine = "Quorvel recovery file 1";

// The '%' is escaped as well, so a name that already holds the text "%0A" is written as "%250A"
// and comes back unchanged instead of turning into a line feed.
std::string EscapeName(std::string_view name)
{
    std::string text;
    for (const char c : name) {
        if (c == '%') {
            text += "%25";
        } else if (c == '\n') {
            text += "%0A";
        } else if (c == '\r') {
            text += "%0D";
        } else {
            text += c;
        }
    }
    return text;
}

std::string UnescapeName(std::string_view text)
{
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' is decoded only with two characters after it and only for the three codes
        // EscapeName writes; anything else is kept as it stands, so "50%" and "%41" stay the same.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string_view code = text.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                name += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        name += text[i];
    }
    return name;
}

// The lock of the recovery file at `path`, taken without waiting; null when another copy holds
// it or it cannot be had.
std::unique_ptr<FileLock> TryLock(const std::string& path)
{
    auto lock = std::make_unique<FileLock>(path, std::chrono::milliseconds(0));
    if (!lock->Locked()) return nullptr;
    return lock;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string RecoveryText(const RecoveryRecord& record)
{
    std::string text(FirstLine);
    text += "\nFile=" + EscapeName(record.FileName);
    text += "\nTime=" + std::to_string(record.Time);
    text += "\n\n";
    text += record.Content;
    return text;
}

bool ParseRecoveryText(std::string_view text, RecoveryRecord& record)
{
    // Parsed into a local record, so the caller's record is untouched whenever the result is
    // false.
    RecoveryRecord parsed;
    bool first = true;
    bool hasTime = false;
    while (true) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return false;  // cut short before the GSD text
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            // The format line must match exactly and come first; later header lines may come in
            // any order, and unknown ones are skipped.
            if (line != FirstLine) return false;
            first = false;
        } else if (line.empty()) {
            // The first empty line ends the header. EscapeName leaves no raw line feed in the
            // name, so a name cannot produce this line early.
            break;
        } else if (line.substr(0, 5) == "File=") {
            parsed.FileName = UnescapeName(line.substr(5));
        } else if (line.substr(0, 5) == "Time=") {
            const std::string_view value = line.substr(5);
            // The number must fill the whole value: "12x" or an empty value leaves hasTime false,
            // and the file is refused.
            const auto [at, fault] =
                std::from_chars(value.data(), value.data() + value.size(), parsed.Time);
            hasTime = fault == std::errc() && at == value.data() + value.size();
        }
    }
    if (!hasTime) return false;
    // The rest is taken byte for byte, with its own line feeds and empty lines; an empty rest is
    // accepted.
    parsed.Content = std::string(text);
    record = std::move(parsed);
    return true;
}

OwnRecoveryFile::OwnRecoveryFile(std::string folder) : folder_(std::move(folder)) {}

OwnRecoveryFile::~OwnRecoveryFile()
{
    // The order matters: the recovery file goes while the lock is still held, then the lock's
    // name, then the lock itself, so no other copy can take the file for an abandoned one in
    // between.
    Remove();
    if (lock_) {
        ::unlink((path_ + ".lock").c_str());
        lock_.reset();
    }
}

bool OwnRecoveryFile::Write(const RecoveryRecord& record, std::string& error)
{
    if (folder_.empty()) {
        error = "no folder for recovery files (no home folder)";
        return false;
    }
    // Name and lock are chosen once. After a Remove the lock is still held, so the next Write uses
    // the same path again.
    if (!lock_) {
        if (!MakeFoldersAbove(folder_, error)) return false;
        // The process number keeps names apart on one machine; the random part keeps them apart
        // when a number comes round again while an old file waits.
        std::random_device random;
        for (int attempt = 0; attempt < 16 && !lock_; ++attempt) {
            char name[64];
            std::snprintf(name, sizeof name, "%d-%08x", static_cast<int>(::getpid()),
                          static_cast<unsigned>(random()));
            const std::string path = folder_ + name + RecoveryExtension;
            struct stat info {};
            // lstat does not follow links, so a dangling link also counts as a name in use. A name
            // that is taken, or whose lock is lost to another copy, costs one of the 16 attempts
            // and a new random part is drawn.
            if (::lstat(path.c_str(), &info) == 0) continue;
            lock_ = TryLock(path);
            if (lock_) path_ = path;
        }
        if (!lock_) {
            error = std::strerror(errno);
            return false;
        }
    }
    // Made empty with the user's rights only before the content goes in: the safe save keeps the
    // bits of the file it replaces.
    if (!written_) {
        // The mode given to open counts only when the file is created and is narrowed by the
        // umask, so fchmod sets it exactly afterwards.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    if (!WriteFileAtomically(path_, RecoveryText(record), error)) {
        // After a failed first write only the empty file made above is left, so it is removed.
        // After a later failure the previous record stays and written_ remains true.
        if (!written_) ::unlink(path_.c_str());
        return false;
    }
    written_ = true;
    return true;
}

void OwnRecoveryFile::Remove()
{
    if (written_) ::unlink(path_.c_str());
    written_ = false;
}

FoundRecovery::FoundRecovery(std::string path, RecoveryRecord record,
                             std::unique_ptr<FileLock> lock)
    : path_(std::move(path)), record_(std::move(record)), lock_(std::move(lock))
{
}

FoundRecovery::~FoundRecovery() = default;

void FoundRecovery::Delete()
{
    ::unlink(path_.c_str());
    ::unlink((path_ + ".lock").c_str());
}

std::vector<std::unique_ptr<FoundRecovery>> FindUnownedRecoveries(const std::string& folder)
{
    std::vector<std::unique_ptr<FoundRecovery>> found;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Names are filtered before anything is locked; the lock files end in ".lock" and drop out
        // here.
        if (name.empty() || name.front() == '.' || !EndsWith(name, RecoveryExtension)) continue;
        const std::string path = folder + name;
        struct stat info {};
        // Links, folders and other special files are skipped before TryLock, so no lock is
        // attempted for them.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        std::unique_ptr<FileLock> lock = TryLock(path);
        if (!lock) continue;  // a running copy owns it
        std::string text;
        RecoveryRecord record;
        int errorNumber = 0;
        // Leaving the loop body destroys `lock`, so an unreadable or foreign file is not kept
        // locked.
        if (!ReadFileContent(path, text, errorNumber) || !ParseRecoveryText(text, record)) {
            continue;
        }
        found.push_back(std::make_unique<FoundRecovery>(path, std::move(record), std::move(lock)));
    }
    ::closedir(dir);
    // Newest first; records with the same Time keep the order in which the folder listed them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->Record().Time > b->Record().Time;
    });
    return found;
}

}  // namespace quorvel
