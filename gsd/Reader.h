#pragma once

#include "catalogue/LineReader.h"
#include "gsd/Document.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Identifier bytes of a module statement added up by kind (0x1N .. 0x7N, kind 4 excluded).
struct ModuleTotals_t {
    long long InputBytes = 0;
    long long OutputBytes = 0;
    long long InOutBytes = 0;
    long long InputWords = 0;
    long long OutputWords = 0;
    long long InOutWords = 0;
};

// The key and value view of logical lines: the key text is the part before the first '=', the
// value the part after it; a line without '=' has no key.
class KeyValueView {
public:
    explicit KeyValueView(const Lines& lines);

    struct Entry {
        std::string_view RawKey;  // untrimmed
        std::string_view Key;     // trimmed
        bool HasKey = false;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

    // The trimmed value for the line at `index`: the text after '=' of the first line whose
    // untrimmed key equals this line's untrimmed key without regard to case.
    std::string Value(std::size_t index) const;

private:
    const Lines& lines_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> firstWithSameKey_;
};

// Removes leading and trailing characters with codes up to 32.
std::string_view Trim(std::string_view text);

// atol's reading of a number: leading blanks, an optional sign, decimal digits; 0 without
// digits; saturates instead of overflowing.
long long ReadDecimal(std::string_view text);

// Decodes the module statement and checks its sums against the input length `I` and the output
// length `O`. On failure `reason` holds the message.
bool DecodeModuleStatement(std::string_view module, long long I, long long O,
                           ModuleTotals_t& totals, std::string& reason, const Language& language);

// Checks the fixed bytes 0x10 and 0x30 and gives the number of dynamic data requests.
bool CheckModuleTotals(const ModuleTotals_t& totals, int& demandData, std::string& reason,
                       const Language& language);

// Decodes the user parameter data: the number of connected controllers and the identifier pairs,
// split into input and output functions by the module's input words. `input` and `output` come
// in empty; their records carry identifiers only.
bool DecodeUserPrmData(std::string_view data, std::string_view length, const ModuleTotals_t& totals,
                       std::string& reason, int& controllers, DequeFunctionID& input,
                       DequeFunctionID& output, const Language& language);

// Gives every record the name and flags of the first catalogue record of the same function, or
// "Unknown Function Number..." / "不明な機能番号" and false flags.
void LookupFunctionNames(DequeFunctionID& functions, const Catalogue_t& catalogue,
                         const Language& language);

// The description from the Model_Name lines ("ZEL_K" without one), quotes removed.
std::string RestoreDescription(const KeyValueView& view);

// The reason's starting text: "Undefined Error Occurred !!" / "不明です。".
std::string UndefinedErrorText(const Language& language);

// Checks the vendor and ident number, then every other part in order; on success fills
// `document` (names from `catalogue`). On failure `reason` names the first fault.
bool CheckHeader(const Lines& lines, std::string& reason, GsdDocument& document,
                 const Catalogue_t& catalogue, const Language& language);

// The six slots, the lengths, the module statement and the user parameter data, in that order;
// on success fills `document` with both selections (names from `catalogue`), both settings and
// the description. On failure `reason` names the first fault and `document` is untouched.
bool CheckAndRestore(const KeyValueView& view, std::string& reason, GsdDocument& document,
                     const Catalogue_t& catalogue, const Language& language);

// The text of the refusal box: the fixed frame followed by the reason.
std::string NotWrittenByThisEditorMessage(std::string_view reason, const Language& language);

// Reading a file as the editor's open does.
struct GsdReadResult {
    enum class Status { Ok, CannotOpen, Invalid } Status = Status::Invalid;
    GsdDocument Document;
    std::string Reason;  // the first fault for Invalid; the cannot-open text for CannotOpen
};
GsdReadResult ReadGSDFile(const std::string& path, const Catalogue_t& catalogue,
                          const Language& language);
GsdReadResult ReadGSDContent(std::string_view content, const Catalogue_t& catalogue,
                             const Language& language);

}  // namespace quorvel
