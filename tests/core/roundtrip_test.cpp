/*
 * Checks that the GSD writer and reader agree, by sending GsdDocument values through GSDContent
 * and ReadGSDContent and looking at what comes back. The helpers build a catalogue first and then
 * documents whose functions mostly come from it, and the reader is given the same catalogue. The
 * tests cover documents within the limits, one with Shift_JIS text, documents past 160 bytes and
 * text damaged at random. The random tests each own a generator with a fixed seed, which the
 * helpers advance, so an added or removed draw shifts what is drawn after it.
 */
#include "gsd/Reader.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace quorvel {
namespace {

const Language English{true, CodePage::FromName("UTF-8")};

// Three pages of distinct identifiers (any byte values but the Controller Status pair), each
// ending with the Controller Status entry.
Catalogue_t RandomCatalogue(std::mt19937& rng, const Language& language)
{
    std::uniform_int_distribution<int> byte(0, 255);
    // One set serves all three pages, so an identifier is distinct in the whole catalogue and not
    // just on its page. A pair drawn before is refused by insert and both bytes are drawn again.
    std::set<std::pair<int, int>> used = {{0, 1}};
    Catalogue_t catalogue;
    for (int page = 0; page < 3; ++page) {
        DequeFunctionID functions;
        while (functions.size() < 20) {
            const int a = byte(rng);
            const int b = byte(rng);
            if (!used.insert({a, b}).second) continue;
            FunctionID_t record =
                MakeFunctionID(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
            record.Name =
                "Function " + std::to_string(page) + "." + std::to_string(functions.size());
            record.Flag1 = byte(rng) & 1;
            record.Flag2 = byte(rng) & 1;
            record.Flag3 = byte(rng) & 1;
            functions.push_back(record);
        }
        functions.push_back(ControllerStatusEntry(language));
        catalogue.push_back(functions);
    }
    return catalogue;
}

// A function as the reader gives it back: a catalogue record, or (one in ten) an identifier
// that no page lists, named as unknown.
FunctionID_t RandomFunction(std::mt19937& rng, const Catalogue_t& catalogue)
{
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(rng) < 10) {
        // A pair that some page happens to list is a known function after all.
        FunctionID_t unknown = MakeFunctionID('q', static_cast<unsigned char>(percent(rng)));
        if (const FunctionID_t* known = FindFunction(catalogue, unknown)) return *known;
        unknown.Name = "Unknown Function Number...";
        return unknown;
    }
    // Both ranges include their upper end, hence size() - 1. With an empty catalogue or page that
    // would wrap round to a huge index, so neither may be empty; RandomCatalogue puts 21 entries
    // on each page.
    const DequeFunctionID& page =
        catalogue[std::uniform_int_distribution<std::size_t>(0, catalogue.size() - 1)(rng)];
    return page[std::uniform_int_distribution<std::size_t>(0, page.size() - 1)(rng)];
}

// 1 to 32 printable bytes without a double quote.
std::string RandomDescription(std::mt19937& rng)
{
    std::string text;
    const int length = std::uniform_int_distribution<int>(1, MaxDescriptionBytes)(rng);
    // The standard allows no char type for this distribution, so it draws an int that is cast
    // below. A rejected quote adds nothing and the loop goes on, which keeps the length exact.
    std::uniform_int_distribution<int> c(' ', '~');
    while (static_cast<int>(text.size()) < length) {
        const char ch = static_cast<char>(c(rng));
        if (ch != '"') text.push_back(ch);
    }
    return text;
}

// A document within every limit: C and D anywhere in their ranges, the selections as long as
// both byte limits and the function limit allow (often filled up to the limit).
GsdDocument RandomDocument(std::mt19937& rng, const Catalogue_t& catalogue)
{
    GsdDocument d;
    d.ConnectedControllers = std::uniform_int_distribution<int>(1, 31)(rng);
    d.NumberOfDemandData = std::uniform_int_distribution<int>(0, 10)(rng);
    const int C = d.ConnectedControllers;
    const int D = d.NumberOfDemandData;
    // The input bytes are taken as 6 * D + 2 + 2 * C * n, solved here for the largest n within
    // 160. With C = 31 and D = 10 that is 98 / 62, so one function; with C = 1 and D = 0 it is 158
    // / 2 = 79, unless MaxSelectedFunctions is lower. The dividend never falls below 98, so maxIn
    // cannot turn negative.
    const int maxIn = std::min(MaxSelectedFunctions, (160 - 6 * D - 2) / (2 * C));
    const bool fill = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
    const int nIn = fill ? maxIn : std::uniform_int_distribution<int>(0, maxIn)(rng);
    // The outputs get what the inputs left of the function limit, and their fixed part is 1 byte
    // instead of 2. If the inputs used up that limit, maxOut is 0 and the list stays empty.
    const int maxOut = std::min(MaxSelectedFunctions - nIn, (160 - 6 * D - 1) / (2 * C));
    const int nOut = fill ? maxOut : std::uniform_int_distribution<int>(0, maxOut)(rng);
    for (int i = 0; i < nIn; ++i) d.InputParams.push_back(RandomFunction(rng, catalogue));
    for (int i = 0; i < nOut; ++i) d.OutputParams.push_back(RandomFunction(rng, catalogue));
    d.Description = RandomDescription(rng);
    return d;
}

std::string Describe(const GsdDocument& d)
{
    std::ostringstream out;
    out << "nIn=" << d.InputParams.size() << " nOut=" << d.OutputParams.size()
        << " C=" << d.ConnectedControllers << " D=" << d.NumberOfDemandData << " description=["
        << d.Description << "]";
    return out.str();
}

TEST(RoundTrip, EveryDocumentWithinTheLimitsComesBackEqual)
{
    std::mt19937 rng(20240611);
    const Catalogue_t catalogue = RandomCatalogue(rng, English);
    for (int i = 0; i < 3000; ++i) {
        const GsdDocument written = RandomDocument(rng, catalogue);
        // Holds the generator's own arithmetic against InputByteCount, so that a document over the
        // limit fails here and is not mistaken for a fault of the reader.
        ASSERT_LE(InputByteCount(written.InputParams.size(), written.ConnectedControllers,
                                 written.NumberOfDemandData),
                  160);
        const GsdReadResult read = ReadGSDContent(GSDContent(written), catalogue, English);
        ASSERT_EQ(read.Status, GsdReadResult::Status::Ok)
            << "document " << i << ": " << Describe(written) << ": " << read.Reason;
        ASSERT_TRUE(read.Document == written) << "document " << i << ": " << Describe(written)
                                              << " read back as " << Describe(read.Document);
        // What the writer writes is its own written form: the strict reading passes it too.
        const GsdReadResult strict =
            ReadGSDContent(GSDContent(written), catalogue, English, GsdReading::Strict);
        ASSERT_EQ(strict.Status, GsdReadResult::Status::Ok)
            << "document " << i << ": " << Describe(written) << ": " << strict.Line << ": "
            << strict.Reason;
    }
}

TEST(RoundTrip, ADescriptionInShiftJisComesBackByteForByte)
{
    const Language japanese{false, CodePage::FromName("CP932")};
    GsdDocument d;
    // "表示" and "ソ": trail bytes 0x5C and 0x5C, the backslash of ASCII, at the end too.
    d.Description = "\x95\x5c\x8e\xa6 \x83\x5c";
    d.InputParams.push_back(ControllerStatusEntry(japanese));
    d.ConnectedControllers = 3;
    const GsdReadResult r =
        ReadGSDContent(GSDContent(d), Catalogue_t{{ControllerStatusEntry(japanese)}}, japanese);
    ASSERT_EQ(r.Status, GsdReadResult::Status::Ok) << r.Reason;
    EXPECT_TRUE(r.Document == d) << r.Document.Description;
}

TEST(RoundTrip, DocumentsPastTheByteLimitAreWrittenAndThenRefused)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 500; ++i) {
        GsdDocument d;
        d.ConnectedControllers = std::uniform_int_distribution<int>(1, 31)(rng);
        d.NumberOfDemandData = std::uniform_int_distribution<int>(0, 10)(rng);
        const int nIn = std::uniform_int_distribution<int>(0, 90)(rng);
        const int nOut = std::uniform_int_distribution<int>(0, 90)(rng);
        d.InputParams.assign(nIn, MakeFunctionID('M', '1'));
        d.OutputParams.assign(nOut, MakeFunctionID('S', '2'));
        const auto I = InputByteCount(nIn, d.ConnectedControllers, d.NumberOfDemandData);
        const auto O = OutputByteCount(nOut, d.ConnectedControllers, d.NumberOfDemandData);
        const GsdReadResult r = ReadGSDContent(GSDContent(d), {}, English);
        // The order matters: with both sides over 160 the reader is expected to name the input
        // length. The empty catalogue lists neither of the two identifiers, and a document within
        // the limits must still be read as Ok.
        if (I > 160)
            EXPECT_EQ(r.Reason, "Max_Input_Len exceeds 160.") << Describe(d);
        else if (O > 160)
            EXPECT_EQ(r.Reason, "Max_Output_Len exceeds 160.") << Describe(d);
        else
            EXPECT_EQ(r.Status, GsdReadResult::Status::Ok) << Describe(d) << ": " << r.Reason;
    }
}

