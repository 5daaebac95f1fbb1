#include "text/FileMessages.h"

#include <locale.h>
#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

// The Japanese texts of the reasons that opening, reading and saving a document meet; nullptr
// for the others.
const char* JapaneseReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "ファイルまたはフォルダが存在しません";
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EISDIR:
        return "フォルダです";
    case ENOTDIR:
        return "パスの途中がフォルダではありません";
    case EINVAL:
        return "通常のファイルではありません";
    case EROFS:
        return "読み取り専用のファイル システムです";
    case ENOSPC:
        return "ディスクに空きがありません";
    case EDQUOT:
        return "ディスク使用量の上限を超えました";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます";
    case ELOOP:
        return "シンボリック リンクが多すぎます";
    case EFBIG:
        return "ファイルが大きすぎます";
    case EIO:
        return "入出力エラーです";
    case ENOMEM:
        return "メモリが足りません";
    default:
        return nullptr;
    }
}

}  // namespace

std::string SystemReason(int errorNumber, const Language& language)
{
    if (errorNumber == 0) return {};
    // The C locale's text, whatever locale the process runs in (Qt sets the user's): English.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string english =
        cLocale != locale_t{} ? ::strerror_l(errorNumber, cLocale) : std::strerror(errorNumber);
    const char* japanese = JapaneseReason(errorNumber);
    return language.Pick(english, japanese != nullptr ? japanese : english);
}

std::string FileFailureLine(std::string_view firstLine, int errorNumber, const Language& language)
{
    std::string line(firstLine);
    if (errorNumber != 0)
        line += language.Pick(" (", "（") + SystemReason(errorNumber, language) +
                language.Pick(")", "）");
    return line;
}

std::string FileFailureBoxText(std::string_view firstLine, std::string_view path, int errorNumber,
                               const Language& language)
{
    std::string text(firstLine);
    text += "\n\n";
    if (errorNumber != 0) text += SystemReason(errorNumber, language) + "\n";
    text += path;
    return text;
}

}  // namespace quorvel
