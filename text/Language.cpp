#include "text/Language.h"

namespace quorvel {

std::string Language::Pick(std::string_view english, std::string_view japaneseUtf8) const
{
    if (UseEnglish) return std::string(english);
    return Page.FromUtf8OrKeep(japaneseUtf8);
}

}  // namespace quorvel
