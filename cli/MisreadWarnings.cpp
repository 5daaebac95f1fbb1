// The warnings of check and write about description characters that other tools misread.

#include "cli/Commands.h"

#include "gsd/Portability.h"
#include "text/Escape.h"

namespace quorvel::cli {

std::string LineSuffix(std::size_t line)
{
    return line > 0 ? ":" + std::to_string(line) : std::string();
}

bool WarnOfMisreadCharacters(Context& context, std::string_view file, std::string_view description,
                             std::size_t line)
{
    const std::vector<std::string> warnings =
        DescriptionPortabilityWarnings(description, context.Lang);
    for (const std::string& warning : warnings)
        context.Err << Context::FileShown(file) << LineSuffix(line) << ": "
                    << context.Shown(context.Lang.Pick("warning: ", "警告："))
                    << context.Shown(warning) << "\n";
    return !warnings.empty();
}

std::string NotPortableReason(const Context& context, std::string_view description)
{
    std::string reason =
        context.Lang.Pick("the description holds characters that some configuration tools misread:",
                          "説明に、一部の構成ツールが正しく読めない文字があります：");
    bool first = true;
    for (const MisreadCharacter& character :
         FindMisreadCharacters(description, context.Lang.Page)) {
        reason += first ? " \"" : ", \"";
        first = false;
        reason += EscapeControlBytes(character.Character) + "\"";
    }
    return context.Shown(reason);
}

}  // namespace quorvel::cli
