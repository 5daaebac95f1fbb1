#pragma once

#include "text/CodePage.h"

#include <string>
#include <string_view>

namespace quorvel {

// The part of `path` after its last folder delimiter ('/', and '\' too on Windows), whole
// characters only.
std::string_view FileNameWithoutFolder(std::string_view path, const CodePage& page);

// True when the file name's stem (before its first dot) is longer than 8 bytes or holds a blank.
bool IsLongFileName(std::string_view path, const CodePage& page);

}  // namespace quorvel
