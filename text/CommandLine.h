#pragma once

#include <string>
#include <vector>

namespace quorvel {

// What the command line asks of a run.
struct CommandLine {
    std::string FileName;    // the GSD file to open at start-up; empty for none
    bool UseEnglish = true;  // false when "/japanese" was given
};

// Examines `args` (the parameters without the program name) in order. A parameter whose first
// character is not '/' is a file name and replaces any earlier one (the last wins). A parameter
// that begins with '/' is a switch, except that one holding a second '/' is an absolute path
// ("/home/u/a.gsd"), hence a file name: on this platform switches and absolute paths share the
// leading '/', and a switch never holds a folder delimiter (a file directly in the root folder
// can be named "//a.gsd"). A switch whose first nine characters equal "/japanese"
// without regard to ASCII case selects Japanese, longer switches such as "/JapaneseText"
// included; every other switch is ignored. An empty parameter (a pair of quotes) has no first
// character and is ignored: it neither names a file nor clears one named before.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace quorvel
