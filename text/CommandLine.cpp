#include "text/CommandLine.h"

#include "text/Ascii.h"

#include <string_view>

namespace quorvel {

namespace {

bool IsJapaneseSwitch(std::string_view arg)
{
    return StartsWithIgnoringAsciiCase(arg, "/japanese");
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
