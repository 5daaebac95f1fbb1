#pragma once

#include "text/CodePage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The ordinary string-to-integer conversion of the settings fields: optional blanks, an
// optional sign and decimal digits, nothing else; nullopt for anything else or on overflow.
std::optional<int> ParseFieldInteger(std::string_view text);

// The typing limit of the two numeric fields, in bytes (characters: they hold digits).
constexpr int NumberFieldBytes = 2;

// The limits a numeric field is validated against.
struct FieldLimits {
    int Lower = 0;     // 0 for dynamic data requests, 1 for controllers
    int Maximum = 10;  // the current maximum derived by the byte rule
    bool CanIncrease = true;
};

// What a validation decides: the text the field must show, and the value to store (nullopt
// when the stored value stays, because the text was replaced and will be validated again).
struct FieldDecision {
    std::string Text;
    std::optional<int> Value;
};

// Validates a field's text against its stored value and limits: an empty text becomes the
// lower default, a text that is no number brings back the stored value, a refused increase
// keeps the stored value, otherwise the number is bounded below and then above (the upper
// bound applied last).
//
// How a window drives it, on every change of the field's text (typed, pasted, stepped by the
// spin control or set by the program):
//   1. refresh the byte state (ComputeByteState) so that the limits describe the document now;
//   2. decision = ValidateField(text, stored, limits);
//   3. when decision.Value is set, store it as the setting;
//   4. set the field's text to decision.Text; a text that differs raises the change event once
//      more and is validated in turn. A replaced text is a plain number, and a number already
//      within the limits comes back unchanged, so the loop settles within three rounds
//      (an emptied field: "" -> "0", then 0 is stored; a letter with a stored value above the
//      current maximum: "a" -> "3" -> "2", then 2 is stored);
//   5. refresh the byte state again.
// Text set unchanged must not raise a change event, or the window would loop for ever.
FieldDecision ValidateField(std::string_view text, int stored, const FieldLimits& limits);

// The description without any double quote.
std::string RemoveDoubleQuotes(std::string_view text);

// True when the text fits the description's typing limit of 32 bytes of the code page.
bool FitsDescriptionLimit(std::string_view text);

// The bytes UTF-8 `text` takes in `page`, character by character: a character the code page
// lacks counts its UTF-8 bytes.
std::size_t CodePageBytes(std::string_view utf8, const CodePage& page);

// One typed or pasted change of a field, in UTF-8, with the caret and the selection the field
// had before it (byte offsets into Before; SelectionLength 0 for no selection).
struct FieldEdit {
    std::string_view Before;
    std::string_view After;
    std::size_t Caret = 0;
    std::size_t SelectionStart = 0;
    std::size_t SelectionLength = 0;
};

// The text a field shows after a limited edit, and its caret (a byte offset into Text).
struct LimitedEdit {
    std::string Text;
    std::size_t Caret = 0;
};

// Holds a typed or pasted change to `maxBytes` bytes of `page`. The replaced part of Before is
// the selection (or the caret) when After bears that out, else what lies between the common
// beginning and end of the two texts, taken on whole characters. The inserted text is cut to the
// whole characters that fit; an insertion of which nothing fits is refused (Before comes back,
// caret as it was), and a change that only deletes always stands. nullopt when the change
// stands as it is (After within the limit, or nothing to cut); a text set by the program is
// never handed here.
std::optional<LimitedEdit> LimitTypedEdit(const FieldEdit& edit, std::size_t maxBytes,
                                          const CodePage& page);

}  // namespace quorvel
