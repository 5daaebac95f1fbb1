#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// An ini file held in memory: plain "[Section]" lines and "key=value" lines, no escaping and
// no quoting. Section and key names compare without regard to ASCII case; blanks around a
// name and around '=' are ignored when reading (blanks at the end of a value are kept); lines
// beginning with ';' or '#' are comments. Every line that is not changed (comments,
// other sections and keys, unknown lines) is written back exactly as it was read.
class IniFile {
public:
    IniFile() = default;

    // Parses `content`; never fails (a line that is neither a section nor a key is kept as is).
    static IniFile Parse(std::string_view content);

    // Reads the file at `path`. An absent file reads as empty; false only when the file exists
    // and cannot be read (`error` then holds the system's description, such as "Is a directory").
    bool Load(const std::string& path, std::string& error);

    // The value of `key` in `section` (the first such line), or nullopt.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view fallback) const;

    // Sets `key` in `section`: replaces the value of its first line, or appends a line at the end
    // of the section (creating the section at the end of the file).
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text, lines ended with LF (CR LF when the file read used CR LF).
    std::string Text() const;

    // Writes the file through WriteFileAtomically; false with `error` on failure.
    bool Save(const std::string& path, std::string& error) const;

private:
    // Calls `visit(start, line)` for each line of `text_` (its start and its text without the
    // line feed) until it returns false; while `inSection` is false, only for the lines that
    // may be section lines.
    template <typename Visit>
    void ForEachLine(Visit&& visit, const bool& inSection) const;

    // Every line as read, each ended by one line feed and without the carriage returns before
    // it: the whole file in one string, so that a file of many short lines takes no memory per
    // line.
    std::string text_;
    bool crlf_ = false;
};

// Section "Settings" of the program's ini file: the code page and the web page address.
inline constexpr const char* SettingsSection = "Settings";
inline constexpr const char* DefaultWebPage = "https://www.example.com/tovane/";

// Key of section Settings that holds the folder in which the open or save dialog last chose a
// file; the dialogs start there when no file is open.
inline constexpr const char* LastFolderKey = "LastFolder";

// Key of section Settings that holds the main window's place when it was last closed:
// "left,top,width,height" in pixels (the frame's top-left corner, the client area's size).
inline constexpr const char* WindowPlaceKey = "WindowPlace";

struct WindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The value of WindowPlaceKey for `place`, and the place read back from a value; nullopt unless
// the value is four integers separated by commas with a positive width and height.
std::string WindowPlaceValue(const WindowPlace& place);
std::optional<WindowPlace> ParseWindowPlace(std::string_view value);

// Sets `key` in `section` of the ini file at `path` while holding the file's FileLock: the file
// is read again, the one key changed and the file written back (every other line kept, the old
// file whole until the new one is complete); a key that holds `value` already costs no write.
// False with `error` when the file cannot be read or written, when another program keeps the
// lock beyond its bounded wait, or when `value` holds a line feed or carriage return or begins
// with a blank or tab (an ini line could not give it back as it is); the file is then left
// unchanged.
bool StoreIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value, std::string& error);

}  // namespace quorvel
