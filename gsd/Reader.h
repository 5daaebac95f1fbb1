#pragma once

#include "catalogue/FunctionIndex.h"
#include "gsd/Document.h"

#include <optional>
#include <string>
#include <string_view>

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
void LookupFunctionNames(DequeFunctionID& functions, const FunctionIndex& catalogue,
                         const Language& language);

// The reason's starting text: "Undefined Error Occurred !!" / "不明です。".
std::string UndefinedErrorText(const Language& language);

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
    int ErrorNumber = 0;   // for CannotOpen: the errno of the cause (0 when it is not known)
    // For Invalid in a strict reading: the file is the written form of its document, but of a
    // run of this code page (the other of UTF-8 and CP932), not of this run's.
    std::optional<CodePage> WrittenInOtherPage;
    // For Ok: the file's line (from 1) of the Model_Name value that gave the description, or 0
    // when the file has none (the description is then the default).
    std::size_t DescriptionLine = 0;
    // For Ok: the code page the file was read in, and the description in it, byte for byte as
    // the file holds it (what other programs read).
    CodePage FilePage;
    std::string FileDescription;
};
// Strict also requires the file to be the written form of its document (CheckWrittenForm).
// BeyondLimits reads as the editor opens but lets the lengths pass the per-direction limit: the
// text of an unsaved document kept for its recovery holds the document as it stood.
enum class GsdReading { AsTheEditorOpens, Strict, BeyondLimits };
// The names come from `catalogue`'s index; given a catalogue, the index is built for the call.
GsdReadResult ReadGSDFile(const std::string& path, const FunctionIndex& catalogue,
                          const Language& language,
                          GsdReading reading = GsdReading::AsTheEditorOpens);
GsdReadResult ReadGSDContent(std::string_view content, const FunctionIndex& catalogue,
                             const Language& language,
                             GsdReading reading = GsdReading::AsTheEditorOpens);

}  // namespace quorvel
