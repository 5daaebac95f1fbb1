#pragma once

#include "text/CodePage.h"

#include <string>
#include <string_view>

namespace quorvel {

// The interface language and the code page of a run: settled once at start-up and then only
// read. Every user-visible text is chosen by Pick when it is made.
struct Language {
    bool UseEnglish = true;
    CodePage Page;

    // `english` as it stands (ASCII), or `japaneseUtf8` converted to the run's code page (kept
    // as UTF-8 when the code page cannot hold it).
    std::string Pick(std::string_view english, std::string_view japaneseUtf8) const;
};

}  // namespace quorvel