TEST(RoundTrip, DamagedFilesAreReadWithoutFaultAndRefusedWithAReason)
{
    std::mt19937 rng(99);
    const Catalogue_t catalogue = RandomCatalogue(rng, English);
    const std::string undefined = UndefinedErrorText(English);
    const char alphabet[] = "0x,\"\\= \t\r\n;5F7-+X";
    for (int i = 0; i < 2000; ++i) {
        std::string content = GSDContent(RandomDocument(rng, catalogue));
        // Damage starts at this keyword, and the text before it stays whole. The keyword has to be
        // present, since npos as the lower bound would make the range below invalid.
        const std::size_t documentPart = content.find("User_Prm_Data_Len");
        const int changes = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at =
                std::uniform_int_distribution<std::size_t>(documentPart, content.size() - 1)(rng);
            const int kind = std::uniform_int_distribution<int>(0, 2)(rng);
            // sizeof counts the closing null: 18 bytes for 17 characters, so the last valid index
            // is 16, which is sizeof alphabet - 2.
            const char c =
                alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 2)(rng)];
            if (kind == 0)
                content[at] = c;
            else if (kind == 1)
                content.insert(content.begin() + static_cast<std::ptrdiff_t>(at), c);
            else
                content.erase(at, std::uniform_int_distribution<std::size_t>(1, 30)(rng));
        }
        const GsdReadResult r = ReadGSDContent(content, catalogue, English);
        // Damage may leave a readable document, for instance when a character is overwritten with
        // itself, so Ok is accepted too. A refusal must carry a reason other than the text for an
        // undefined error.
        if (r.Status != GsdReadResult::Status::Ok) {
            EXPECT_FALSE(r.Reason.empty());
            EXPECT_NE(r.Reason, undefined) << content;
        }
    }
}

}  // namespace
}  // namespace quorvel
