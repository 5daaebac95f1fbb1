// The module statement decoder and the check of its totals. Input: a first line with the
// input and output lengths ("I O"), then the value of the Module key.

#include "FuzzSupport.h"

#include "ReferenceDecoders.h"

#include "gsd/Reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace quorvel;

// Compares the six counters one by one, so a counter added to ModuleTotals_t must be added here
// too, or a difference in it goes unnoticed.
bool SameTotals(const ModuleTotals_t& a, const ModuleTotals_t& b)
{
    return a.InputBytes == b.InputBytes && a.OutputBytes == b.OutputBytes &&
           a.InOutBytes == b.InOutBytes && a.InputWords == b.InputWords &&
           a.OutputWords == b.OutputWords && a.InOutWords == b.InOutWords;
}

// The English run against the second reading: the same verdict, totals and reason.
void CompareWithReference(std::string_view module, long long I, long long O, bool ok,
                          const ModuleTotals_t& totals, const std::string& reason)
{
    const fuzz::ReferenceResult expected = fuzz::ReferenceModuleStatement(module, I, O);
    using Kind = fuzz::ReferenceResult::Kind;
    // Open means that the reference gives no verdict on this input. Nothing is compared then, but
    // the general checks in CheckOne still run.
    if (expected.Outcome == Kind::Open) {
        return;
    }
    // The verdicts are compared first, because the code below chooses between expected.Totals and
    // expected.Reason by ok alone.
    fuzz::Check(ok == (expected.Outcome == Kind::Accepted),
                "the decoder accepts what the format accepts", reason + " / " + expected.Reason);
    if (ok) {
        fuzz::Check(SameTotals(totals, expected.Totals), "the decoder adds up the bytes by kind");
        std::string referenceReason;
        std::string actualReason;
        // Starts at -1 so that a totals check that accepts without setting the count cannot match
        // the reference, whose count is 0 or more whenever it accepts.
        int actualD = -1;
        const int d = fuzz::ReferenceModuleTotals(totals, referenceReason);
        const bool checked = CheckModuleTotals(totals, actualD, actualReason, fuzz::Languages()[0]);
        fuzz::Check(
            checked == (d >= 0) && (checked ? actualD == d : actualReason == referenceReason),
            "the totals check agrees with the format", actualReason + " / " + referenceReason);
        return;
    }
    // For a bad number the reference's Reason holds only what follows the common
    // InvalidNumberText, so that text goes in front before the exact comparison.
    const std::string want =
        expected.InvalidNumber ? fuzz::InvalidNumberText() + expected.Reason : expected.Reason;
    fuzz::Check(reason == want, "the decoder names the first fault", reason + " / " + want);
}

// Runs one statement in one language. Only the English run has a reference to compare with; the
// rules after it must hold in both cases. A refusal is a normal end, as long as it comes with a
// reason.
void CheckOne(std::string_view module, long long I, long long O, const Language& language)
{
    ModuleTotals_t totals;
    std::string reason = UndefinedErrorText(language);
    const bool ok = DecodeModuleStatement(module, I, O, totals, reason, language);
    if (language.UseEnglish) CompareWithReference(module, I, O, ok, totals, reason);
    if (!ok) {
        fuzz::Check(!reason.empty(), "a refused statement gives a reason");
        return;
    }
    for (long long field : {totals.InputBytes, totals.OutputBytes, totals.InOutBytes,
                            totals.InputWords, totals.OutputWords, totals.InOutWords})
        fuzz::Check(field >= 0, "totals are never negative");
    fuzz::Check(
        totals.InputBytes + totals.InOutBytes + 2 * totals.InputWords + 2 * totals.InOutWords == I,
        "accepted input sum equals Max_Input_Len");
    fuzz::Check(
        totals.OutputBytes + totals.InOutBytes + 2 * totals.OutputWords + 2 * totals.InOutWords ==
            O,
        "accepted output sum equals Max_Output_Len");
    int demandData = -1;
    // A refusal by the totals check is no failure here, since a statement can decode well and
    // still have totals that do not fit. When it accepts, three in/out words make one request: 6
    // words give 2, and 30 give the upper limit of 10.
    if (CheckModuleTotals(totals, demandData, reason, language))
        fuzz::Check(demandData >= 0 && demandData <= 10 && 3 * demandData == totals.InOutWords,
                    "dynamic data requests within 0..10", std::to_string(demandData));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return 0;
    const std::string_view header = input.substr(0, end);
    const std::size_t blank = header.find(' ');
    const long long I = ReadDecimal(header.substr(0, blank));
    // Without a blank, the whole header is the input length and the output length is 0: "12 8"
    // gives 12 and 8, "12" gives 12 and 0.
    const long long O = blank == std::string_view::npos ? 0 : ReadDecimal(header.substr(blank + 1));
    // Everything after the first line feed is the statement, further line feeds included.
    const std::string_view module = input.substr(end + 1);
    for (const Language& language : fuzz::Languages()) CheckOne(module, I, O, language);
    return 0;
}
