#pragma once

#include "text/CodePage.h"
#include "text/Language.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The description is written as the user typed it, and becomes both the model name and the
// module name of the file. Configuration tools of masters read these lines each in their own
// way; this is the one rule of which characters they all read as written, and of what the
// others cost.

// True for a character (an ASCII byte) that every known configuration tool reads as written: the
// blank, the letters, the digits and ._-+*/<>()[]{}!$%&?^|=#,:
bool IsPortableDescriptionChar(char c);

// What some configuration tools do with a character outside that set.
enum class MisreadEffect {
    DropsNames,      // they drop the model name and the module name lines (', ~, \, @, any
                     // character beyond ASCII)
    OtherEncoding,   // they read the bytes in another character encoding and show other
                     // characters (any character beyond ASCII)
    CutsName,        // they take the semicolon for the start of a comment and cut the name there
    JoinsNextLine,   // as the last byte, a backslash continues the line: they join the next
                     // line to the name (also the trail byte 0x5C of a double-byte character)
    NotKnownToWork,  // not in the set above; no tool is known to read it as written
};

// One character of a description outside the portable set, at its first place.
struct MisreadCharacter {
    std::string Character;   // the whole character, bytes of the description's code page
    std::size_t Offset = 0;  // byte offset of its first occurrence in the description
    std::vector<MisreadEffect> Effects;  // in the order of the enum, none repeated
};

// The characters of `description` (bytes of `page`) that some configuration tools misread,
// each once, in the order of their first occurrence; empty when every tool reads the
// description as written.
std::vector<MisreadCharacter> FindMisreadCharacters(std::string_view description,
                                                    const CodePage& page);

// One sentence (without a line end or a final full stop) of what the effect costs, in the
// language and its code page: "some configuration tools drop the model name and the module
// name".
std::string MisreadEffectText(MisreadEffect effect, const Language& language);

// One line (without a line end) per set of effects, naming the characters that have it in the
// order of their first occurrence, in the language and its code page, each character between
// quotes (a control byte as "\xHH"): "the description holds "'", "@": some configuration tools
// drop the model name and the module name". Empty for a portable description. The CLI's
// warnings and the window's tool tip are made of these lines.
std::vector<std::string> DescriptionPortabilityWarnings(std::string_view description,
                                                        const Language& language);

// The same for a description held in `descriptionPage` (a file's own): the characters are judged
// in that code page and shown in the language's, or as "\xHH" bytes where it cannot hold them.
std::vector<std::string> DescriptionPortabilityWarnings(std::string_view description,
                                                        const CodePage& descriptionPage,
                                                        const Language& language);

// The character of a MisreadCharacter of a description held in `descriptionPage`, in the
// language's code page for a message, or as "\xHH" bytes where that cannot hold it; control bytes
// always escaped.
std::string MisreadCharacterShown(std::string_view character, const CodePage& descriptionPage,
                                  const Language& language);

}  // namespace quorvel
