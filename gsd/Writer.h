#pragma once

#include "gsd/Document.h"

#include <ostream>
#include <string>

namespace quorvel {

// The vendor and ident number this editor writes and the reader requires.
inline constexpr const char* VendorNameValue = "\"TOVANE INSTRUMENT INC.\"";
inline constexpr const char* IdentNumberValue = "0x05AA";

// Writes the whole GSD file of `document` (general section, user parameter data, the three
// lengths, the module statement, "Endmodule"), every line ended by CR LF. The description is
// written as it stands; the caller makes it non-empty first.
void WriteGSDContent(std::ostream& out, const GsdDocument& document);

// The same content as a string.
std::string GSDContent(const GsdDocument& document);

}  // namespace quorvel
