// Any document within the limits of the byte rule, written by the writer, must be accepted by
// the reader and come back with both selections in their order (identifiers; names and flags
// come from the catalogue), both settings and the description. The input chooses the document:
// the settings, the identifier bytes (any of 0..255) and a description made of characters of the
// run's code page (double-byte ones with a trail byte that is a backslash among them).

#include "FuzzSupport.h"

#include "gsd/Reader.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quorvel;

// Characters a description may hold, as bytes of the code page: printable ASCII without the
// double quote, and a few double-byte characters.
std::vector<std::string> DescriptionCharacters(const Language& language)
{
    std::vector<std::string> characters;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '"') characters.emplace_back(1, c);
    // "ソ" and "表" end in the byte 0x5C in CP932; "ｱ" is one byte there.
    for (const char* utf8 : {"ソ", "表", "ア", "ｱ", "é", "Ω"}) {
        std::string bytes;
        if (language.Page.FromUtf8(utf8, bytes)) characters.push_back(bytes);
    }
    return characters;
}

GsdDocument MakeDocument(FuzzedDataProvider& input, const Language& language)
{
    GsdDocument document;
    document.ConnectedControllers =
        input.ConsumeIntegralInRange(MinConnectedControllers, MaxControllers);
    document.NumberOfDemandData = input.ConsumeIntegralInRange(0, MaxDemandData);
    const int nIn = input.ConsumeIntegralInRange(0, MaxSelectedFunctions);
    const int nOut = input.ConsumeIntegralInRange(0, MaxSelectedFunctions - nIn);
    const auto record = [&] {
        const auto first = input.ConsumeIntegral<unsigned char>();
        return MakeFunctionID(first, input.ConsumeIntegral<unsigned char>());
    };
    for (int i = 0; i < nIn; ++i) document.InputParams.push_back(record());
    for (int i = 0; i < nOut; ++i) document.OutputParams.push_back(record());

    static const std::vector<std::string> english = DescriptionCharacters(fuzz::Languages()[0]);
    static const std::vector<std::string> japanese = DescriptionCharacters(fuzz::Languages()[1]);
    const std::vector<std::string>& characters = language.UseEnglish ? english : japanese;
    document.Description.clear();
    while (input.remaining_bytes() > 0) {
        const std::size_t pick =
            input.ConsumeIntegralInRange<std::size_t>(0, characters.size() - 1);
        const std::string& c = characters[pick];
        if (document.Description.size() + c.size() > static_cast<std::size_t>(MaxDescriptionBytes))
            break;
        document.Description += c;
    }
    if (document.Description.empty()) document.Description = DefaultDescription;
    return document;
}

bool WithinLimits(const GsdDocument& d)
{
    const auto nIn = static_cast<std::int64_t>(d.InputParams.size());
    const auto nOut = static_cast<std::int64_t>(d.OutputParams.size());
    return InputByteCount(nIn, d.ConnectedControllers, d.NumberOfDemandData) <=
               MaxBytesPerDirection &&
           OutputByteCount(nOut, d.ConnectedControllers, d.NumberOfDemandData) <=
               MaxBytesPerDirection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const Language& language : fuzz::Languages()) {
        FuzzedDataProvider input(data, size);
        const GsdDocument document = MakeDocument(input, language);
        if (!WithinLimits(document)) continue;

        const std::string content = GSDContent(document);
        const Catalogue_t& catalogue = fuzz::SmallCatalogue(language);
        const GsdReadResult result = ReadGSDContent(content, catalogue, language);
        fuzz::Check(result.Status == GsdReadResult::Status::Ok,
                    "a document within the limits reads back", result.Reason + "\n" + content);
        const GsdDocument& back = result.Document;
        using fuzz::IdentifierPairs;
        fuzz::Check(
            IdentifierPairs(back.InputParams) == IdentifierPairs(document.InputParams) &&
                IdentifierPairs(back.OutputParams) == IdentifierPairs(document.OutputParams),
            "both selections come back in their order", content);
        fuzz::Check(back.ConnectedControllers == document.ConnectedControllers &&
                        back.NumberOfDemandData == document.NumberOfDemandData,
                    "both settings come back");
        fuzz::Check(back.Description == document.Description, "the description comes back",
                    back.Description + " instead of " + document.Description);
    }
    return 0;
}
