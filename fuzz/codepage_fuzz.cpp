// Whole-character scanning and conversion of the code pages: every scan for a delimiter steps by
// whole characters, so it must agree with stepping by CharLength, never pass the end of the
// text, and conversions must give valid UTF-8 that converts back to the same characters.

#include "FuzzSupport.h"

#include "text/CodePage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel;

// Checks four code pages against a simple model built from CharLength alone. Each input is read as
// text in every page; Boundaries lists where its characters start, and CheckPage derives from that
// list what the searches, replacement and truncation must return. Conversions have no such model
// and are checked by a round trip through UTF-8. A mismatch aborts the process, naming the
// property and the page.
const std::vector<CodePage>& Pages()
{
    static const std::vector<CodePage> pages = {
        CodePage::FromName("UTF-8"), CodePage::FromName("CP932"), CodePage::FromName("GBK"),
        CodePage::FromName("ISO-8859-1")};
    return pages;
}

// The start of every whole character, by CharLength alone.
std::vector<std::size_t> Boundaries(const CodePage& page, std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = page.CharLength(text, pos);
        // The lower bound also guarantees that the loop advances; the upper one keeps a character
        // cut short by the end of the text from reaching past it.
        fuzz::Check(length >= 1 && pos + length <= text.size(), "a character lies inside the text",
                    page.Name());
        starts.push_back(pos);
        pos += length;
    }
    return starts;
}

void CheckPage(const CodePage& page, std::string_view text)
{
    const std::vector<std::size_t> starts = Boundaries(page, text);
    std::vector<bool> isStart(text.size());
    for (std::size_t pos : starts) isStart[pos] = true;
    // In CP932 and GBK a backslash or underscore byte can be the second half of a character. For
    // the CP932 bytes 83 5C the only start is 0, so a search for a backslash must find nothing.
    for (char c : {'\\', '_', '"', '/', '.'}) {
        std::size_t first = std::string_view::npos, last = std::string_view::npos;
        for (std::size_t pos : starts)
            if (text[pos] == c) {
                if (first == std::string_view::npos) first = pos;
                last = pos;
            }
        fuzz::Check(page.Find(text, c) == first, "Find stops at the first whole character",
                    page.Name());
        fuzz::Check(page.FindLast(text, c) == last, "FindLast gives the last whole character",
                    page.Name());
        // A last start at size - 1 means the final character is a single byte. The emptiness test
        // comes first because back() needs an element.
        const bool endsWith =
            !starts.empty() && starts.back() == text.size() - 1 && text.back() == c;
        fuzz::Check(page.EndsWith(text, c) == endsWith,
                    "EndsWith looks at the last whole character", page.Name());

        const std::string replaced = page.ReplaceAll(text, c, '#');
        // Checked before the loop below, which indexes both strings with the same i.
        fuzz::Check(replaced.size() == text.size(), "ReplaceAll keeps the length", page.Name());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char expected = isStart[i] && text[i] == c ? '#' : text[i];
            fuzz::Check(replaced[i] == expected, "ReplaceAll changes whole characters only",
                        page.Name());
        }
    }
    for (std::size_t limit :
         {std::size_t{0}, std::size_t{1}, std::size_t{8}, std::size_t{32}, text.size()}) {
        const std::string_view cut = page.TruncateToBytes(text, limit);
        // Expected ends at the last character that fits whole. With seven ASCII bytes, then a
        // two-byte character, and limit 8, the ends run 1 to 7 and then 9, so 7 bytes remain.
        std::size_t expected = 0;
        for (std::size_t pos : starts) {
            const std::size_t end = pos + page.CharLength(text, pos);
            if (end > limit) break;
            expected = end;
        }
        if (text.size() <= limit) expected = text.size();
        fuzz::Check(cut.size() == expected && text.substr(0, cut.size()) == cut,
                    "TruncateToBytes keeps the longest whole-character prefix", page.Name());
    }

    const std::string utf8 = page.ToUtf8(text);
    std::string check;
    // Converting UTF-8 to itself must succeed and change nothing, which makes the UTF-8 page the
    // validity test.
    fuzz::Check(CodePage::FromName("UTF-8").FromUtf8(utf8, check) && check == utf8,
                "ToUtf8 gives valid UTF-8", page.Name());
    std::string back;
    // A refusal is accepted here, so only successful conversions are compared. The comparison is
    // made in UTF-8, not on the original bytes, since CP932 has characters with more than one byte
    // form.
    if (page.FromUtf8(utf8, back))
        fuzz::Check(page.ToUtf8(back) == utf8, "FromUtf8 gives back the same characters",
                    page.Name());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const CodePage& page : Pages()) CheckPage(page, text);
    return 0;
}
