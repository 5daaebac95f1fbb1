/*
 * Cuts a path down to its file name and tests that name's stem, searching through the code page so
 * that matches fall on whole characters.
 */
#include "gsd/FileName.h"

namespace quorvel {

std::string_view FileNameWithoutFolder(std::string_view path, const CodePage& page)
{
    std::size_t cut = page.FindLast(path, '/');
#ifdef _WIN32
    const std::size_t backslash = page.FindLast(path, '\\');
    if (backslash != std::string_view::npos && (cut == std::string_view::npos || backslash > cut))
        cut = backslash;
#endif
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsLongFileName(std::string_view path, const CodePage& page)
{
    // The folder goes first, so its dots and blanks don't count: "my.dir/A.GSD" has the stem "A".
    const std::string_view name = FileNameWithoutFolder(path, page);
    const std::size_t dot = page.Find(name, '.');
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    return stem.size() > 8 || page.Find(stem, ' ') != std::string_view::npos;
}

}  // namespace quorvel
