#pragma once

#include "gsd/Document.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The vendor and ident number this editor writes and the reader requires.
inline constexpr const char* VendorNameValue = "\"TOVANE INSTRUMENT INC.\"";
inline constexpr const char* IdentNumberValue = "0x05AA";

// The line (from 1) of the model name in the content the writer writes.
inline constexpr std::size_t ModelNameLine = 4;

// Writes the whole GSD file of `document` (general section, user parameter data, the three
// lengths, the module statement, "Endmodule"), every line ended by CR LF. The description is
// written as it stands; the caller makes it non-empty first.
void WriteGSDContent(std::ostream& out, const GsdDocument& document);

// The same content as a string.
std::string GSDContent(const GsdDocument& document);

// The 48 fixed lines of the general section, with `description` as the model name.
void WriteGeneralSection(std::ostream& out, std::string_view description);

// The identifier bytes of the module statement that the file holds for `document`, in order:
// 0x10, 0x30, the input words, the output words, the dynamic data words (each group as
// WriteIdentifierBytes writes it).
std::vector<unsigned char> ModuleIdentifierBytes(const GsdDocument& document);

// The user parameter data that the file holds for `document`, byte by byte: 0x00, 0x01, 0x00,
// the number of controllers, then the two identifier bytes of each function, input functions
// first.
std::vector<unsigned char> UserPrmDataBytes(const GsdDocument& document);

// One group of identifier bytes of the module statement: `words` words of `kind` ('5' input,
// '6' output, '7' input and output) as one byte ",0xkF" per 16 words and, for a remainder r,
// one byte ",0xkR" with R = r - 1 in hexadecimal. `column` counts the characters on the current
// line: before each byte it grows by 5, and when it passes 78 a backslash and CR LF go first
// and it restarts at 1 (the byte itself is not counted, so a continuation line takes sixteen
// bytes). Writes nothing for `words` <= 0.
void WriteIdentifierBytes(std::ostream& out, char kind, long long& column, long long words);

}  // namespace quorvel
