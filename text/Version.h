#pragma once

#include <string>

namespace quorvel {

// The program's version, shown as "Version 1.03": minor and release side by side.
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRelease = 3;

// The product's name as the About dialog shows it, UTF-8.
inline constexpr const char* ProductName_Eng = "TOVANE GSD File Editor";
inline constexpr const char* ProductName = "TOVANE GSDファイル エディタ";

// "Version 1.03", from the numbers above.
inline std::string VersionLine()
{
    return "Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) +
           std::to_string(VersionRelease);
}

}  // namespace quorvel
