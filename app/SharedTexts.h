#pragma once

// Texts shared by several parts of the window, UTF-8.

// The application's name on the task bar and the caption of its own boxes, in both languages.
inline constexpr const char* ApplicationTitleText = "TOVANE GSD File Editor";
// The main window's title in English and in Japanese.
inline constexpr const char* WindowTitle_Eng = "TOVANE GSD File Editor ( for ZEL-K )";
inline constexpr const char* WindowTitle = "TOVANE GSDファイル エディタ ( ZEL-K 版 )";
