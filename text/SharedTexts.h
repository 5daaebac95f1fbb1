#pragma once

// Texts shared by the editor, its dialogs and the command-line tool, UTF-8.

namespace quorvel {

// The product's name: the application's name on the task bar, the caption of its own boxes and
// the About dialog's product line, in both languages.
inline constexpr const char* ApplicationTitle = "TOVANE GSD File Editor";

// The main window's title in English and in Japanese.
inline constexpr const char* WindowTitle_Eng = "TOVANE GSD File Editor ( for ZEL-K )";
inline constexpr const char* WindowTitle = "TOVANE GSDファイル エディタ ( ZEL-K 版 )";

// The settings and recent-files ini file beside the executable.
inline constexpr const char* IniFileName = "Quorvel.ini";

}  // namespace quorvel
