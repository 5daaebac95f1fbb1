#pragma once

#include <optional>
#include <string>

// What the entry point settles around the construction of the application object.
//
// - Without a display the platform plugin cannot start, and Qt ends the process with abort()
//   after several lines that speak of reinstalling. Instead the run ends with one line,
//   "quorvel: cannot open the display (...)", and status 1.
// - A Japanese run has Japanese dates and sizes in Qt's own dialogs: the file dialog formats
//   them with Qt's system locale, which Qt reads once from LC_ALL and its kin, so that locale is
//   read as Japanese, and Japanese becomes the default locale of the run. The environment and
//   the C library's locale stay the user's.
//
// Made before the application object, Started() right after it; one per process.
class TRunStart {
public:
    explicit TRunStart(bool useEnglish);
    ~TRunStart();
    TRunStart(const TRunStart&) = delete;
    TRunStart& operator=(const TRunStart&) = delete;

    // The application object exists: the messages held back while it was made are given out as
    // usual, and the environment is as it was.
    void Started();

private:
    bool useEnglish_;
    bool started_ = false;
    std::optional<std::string> lcAll_;  // LC_ALL as the user set it
};
