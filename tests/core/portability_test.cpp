/*
 * Checks which characters of a device description other configuration tools may misread, and what
 * each one costs. A table drives the search for such characters, which reads the description in a
 * given code page and reports each character once with all its effects. A sweep over the byte
 * values pins the portable set itself. The last test follows the same findings into the warning
 * lines a user reads, in English and in Japanese.
 */
#include "gsd/Portability.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

using E = MisreadEffect;

struct Expected {
    std::string Character;
    // Counted in bytes from the start of the description, at the character's first place.
    std::size_t Offset;
    // Compared in order: DropsNames, then OtherEncoding, then JoinsNextLine.
    std::vector<MisreadEffect> Effects;
};

struct Case {
    const char* Name;
    std::string Description;
    const char* Page;
    std::vector<Expected> Found;
};

TEST(Portability, CharactersOutsideTheSetAndWhatTheyCost)
{
    // In "a\\b\\" the backslash stands at 1 and 3: the one entry keeps offset 1 but gains
    // JoinsNextLine from the last place. The literal "\x83\x5C" "A" is split because the hex
    // escape would otherwise take in the A.
    const std::vector<Case> cases = {
        {"every portable sign", "Line 1 (A/B) <x> [y] {z} !$%&?^|=#,:._-+*", "UTF-8", {}},
        {"apostrophe", "O'Brien", "UTF-8", {{"'", 1, {E::DropsNames}}}},
        {"tilde backslash at",
         "a~b\\c@d",
         "UTF-8",
         {{"~", 1, {E::DropsNames}}, {"\\", 3, {E::DropsNames}}, {"@", 5, {E::DropsNames}}}},
        {"semicolon", "A;B", "UTF-8", {{";", 1, {E::CutsName}}}},
        {"backslash at the end", "end\\", "UTF-8", {{"\\", 3, {E::DropsNames, E::JoinsNextLine}}}},
        {"backslash inside and at the end: one entry",
         "a\\b\\",
         "UTF-8",
         {{"\\", 1, {E::DropsNames, E::JoinsNextLine}}}},
        {"UTF-8 beyond ASCII",
         "M\xC3\xBCller",
         "UTF-8",
         {{"\xC3\xBC", 1, {E::DropsNames, E::OtherEncoding}}}},
        // U+30BD in CP932 is 0x83 0x5C: its trail byte is a backslash for a byte-wise reader.
        {"CP932 trail byte 0x5C at the end",
         "A\x83\x5C",
         "CP932",
         {{"\x83\x5C", 1, {E::DropsNames, E::OtherEncoding, E::JoinsNextLine}}}},
        {"CP932 trail byte 0x5C inside",
         "\x83\x5C"
         "A",
         "CP932",
         {{"\x83\x5C", 0, {E::DropsNames, E::OtherEncoding}}}},
        {"a sign no tool is known to read", "a`b", "UTF-8", {{"`", 1, {E::NotKnownToWork}}}},
        {"a control byte", "a\tb", "UTF-8", {{"\t", 1, {E::NotKnownToWork}}}},
        {"repeated: once, at its first place", "@x@", "UTF-8", {{"@", 0, {E::DropsNames}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<MisreadCharacter> found =
            FindMisreadCharacters(c.Description, CodePage::FromName(c.Page));
        // Must stop on a mismatch, since the loop indexes both lists by the size of one.
        ASSERT_EQ(found.size(), c.Found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Character, c.Found[i].Character);
            EXPECT_EQ(found[i].Offset, c.Found[i].Offset);
            EXPECT_EQ(found[i].Effects, c.Found[i].Effects);
        }
    }
}

TEST(Portability, TheSetIsExactlyTheListedAsciiCharacters)
{
    const std::string portable = " ._-+*/<>()[]{}!$%&?^|=#,:";
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, bytes from 128 up turn negative here; they fall outside the ranges
        // below and are expected not to be portable.
        const char c = static_cast<char>(byte);
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool listed = byte != 0 && portable.find(c) != std::string::npos;
        EXPECT_EQ(IsPortableDescriptionChar(c), alnum || listed) << byte;
    }
}

// In "A@B;'@~" the second "@" is not named again, and the lines follow the first character of each
// group: "@" at 1 comes before ";" at 3.
TEST(Portability, WarningsNameTheCharacterAndItsEffectsInBothLanguages)
{
    Language english;
    english.Page = CodePage::FromName("UTF-8");
    EXPECT_TRUE(DescriptionPortabilityWarnings("Line 1", english).empty());
    // Characters that cost the same share a line.
    EXPECT_EQ(DescriptionPortabilityWarnings("A@B;'@~", english),
              (std::vector<std::string>{
                  "the description holds \"@\", \"'\", \"~\": some configuration tools drop the "
                  "model name and the module name",
                  "the description holds \";\": some configuration tools take it for the start "
                  "of a comment and cut the name there"}));
    // A control byte stays on its line.
    EXPECT_EQ(DescriptionPortabilityWarnings("a\x1B", english).front().substr(0, 30),
              "the description holds \"\\x1B\": ");

    // The first member set to false selects Japanese.
    Language japanese{false, CodePage::FromName("UTF-8")};
    EXPECT_EQ(
        DescriptionPortabilityWarnings("温度", japanese),
        (std::vector<std::string>{"説明に \"温\"、\"度\" があります：一部の構成ツールはモデル名と"
                                  "モジュール名を読み飛ばします。ファイルを別の文字コードで"
                                  "読むツールでは別の文字になります"}));
    // One character with two effects still makes one line, with a sentence for each effect.
    const std::vector<std::string> lines = DescriptionPortabilityWarnings("end\\", japanese);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(),
              "説明に \"\\\" があります：一部の構成ツールはモデル名とモジュール名を"
              "読み飛ばします。末尾にあると、一部の構成ツールは行の継続と見なし、"
              "次の行を名前につなげます");
}

}  // namespace
}  // namespace quorvel
