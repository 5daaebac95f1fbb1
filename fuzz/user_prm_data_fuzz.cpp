// The user parameter data decoder. Input: a first line with the module's input words and
// output words ("W V"), a second line with the User_Prm_Data_Len value, then the value of the
// User_Prm_Data key.

#include "FuzzSupport.h"

#include "ReferenceDecoders.h"

#include "gsd/Reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel;

// The English run against the second reading: the same verdict, reason, controllers and split.
void CompareWithReference(std::string_view prmData, std::string_view length,
                          const ModuleTotals_t& totals, bool ok, const std::string& reason,
                          int controllers, const DequeFunctionID& input,
                          const DequeFunctionID& output)
{
    const fuzz::ReferenceResult expected = fuzz::ReferenceUserPrmData(prmData, length, totals);
    using Kind = fuzz::ReferenceResult::Kind;
    // Open still makes a demand here: the decoder must refuse, and only the wording of its reason
    // is left uncompared.
    if (expected.Outcome == Kind::Open) {
        fuzz::Check(!ok, "fewer than four values are refused");
        return;
    }
    fuzz::Check(ok == (expected.Outcome == Kind::Accepted),
                "the decoder accepts what the format accepts", reason + " / " + expected.Reason);
    if (!ok) {
        fuzz::Check(reason == expected.Reason, "the decoder names the first fault",
                    reason + " / " + expected.Reason);
        return;
    }
    fuzz::Check(controllers == expected.Controllers, "the decoder reads the connected controllers");
    // Both lists are compared, because a split at the wrong place would move a pair from one list
    // to the other while the joined sequence stayed the same.
    fuzz::Check(fuzz::IdentifierPairs(input) == expected.Input &&
                    fuzz::IdentifierPairs(output) == expected.Output,
                "the decoder splits the pairs by the input words");
}

// Decodes one value in one language. The totals come from the input's first line and not from a
// decoded statement, so they need not suit the data; the decoder has to cope with any combination.
void CheckOne(std::string_view prmData, std::string_view length, const ModuleTotals_t& totals,
              const Language& language)
{
    std::string reason = UndefinedErrorText(language);
    // Lies outside 1..31, so an accepting call that leaves it unset fails the range check below.
    int controllers = -1;
    DequeFunctionID input, output;
    const bool ok =
        DecodeUserPrmData(prmData, length, totals, reason, controllers, input, output, language);
    if (language.UseEnglish)
        CompareWithReference(prmData, length, totals, ok, reason, controllers, input, output);
    if (!ok) {
        fuzz::Check(!reason.empty(), "refused data gives a reason");
        return;
    }
    fuzz::Check(controllers >= 1 && controllers <= 31, "controllers within 1..31",
                std::to_string(controllers));
    // Four values come before the pairs, and each function takes two more: 3 functions make 4 + 2
    // * 3 = 10, which the declared length must equal.
    const long long values = 4 + 2 * static_cast<long long>(input.size() + output.size());
    fuzz::Check(values == ReadDecimal(length), "every pair of the declared length is a function");
    // Twice the input words, shared among the controllers and halved rounding up, gives the number
    // of input functions. With 5 words and 2 controllers, 10 / 2 + 1 = 6, and half of that is 3.
    // When there are no output functions, any input count passes. The division relies on the range
    // check above to rule out zero controllers.
    fuzz::Check(
        static_cast<long long>(input.size()) == (2 * totals.InputWords / controllers + 1) / 2 ||
            output.empty(),
        "the input words decide the input functions");
    for (const auto* list : {&input, &output})
        for (const FunctionID_t& f : *list)
            fuzz::Check(f.ID[2] == 0, "identifiers end in a zero byte");

    // The identifiers can be any byte pairs, so the lookup has to leave a name even on a record
    // that the small catalogue does not hold.
    LookupFunctionNames(input, fuzz::SmallCatalogue(language), language);
    for (const FunctionID_t& f : input)
        fuzz::Check(!f.Name.empty(), "every looked-up record has a name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\n');
    if (first == std::string_view::npos) return 0;
    const std::size_t second = input.find('\n', first + 1);
    if (second == std::string_view::npos) return 0;
    const std::string_view words = input.substr(0, first);
    const std::size_t blank = words.find(' ');
    ModuleTotals_t totals;
    // The first line supplies only the two word counts; these byte counters are the same in every
    // run.
    totals.InputBytes = 1;
    totals.InOutBytes = 1;
    totals.InputWords = ReadDecimal(words.substr(0, blank));
    totals.OutputWords = blank == std::string_view::npos ? 0 : ReadDecimal(words.substr(blank + 1));
    // The module decoder gives at most 16 words per four characters of its statement.
    constexpr long long MaxWords = 1'000'000'000;
    // Counts outside the range are dropped before the decoder sees them. The doubling in CheckOne
    // then reaches at most 2'000'000'000, far within a long long.
    if (totals.InputWords < 0 || totals.OutputWords < 0 || totals.InputWords > MaxWords ||
        totals.OutputWords > MaxWords)
        return 0;
    // The - 1 leaves out the line feed that ends the second line: in "8 4", "10" and the data on
    // three lines, first is 3 and second is 6, so the length is the 2 characters from position 4.
    const std::string_view length = input.substr(first + 1, second - first - 1);
    const std::string_view prmData = input.substr(second + 1);
    for (const Language& language : fuzz::Languages()) CheckOne(prmData, length, totals, language);
    return 0;
}
