#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// `path` made absolute once, where it enters the program: a relative path is taken as lying in
// `folder` (an absolute folder as the system gives it, such as the folder the program started
// in). Empty and "." steps and repeated delimiters go; a ".." takes back a step of `folder`,
// which the system gave without symbolic links, but stays as it is after a step of `path`
// itself, since that step may be a link whose parent is elsewhere. Bytes are kept as they are;
// '/' is never part of another character in the code pages of file names. An empty path stays
// empty (no file). A relative path stays as it is when `folder` is not an absolute folder (the
// working folder could not be learnt, as when it is longer than PATH_MAX): the system then
// takes it in the real working folder, never in the root.
std::string AbsolutePath(std::string_view path, std::string_view folder);

// Makes each missing folder on the way to the last '/' of `path`, from the top down and owner
// only (0700); one that exists already is left as it is. "a/b/file" makes "a" and "a/b";
// "a/b/" makes them too. False with the system's reason in `error` when one cannot be made.
bool MakeFoldersAbove(const std::string& path, std::string& error);

}  // namespace quorvel
