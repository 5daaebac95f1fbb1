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
// value the part after it; a line without '=' has no key. The view refers to `lines`, which must
// outlive it.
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
    // untrimmed key equals this line's untrimmed key without regard to case; empty for a line
    // without a key or an index past the end. A view into `lines`, trimmed once when the view is
    // formed: asking for it costs nothing, however long that first line is and however often its
    // key stands in the file.
    std::string_view Value(std::size_t index) const;

    // The index of the line that Value(index) comes from: the first line of this line's key;
    // `index` itself for a line without a key or an index past the end.
    std::size_t ValueLine(std::size_t index) const;

private:
    std::vector<Entry> entries_;
    std::vector<std::string_view> values_;  // per line: the value of its key's first line
    std::vector<std::size_t> valueLines_;   // per line: the index of that first line
};

// The fault line of a check that belongs to no line (a key not found).
inline constexpr std::size_t NoLine = static_cast<std::size_t>(-1);

// Removes leading and trailing characters with codes up to 32.
std::string_view Trim(std::string_view text);

// atol's reading of a number: leading blanks, an optional sign, decimal digits; 0 without
// digits; saturates instead of overflowing.
long long ReadDecimal(std::string_view text);

// Decodes the module statement (a quoted name, then identifier bytes "0x" kind length, the
// length read as strtol reads base 16 from right after the kind) and checks its sums against the
// input length `I` and the output length `O`. Fails with the device-name message without two
// quotes; with the invalid-character message for text that is no "0x" byte, for a comma after
// the last byte and for a byte cut short by the end ("0x", "0x5"); with "Invalid Number after
// [0x] in Module-statement: " / "Module の [0x] の後の数値が不正です：" and the character after
// the kind for a count outside 1 to 16, or the kind character for a kind other than 1, 2, 3, 5,
// 6, 7; then with the input sum message before the output one. Never reads past the end.
bool DecodeModuleStatement(std::string_view module, long long I, long long O,
                           ModuleTotals_t& totals, std::string& reason, const Language& language);

// Checks the fixed bytes 0x10 and 0x30 (by the totals only) and gives the number of dynamic
// data requests, 3 input-and-output words each, 0 to 10. `demandData` is set only on success.
bool CheckModuleTotals(const ModuleTotals_t& totals, int& demandData, std::string& reason,
                       const Language& language);

// Decodes the user parameter data: the number of connected controllers and the identifier pairs,
// split into input and output functions by the module's input words. `input` and `output` come
// in empty; their records carry identifiers only. Checks in order: every value "0x" and 0 to 255;
// the count equal to `length` (read as atol reads it); at least four values with the first 0
// (data too short for the fixed bytes gives "User_Prm_Data must be began with [0x00]." and no
// absent value is read); controllers 1 to 31; 2 × input words and 2 × output words multiples of
// the controllers; an even number of values after the fixed four. `controllers`, `input` and
// `output` are complete only on success.
bool DecodeUserPrmData(std::string_view data, std::string_view length, const ModuleTotals_t& totals,
                       std::string& reason, int& controllers, DequeFunctionID& input,
                       DequeFunctionID& output, const Language& language);

// Gives every record the name and flags of the first catalogue record of the same function, or
// "Unknown Function Number..." / "不明な機能番号" and false flags.
void LookupFunctionNames(DequeFunctionID& functions, const Catalogue_t& catalogue,
                         const Language& language);

// The description as the Model_Name lines give it (ZEL_K without one): a value that begins
// with a double quote becomes the text up to the next single double quote, a doubled one inside
// counting as one and the rest dropped; without a closing quote, all the text after the opening
// one (doubled quotes still counting as one). Any other value, an empty one included, stands as
// it is. Quotes left inside are kept: the window's change handler removes them.
std::string RestoreDescription(const KeyValueView& view);

// The reason's starting text: "Undefined Error Occurred !!" / "不明です。".
std::string UndefinedErrorText(const Language& language);

// Checks the vendor and ident number, then every other part in order; on success fills
// `document` (names from `catalogue`). On failure `reason` names the first fault and, when
// `faultLine` is given, it is set to the index in `lines` of the line whose value is at fault
// (the vendor, the ident number, a length, the module statement, the user parameter data), or
// NoLine for a key not found.
bool CheckHeader(const Lines& lines, std::string& reason, GsdDocument& document,
                 const Catalogue_t& catalogue, const Language& language,
                 std::size_t* faultLine = nullptr);

// The six slots, the lengths, the module statement and the user parameter data, in that order;
// on success fills `document` with both selections (names from `catalogue`), both settings and
// the description. On failure `reason` names the first fault, `faultLine` (when given) is set
// as by CheckHeader, and `document` is untouched.
bool CheckAndRestore(const KeyValueView& view, std::string& reason, GsdDocument& document,
                     const Catalogue_t& catalogue, const Language& language,
                     std::size_t* faultLine = nullptr);

// The text of the refusal box: the fixed frame followed by the reason.
std::string NotWrittenByThisEditorMessage(std::string_view reason, const Language& language);

// Reading a file as the editor's open does. A file in the other of UTF-8 and CP932 (see
// ReadingPage) is read in that one, and its description converted to the run's code page.
// OutOfMemory: the file, or what reading it takes, did not fit in memory; nothing else is
// wrong with the process, and the next file can be read.
struct GsdReadResult {
    enum class Status { Ok, CannotOpen, Invalid, OutOfMemory } Status = Status::Invalid;
    GsdDocument Document;
    // The first fault for Invalid; the cannot-open text for CannotOpen; the out-of-memory text
    // (OutOfMemoryMessage) for OutOfMemory.
    std::string Reason;
    std::size_t Line = 0;  // for Invalid: the file's line (from 1) the fault belongs to, or 0
    // For Ok: the file's line (from 1) of the Model_Name value that gave the description, or 0
    // when the file has none (the description is then the default).
    std::size_t DescriptionLine = 0;
    // For Ok: the code page the file was read in, and the description in it, byte for byte as
    // the file holds it (what other programs read).
    CodePage FilePage;
    std::string FileDescription;
};
// Strict also requires the file to be the written form of its document (CheckWrittenForm).
enum class GsdReading { AsTheEditorOpens, Strict };
GsdReadResult ReadGSDFile(const std::string& path, const Catalogue_t& catalogue,
                          const Language& language,
                          GsdReading reading = GsdReading::AsTheEditorOpens);
GsdReadResult ReadGSDContent(std::string_view content, const Catalogue_t& catalogue,
                             const Language& language,
                             GsdReading reading = GsdReading::AsTheEditorOpens);

}  // namespace quorvel
