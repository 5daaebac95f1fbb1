#include "catalogue/FunctionSearch.h"

#include "text/Ascii.h"

#include <string>

namespace quorvel {

namespace {

// `text` with the ASCII capitals of its single-byte characters made small; the bytes of a
// double-byte character stay as they are (a trail byte may look like a letter).
std::string Fold(std::string_view text, const CodePage& page)
{
    std::string folded(text);
    for (std::size_t i = 0; i < folded.size();) {
        const std::size_t length = page.CharLength(folded, i);
        if (length == 1) {
            folded[i] = LowerAscii(folded[i]);
        }
        i += length;
    }
    return folded;
}

}  // namespace

FunctionSearch::FunctionSearch(const Catalogue_t& catalogue, const CodePage& page) : page_(page)
{
    for (std::size_t p = 0; p < catalogue.size(); ++p) {
        const DequeFunctionID& functions = catalogue[p];
        for (std::size_t row = 0; row < functions.size(); ++row) {
            const FunctionID_t& record = functions[row];
            entries_.push_back(
                {{p, row}, Fold(record.Name, page_), Fold(IdentifierText(record), page_)});
        }
    }
}

bool FunctionSearch::Contains(const std::string& text, const std::string& query) const
{
    // Candidates from a byte search are checked against the character boundaries; the walk
    // over the characters moves forward only, so a text is read once.
    std::size_t boundary = 0;
    for (std::size_t at = text.find(query); at != std::string::npos;
         at = text.find(query, at + 1)) {
        while (boundary < at) {
            boundary += page_.CharLength(text, boundary);
        }
        if (boundary != at) {
            continue;  // starts inside a character
        }
        const std::size_t end = at + query.size();
        std::size_t after = at;
        while (after < end) {
            after += page_.CharLength(text, after);
        }
        if (after == end) {
            return true;
        }
    }
    return false;
}

std::vector<FunctionPlace> FunctionSearch::Find(std::string_view query, std::size_t limit) const
{
    std::vector<FunctionPlace> found;
    if (query.empty()) {
        return found;
    }
    const std::string folded = Fold(query, page_);
    for (const Entry& entry : entries_) {
        if (found.size() >= limit) {
            break;
        }
        if (Contains(entry.Name, folded) || Contains(entry.Identifier, folded)) {
            found.push_back(entry.Place);
        }
    }
    return found;
}

}  // namespace quorvel
