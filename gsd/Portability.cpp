/*
 * Walks a description one whole character at a time, collects the characters outside the portable
 * set with their effects, and turns them into warning lines. FindMisreadCharacters classifies each
 * occurrence and merges repeats into one entry; DescriptionPortabilityWarnings then groups the
 * entries by equal effect lists and words each group. The grouping relies on each list being
 * sorted and free of repeats. Characters are judged in the description's code page and converted
 * to the language's only for display.
 */
#include "gsd/Portability.h"

#include "text/Escape.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

// The double quote is in neither this set nor the dropping one, nor is it the semicolon, so it
// ends up as NotKnownToWork.
constexpr std::string_view PortableSigns = "._-+*/<>()[]{}!$%&?^|=#,:";

// The ASCII characters that some tools take as the end of the name lines' text and drop them.
constexpr std::string_view DroppingSigns = "'~\\@";

// Appends at the end, so a caller that needs the order of the enum must sort afterwards.
void AddEffect(std::vector<MisreadEffect>& effects, MisreadEffect effect)
{
    if (std::find(effects.begin(), effects.end(), effect) == effects.end())
        effects.push_back(effect);
}

// The effects of one character, `last` when it ends the description.
std::vector<MisreadEffect> EffectsOf(std::string_view character, bool last)
{
    std::vector<MisreadEffect> effects;
    const char first = character.front();
    // A single byte from 0x80 up counts as beyond ASCII too. The cast matters where char is
    // signed: such a byte would be negative and fail the comparison.
    if (character.size() > 1 || static_cast<unsigned char>(first) >= 0x80) {
        effects = {MisreadEffect::DropsNames, MisreadEffect::OtherEncoding};
    } else if (DroppingSigns.find(first) != std::string_view::npos) {
        effects = {MisreadEffect::DropsNames};
    } else if (first == ';') {
        effects = {MisreadEffect::CutsName};
    } else {
        effects = {MisreadEffect::NotKnownToWork};
    }
    // Tools that read the file byte by byte see a backslash in the trail byte of a double-byte
    // character as well.
    if (last && character.back() == '\\') AddEffect(effects, MisreadEffect::JoinsNextLine);
    std::sort(effects.begin(), effects.end());
    return effects;
}

}  // namespace

bool IsPortableDescriptionChar(char c)
{
    if (c == ' ') return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return PortableSigns.find(c) != std::string_view::npos;
}

// Offset stays that of the first occurrence, while Effects gathers those of all occurrences.
std::vector<MisreadCharacter> FindMisreadCharacters(std::string_view description,
                                                    const CodePage& page)
{
    std::vector<MisreadCharacter> found;
    for (std::size_t pos = 0; pos < description.size();) {
        // The loop moves on by this length, so it must be at least 1; stepping by whole characters
        // keeps a trail byte from being judged as an ASCII sign.
        const std::size_t length = page.CharLength(description, pos);
        const std::string_view character = description.substr(pos, length);
        const bool last = pos + length == description.size();
        if (length > 1 || !IsPortableDescriptionChar(character.front())) {
            const std::vector<MisreadEffect> effects = EffectsOf(character, last);
            const auto same = std::find_if(found.begin(), found.end(), [&](const auto& entry) {
                return entry.Character == character;
            });
            if (same == found.end()) {
                found.push_back({std::string(character), pos, effects});
            } else {
                for (const MisreadEffect effect : effects) AddEffect(same->Effects, effect);
                std::sort(same->Effects.begin(), same->Effects.end());
            }
        }
        pos += length;
    }
    return found;
}

std::string MisreadEffectText(MisreadEffect effect, const Language& language)
{
    switch (effect) {
    case MisreadEffect::DropsNames:
        return language.Pick("some configuration tools drop the model name and the module name",
                             "一部の構成ツールはモデル名とモジュール名を読み飛ばします");
    case MisreadEffect::OtherEncoding:
        return language.Pick(
            "tools that read the file in another character encoding show other characters",
            "ファイルを別の文字コードで読むツールでは別の文字になります");
    case MisreadEffect::CutsName:
        return language.Pick(
            "some configuration tools take it for the start of a comment and "
            "cut the name there",
            "一部の構成ツールはコメントの始まりと見なし、名前をそこで切ります");
    case MisreadEffect::JoinsNextLine:
        return language.Pick(
            "at the end, some configuration tools read it as a line "
            "continuation and join the next line to the name",
            "末尾にあると、一部の構成ツールは行の継続と見なし、次の行を名前に"
            "つなげます");
    case MisreadEffect::NotKnownToWork:
        break;
    }
    // Placed after the switch, so a value that matches no case still returns a text.
    return language.Pick("not every configuration tool is known to read it as written",
                         "すべての構成ツールが書かれたとおりに読むとは限りません");
}

std::string MisreadCharacterShown(std::string_view character, const CodePage& descriptionPage,
                                  const Language& language)
{
    std::string shown(character);
    // With equal pages the bytes stand as they are. Otherwise they go through UTF-8, and if that
    // fails the escape is made from the original bytes, not from what the conversion left in
    // shown.
    if (!(descriptionPage == language.Page) &&
        !language.Page.FromUtf8(descriptionPage.ToUtf8(character), shown))
        return EscapeOutsideVisibleAscii(character);
    return EscapeControlBytes(shown);
}

std::vector<std::string> DescriptionPortabilityWarnings(std::string_view description,
                                                        const Language& language)
{
    return DescriptionPortabilityWarnings(description, language.Page, language);
}

std::vector<std::string> DescriptionPortabilityWarnings(std::string_view description,
                                                        const CodePage& descriptionPage,
                                                        const Language& language)
{
    // Characters that cost the same share one line, in the order of their first occurrence.
    std::vector<std::pair<std::vector<MisreadEffect>, std::string>> groups;
    for (const MisreadCharacter& character : FindMisreadCharacters(description, descriptionPage)) {
        // Whole lists must be equal, not merely overlap. For a'b;c@ the quote and the at sign
        // share the DropsNames line, and the semicolon gets a second line with CutsName.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == character.Effects; });
        if (group == groups.end()) {
            groups.push_back({character.Effects, ""});
            // push_back may move the elements and invalidate the iterator, so it is taken anew
            // before the character is appended.
            group = groups.end() - 1;
        } else {
            group->second += language.Pick(", ", "、");
        }
        group->second +=
            "\"" + MisreadCharacterShown(character.Character, descriptionPage, language) + "\"";
    }
    std::vector<std::string> lines;
    for (const auto& [effects, characters] : groups) {
        std::string line = language.Pick("the description holds ", "説明に ") + characters +
                           language.Pick(": ", " があります：");
        bool first = true;
        for (const MisreadEffect effect : effects) {
            if (!first) line += language.Pick("; ", "。");
            first = false;
            line += MisreadEffectText(effect, language);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quorvel
