#pragma once

#include "catalogue/FunctionID.h"
#include "gsd/Document.h"
#include "text/Language.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// A function given by its identifier: the two identifier bytes as they stand ("M1"); "0x"
// followed by four hexadecimal digits giving the two bytes ("0x0001" is the Controller Status
// pair, either case of the digits); or the forms in which lists print an identifier
// (EscapedIdentifierText): "\xHH" for a byte ("\x83\x5C", "A\x00") and "x0x" with the second
// byte as a signed decimal number for a zero first byte ("x0x1"). nullopt for anything else.
// `text` is in the run's code page.
std::optional<FunctionID_t> ParseIdentifierArgument(std::string_view text);

// The description as the window's field holds it after a change (every double quote removed),
// with an empty one replaced by DefaultDescription as saving does. No length limit is applied.
std::string DescriptionForSave(std::string_view text);

// The one save rule of the editor and `quorvel-gsd write`: whether `document` may be saved so
// that the editor's open accepts it again and gives back the same selections, settings and
// description. Refused, in this order: a description that is empty, longer than 32 bytes, or
// holds a double quote or a control character; connected controllers outside 1 to 31; dynamic
// data requests outside 0 to 10; more than 50 functions in both selections; an input and then an
// output direction past 160 bytes (these three name the count and the limit, and say what to
// remove); and then whatever the reader refuses in the written content, with the reader's own
// message. On refusal `reason` holds the message and false is returned.
// The description is held in `descriptionPage` (the run's code page unless given): the content
// is read back in that page, as a run of that page reads the file it saved.
bool ValidateDocumentForSave(const GsdDocument& document, std::string& reason,
                             const Language& language,
                             const std::optional<CodePage>& descriptionPage = std::nullopt);

}  // namespace quorvel
