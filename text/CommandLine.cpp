#include "text/CommandLine.h"

#include <string_view>

namespace quorvel {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsJapaneseSwitch(std::string_view arg)
{
    constexpr std::string_view kSwitch = "/japanese";
    if (arg.size() < kSwitch.size()) return false;
    for (std::size_t i = 0; i < kSwitch.size(); ++i) {
        if (LowerAscii(arg[i]) != kSwitch[i]) return false;
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    for (const std::string& arg : args) {
        if (arg.empty()) continue;
        const bool isSwitch = arg.front() == '/' && arg.find('/', 1) == std::string::npos;
        if (!isSwitch) {
            result.FileName = arg;
        } else if (IsJapaneseSwitch(arg)) {
            result.UseEnglish = false;
        }
    }
    return result;
}

}  // namespace quorvel
