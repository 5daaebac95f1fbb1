#include "text/Language.h"

namespace quorvel {

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string Language::Pick(std::string_view english, std::string_view japaneseUtf8) const
{
    if (UseEnglish) return std::string(english);
    return Page.FromUtf8OrKeep(japaneseUtf8);
}

Language SettleLanguage(bool useEnglish, std::optional<std::string_view> codePageSetting,
                        std::string& problem)
{
    problem.clear();
    Language language;
    language.UseEnglish = useEnglish;
    language.Page = useEnglish ? CodePage::FromLocale() : CodePage::FromName("CP932");
    const std::string_view setting = TrimBlanks(codePageSetting.value_or(""));
    if (setting.empty()) return language;
    if (CodePage::IsKnown(setting)) {
        language.Page = CodePage::FromName(setting);
        return language;
    }
    // The name stands as the ini file holds it; only the frame is chosen and converted.
    const std::string used = language.Page.Name();
    problem = language.Pick("Quorvel.ini: the CodePage setting \"", "Quorvel.ini: CodePage の設定 \"") +
              std::string(setting) +
              language.Pick("\" names no known code page; " + used + " is used instead.",
                            "\" は既知のコードページではありません。代わりに " + used + " を使います。");
    return language;
}

}  // namespace quorvel
