#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The help file beside the executable, one file for both languages.
inline constexpr const char* HelpFileName = "Quorvel.chm";

// Key of section Settings that holds the maker's web page address.
inline constexpr const char* WebPageKey = "WebPage";

// True when a result code of opening a document (in the spirit of ShellExecute) means success.
constexpr bool DocumentOpened(int code) { return code > 32; }

// The message shown when the help file could not be opened, as UTF-8, English or Japanese:
// codes 2 and 3 say the file is missing, 27 and 31 that no viewer is associated, every other
// code gives the unexpected-error text ending in the code in decimal. `\n` separates lines.
std::string HelpOpenErrorMessage(int code, bool useEnglish,
                                 std::string_view helpFileName = HelpFileName);

// The message shown when the web page at `address` could not be opened (the address refused or
// no browser to take it), as UTF-8, English or Japanese.
std::string WebPageOpenErrorMessage(std::string_view address, bool useEnglish);

// True for an address the web page command hands to the browser: "http://" or "https://"
// (scheme letters in any case) followed by a host, and no control character or blank anywhere.
// Everything else (ftp:, file:, javascript:, a bare name, an empty text) is refused.
bool IsWebPageAddress(std::string_view address);

}  // namespace quorvel
