#pragma once

#include "catalogue/FunctionID.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Where a function stands in the catalogue: its page and its row on that page.
struct FunctionPlace {
    std::size_t Page = 0;
    std::size_t Row = 0;
    bool operator==(const FunctionPlace&) const = default;
};

// The find rule over a whole catalogue: a function matches a query when its name or its
// identifier as the lists show it (IdentifierText: "M1", "x0x1") contains the query, ASCII
// letters compared without case. The query and the names are bytes of one code page, and a
// match starts and ends on whole characters of it, so a query never matches the trail byte of a
// double-byte character. An empty query matches nothing.
//
// The index keeps its own folded copy of every name and identifier, made once, so that a query
// costs one scan of short texts however often the user types; it does not refer to the catalogue
// after it is built.
class FunctionSearch {
public:
    FunctionSearch(const Catalogue_t& catalogue, const CodePage& page);

    // Every matching function in catalogue order (page by page, rows in order); at most `limit`
    // of them, the first ones.
    std::vector<FunctionPlace> Find(std::string_view query,
                                    std::size_t limit = static_cast<std::size_t>(-1)) const;

    // The number of functions indexed.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        FunctionPlace Place;
        std::string Name;        // folded
        std::string Identifier;  // folded
    };
    bool Contains(const std::string& text, const std::string& query) const;

    CodePage page_;
    std::vector<Entry> entries_;
};

}  // namespace quorvel
