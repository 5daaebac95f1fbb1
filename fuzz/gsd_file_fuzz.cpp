// A whole file through the GSD reader and its checks. Besides "no crash, no undefined
// behaviour, no leak", every accepted file must restore a document that the writer turns back
// into a file the reader accepts with the same document, as long as that document keeps the
// limits of the byte rule.

#include "FuzzSupport.h"
#include "ReferenceReader.h"

#include "gsd/Diff.h"
#include "gsd/Portability.h"
#include "gsd/Reader.h"
#include "gsd/Report.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel;

// Descriptions that the writer puts between double quotes unchanged and the reader takes back
// unchanged: printable ASCII without a double quote, not empty.
bool PlainDescription(std::string_view text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(MaxDescriptionBytes)) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E || c == '"') return false;
    return text.front() != ' ' && text.back() != ' ';
}

bool WithinLimits(const GsdDocument& d)
{
    const auto nIn = static_cast<std::int64_t>(d.InputParams.size());
    const auto nOut = static_cast<std::int64_t>(d.OutputParams.size());
    return nIn + nOut <= MaxSelectedFunctions &&
           InputByteCount(nIn, d.ConnectedControllers, d.NumberOfDemandData) <=
               MaxBytesPerDirection &&
           OutputByteCount(nOut, d.ConnectedControllers, d.NumberOfDemandData) <=
               MaxBytesPerDirection;
}

// The English run against the second reading: the same verdict and reason, or the same
// document.
void CompareWithReference(std::string_view content, const GsdReadResult& result)
{
    const fuzz::ReferenceRead expected = fuzz::ReferenceReadGsd(content);
    using Kind = fuzz::ReferenceResult::Kind;
    const bool ok = result.Status == GsdReadResult::Status::Ok;
    if (expected.Outcome == Kind::Open) {
        return;
    }
    fuzz::Check(ok == (expected.Outcome == Kind::Accepted),
                "the reader accepts what the format accepts",
                result.Reason + " / " + expected.Reason);
    if (!ok) {
        const std::string want =
            expected.InvalidNumber ? fuzz::InvalidNumberText() + expected.Reason : expected.Reason;
        fuzz::Check(result.Reason == want, "the reader names the first fault",
                    result.Reason + " / " + want);
        return;
    }
    const GsdDocument& d = result.Document;
    fuzz::Check(fuzz::IdentifierPairs(d.InputParams) == expected.Input &&
                    fuzz::IdentifierPairs(d.OutputParams) == expected.Output,
                "the reader restores both selections");
    fuzz::Check(d.ConnectedControllers == expected.Controllers &&
                    d.NumberOfDemandData == expected.DemandData,
                "the reader restores both settings");
    fuzz::Check(d.Description == expected.Description, "the reader restores the description",
                d.Description + " / " + expected.Description);
}

void CheckOne(std::string_view content, const Language& language)
{
    const Catalogue_t& catalogue = fuzz::SmallCatalogue(language);
    const GsdReadResult result = ReadGSDContent(content, catalogue, language);
    // The second reading knows UTF-8 only: a file that is read in CP932 instead (not valid
    // UTF-8, valid CP932) splits its lines by other rules and is left to the general checks.
    if (language.UseEnglish && ReadingPage(content, language.Page).Name() == language.Page.Name())
        CompareWithReference(content, result);
    if (result.Status != GsdReadResult::Status::Ok) {
        fuzz::Check(!result.Reason.empty(), "a refused file gives a reason");
        const auto lines =
            static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1;
        fuzz::Check(result.Line <= lines, "a refused file's fault lies on one of its lines",
                    std::to_string(result.Line));
        return;
    }
    const GsdDocument& document = result.Document;
    fuzz::Check(document.ConnectedControllers >= 1 && document.ConnectedControllers <= 31,
                "restored controllers within 1..31", std::to_string(document.ConnectedControllers));
    fuzz::Check(document.NumberOfDemandData >= 0 && document.NumberOfDemandData <= 10,
                "restored demand data within 0..10", std::to_string(document.NumberOfDemandData));
    for (const auto* list : {&document.InputParams, &document.OutputParams})
        for (const FunctionID_t& f : *list)
            fuzz::Check(f.ID[2] == 0 && !f.Name.empty(),
                        "restored records end in zero and carry a name");

    // What the tool tells of an accepted file: the characters other tools misread lie in the
    // description where they are said to; a document is the same as itself; its report builds.
    const auto lines =
        static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1;
    fuzz::Check(result.DescriptionLine <= lines, "the model name lies on one of the lines");
    for (const MisreadCharacter& c : FindMisreadCharacters(result.FileDescription, result.FilePage))
        fuzz::Check(
            !c.Character.empty() && !c.Effects.empty() &&
                result.FileDescription.compare(c.Offset, c.Character.size(), c.Character) == 0,
            "a misread character stands where it is said to");
    DescriptionPortabilityWarnings(result.FileDescription, result.FilePage, language);
    fuzz::Check(CompareDocuments(document, document).Same(), "a document is the same as itself");
    fuzz::Check(!ReportHtml(BuildReport(document, ReportFileFacts{}, {}, language)).empty(),
                "an accepted file has a report");

    if (!WithinLimits(document) || !PlainDescription(document.Description)) return;
    const std::string written = GSDContent(document);
    const GsdReadResult again = ReadGSDContent(written, catalogue, language);
    fuzz::Check(again.Status == GsdReadResult::Status::Ok, "a written document reads back",
                again.Reason);
    fuzz::Check(again.Document == document, "a written document reads back the same");
    const GsdReadResult strict = ReadGSDContent(written, catalogue, language, GsdReading::Strict);
    fuzz::Check(strict.Status == GsdReadResult::Status::Ok,
                "a written document passes the strict reading", strict.Reason);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::EachLanguage(data, size, CheckOne);
}
