#include "text/Paths.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace quorvel {

namespace {

// Appends the steps of `path` to `steps`. The first `folderSteps` of `steps` are the folder's,
// which a ".." may take back; the steps of a folder part count among them.
void AddSteps(std::string_view path, bool folderPart, std::vector<std::string_view>& steps,
              std::size_t& folderSteps)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        start = end + 1;
        if (step.empty() || step == ".") continue;
        if (step == ".." && steps.size() == folderSteps) {
            if (folderSteps > 0) {
                steps.pop_back();
                --folderSteps;
            }
            continue;  // the root's parent is the root
        }
        steps.push_back(step);
        if (folderPart) ++folderSteps;
    }
}

}  // namespace

std::string AbsolutePath(std::string_view path, std::string_view folder)
{
    if (path.empty()) return {};
    if (path.front() != '/' && (folder.empty() || folder.front() != '/')) return std::string(path);
    std::vector<std::string_view> steps;
    std::size_t folderSteps = 0;
    if (path.front() != '/') AddSteps(folder, true, steps, folderSteps);
    AddSteps(path, false, steps, folderSteps);
    std::string absolute;
    for (const std::string_view step : steps) {
        absolute += '/';
        absolute += step;
    }
    return absolute.empty() ? std::string("/") : absolute;
}

bool MakeFoldersAbove(const std::string& path, std::string& error)
{
    for (std::size_t end = path.find('/', 1); end != std::string::npos;
         end = path.find('/', end + 1)) {
        if (::mkdir(path.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace quorvel
