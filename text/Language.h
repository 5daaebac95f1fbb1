#pragma once

#include "text/CodePage.h"

#include <optional>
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

// Key of section Settings that names the code page of every run.
inline constexpr const char* CodePageKey = "CodePage";

// The one rule of the editor and quorvel-gsd. The code page is the CodePage setting, blanks and
// tabs at its ends removed, when that is not empty; else CP932 in a Japanese run; else the
// locale's. A setting that names no known code page counts as absent, and `problem` then holds
// one line saying so (in the run's language and code page, without a line end); otherwise
// `problem` is emptied.
Language SettleLanguage(bool useEnglish, std::optional<std::string_view> codePageSetting,
                        std::string& problem);

}  // namespace quorvel
