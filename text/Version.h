#pragma once

#include <string>

namespace quorvel {

// The program's version: the project's version of the build (the package and the manual pages
// carry the same), shown by the About dialog as "Version 1.03" (minor and release side by side)
// and by --version as "1.0.3".
inline constexpr int VersionMajor = QUORVEL_VERSION_MAJOR;
inline constexpr int VersionMinor = QUORVEL_VERSION_MINOR;
inline constexpr int VersionRelease = QUORVEL_VERSION_PATCH;

// The product's Japanese name, UTF-8 (the English one is ApplicationTitle, text/SharedTexts.h).
inline constexpr const char* ProductName = "TOVANE GSDファイル エディタ";

// "Version 1.03", from the numbers above.
inline std::string VersionLine()
{
    return "Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) +
           std::to_string(VersionRelease);
}

// "1.0.3", from the numbers above: the version as the package and --version give it.
inline std::string VersionNumber()
{
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
           std::to_string(VersionRelease);
}

}  // namespace quorvel
