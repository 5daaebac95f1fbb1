/*
 * Settles the language and code page of a run and picks texts by them. SettleLanguage first sets a
 * default page, which a known setting then replaces, so an unknown one needs no further fallback.
 */
#include "text/Language.h"

#include "text/Ascii.h"

namespace quorvel {

std::string Language::Pick(std::string_view english, std::string_view japaneseUtf8) const
{
    if (UseEnglish) return std::string(english);
    return Page.FromUtf8OrKeep(japaneseUtf8);
}

Language SettleLanguage(bool useEnglish, std::optional<std::string_view> codePageSetting,
                        std::string& problem)
{
    // Cleared before the early returns, so no message from an earlier call survives a success.
    problem.clear();
    Language language;
    language.UseEnglish = useEnglish;
    language.Page = useEnglish ? CodePage::FromLocale() : CodePage::FromName("CP932");
    const std::string_view setting = TrimSpacesAndTabs(codePageSetting.value_or(""));
    if (setting.empty()) return language;
    if (CodePage::IsKnown(setting)) {
        language.Page = CodePage::FromName(setting);
        return language;
    }
    // The name stands as the ini file holds it; only the frame is chosen and converted.
    const std::string used = language.Page.Name();
    // Pick already works here because language holds the fallback page, the same one the message
    // names.
    problem =
        language.Pick("Quorvel.ini: the CodePage setting \"", "Quorvel.ini: CodePage の設定 \"") +
        std::string(setting) +
        language.Pick("\" names no known code page; " + used + " is used instead.",
                      "\" は既知のコードページではありません。代わりに " + used + " を使います。");
    return language;
}

}  // namespace quorvel
