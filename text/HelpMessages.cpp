/*
 * Builds the messages for a help file or web page that did not open, and decides which addresses
 * count as web pages. The functions keep no state and open nothing themselves: the caller passes
 * in the result code or the address and shows the returned text. Both languages are held as UTF-8,
 * so a caller that uses another code page has to convert the result.
 */
#include "text/HelpMessages.h"

#include "text/Ascii.h"

namespace quorvel {

namespace {

}  // namespace

std::string HelpOpenErrorMessage(int code, bool useEnglish, std::string_view helpFileName)
{
    const std::string name(helpFileName);
    switch (code) {
    case 2:  // file not found
    case 3:  // path not found
        return useEnglish ? "Cannot Open Help File: " + name + "."
                          : "ヘルプファイル " + name + " が見つかりません。";
    // The name is left out here, because the missing viewer is at issue and not the file.
    case 27:  // association incomplete
    case 31:  // no association
        return useEnglish ? std::string(
                                "[.chm] Extension is not associated.\n\n"
                                "You must install a viewer for compiled HTML help files "
                                "(for example xchm) to view Help File.")
                          : std::string(
                                "拡張子 .chm にファイルが関連付けられていません。\n\n"
                                "ヘルプを見るには、コンパイル済み HTML ヘルプ ファイルの"
                                "ビューア (例えば xchm) をインストールしてください。");
    default:
        return useEnglish
                   ? "An Unexpected Error Occurred at Opening Help: " + name + ".\n\n" +
                         "Error-Return-Code from ShellExecute function is: " + std::to_string(code)
                   : "何らかの原因で、" + name + " が開けませんでした。\n\n" +
                         "ShellExecute 関数のリターンエラーコードは、： " + std::to_string(code);
    }
}

std::string WebPageOpenErrorMessage(std::string_view address, bool useEnglish)
{
    const std::string shown(address);
    return useEnglish ? "The web page could not be opened:\n" + shown
                      : "ホームページを開けませんでした。\n" + shown;
}

bool IsWebPageAddress(std::string_view address)
{
    std::size_t schemeLength = 0;
    if (StartsWithIgnoringAsciiCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithIgnoringAsciiCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    // Taken as unsigned, bytes of 0x80 and above pass this test; as signed values they would fall
    // below 0x20 and be refused.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    // A host must follow: something before the first '/', '?' or '#' after the scheme.
    const std::string_view rest = address.substr(schemeLength);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return (hostEnd == std::string_view::npos ? rest.size() : hostEnd) > 0;
}

}  // namespace quorvel
