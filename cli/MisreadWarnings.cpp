// The warnings of check and write about description characters that other tools misread.

#include "cli/Commands.h"

#include "gsd/Portability.h"

namespace quorvel::cli {

// The colon is part of the result, so a caller can append it straight after the file name and
// needs no case for an unknown line.
std::string LineSuffix(std::size_t line)
{
    return line > 0 ? ":" + std::to_string(line) : std::string();
}

bool WarnOfMisreadCharacters(Context& context, std::string_view file, std::string_view description,
                             const CodePage& page, std::size_t line)
{
    // `page` is the code page of the description and may differ from the run's; the warnings
    // themselves are converted from the run's code page when printed.
    const std::vector<std::string> warnings =
        DescriptionPortabilityWarnings(description, page, context.Lang);
    for (const std::string& warning : warnings)
        context.Err << Context::FileShown(file) << LineSuffix(line) << ": "
                    << context.Shown(context.Lang.Pick("warning: ", "警告："))
                    << context.Shown(warning) << "\n";
    return !warnings.empty();
}

std::string NotPortableReason(const Context& context, std::string_view description,
                              const CodePage& page)
{
    // The reason is put together in the run's code page and converted once, at the return; a piece
    // already converted here would be converted twice.
    std::string reason =
        context.Lang.Pick("the description holds characters that some configuration tools misread:",
                          "説明に、一部の構成ツールが正しく読めない文字があります：");
    bool first = true;
    for (const MisreadCharacter& character : FindMisreadCharacters(description, page)) {
        // The separator carries the opening quote and the next statement adds the closing one, so
        // two characters A and B end the English text with: "A", "B".
        reason += first ? context.Lang.Pick(" \"", "\"") : context.Lang.Pick(", \"", "、\"");
        first = false;
        reason += MisreadCharacterShown(character.Character, page, context.Lang) + "\"";
    }
    return context.Shown(reason);
}

}  // namespace quorvel::cli
