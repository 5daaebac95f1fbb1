/*
 * Checks text queries against a FunctionSearch that is built once from a catalogue and a code page
 * and then asked repeatedly. A hit is a FunctionPlace, the page index and then the index within
 * the page, both from 0. The expected vectors compare element by element, so the order of the hits
 * counts as well as their content. The code page decides where characters begin, which the last
 * test shows by searching the same bytes under two of them.
 */
#include "catalogue/FunctionSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

FunctionID_t Record(unsigned char first, unsigned char second, std::string name)
{
    FunctionID_t record = MakeFunctionID(first, second);
    record.Name = std::move(name);
    return record;
}

// Two pages; the second repeats a name of the first under another identifier.
Catalogue_t TwoPages()
{
    // The record at {1, 1} matches "pv" by its name and by its identifier, so it shows that one
    // record gives one hit.
    return {
        {Record('M', '1', "Measured value (PV)"), Record('S', '1', "Set point (SV)"),
         Record(0, 1, "Controller Status")},
        {Record('A', '7', "Alarm status"), Record('P', 'V', "Measured value (PV)"),
         Record(0, 1, "Controller Status")},
    };
}

TEST(FunctionSearch, NamesAndIdentifiersOverEveryPage)
{
    // The catalogue is a temporary that ends with this statement, so the queries below can rest
    // only on what the search itself holds.
    const FunctionSearch search(TwoPages(), CodePage::FromName("UTF-8"));
    EXPECT_EQ(search.size(), 6u);
    struct Case {
        const char* name;
        const char* query;
        std::vector<FunctionPlace> found;
    } const cases[] = {
        {"part of a name, on both pages", "measured", {{0, 0}, {1, 1}}},
        {"capitals in the query", "SET POINT", {{0, 1}}},
        {"an identifier", "s1", {{0, 1}}},
        {"an identifier matching a name too: PV", "pv", {{0, 0}, {1, 1}}},
        {"the Controller Status identifier", "x0x1", {{0, 2}, {1, 2}}},
        {"name words across the identifier", "status", {{0, 2}, {1, 0}, {1, 2}}},
        {"the item text's brackets are no part of the identifier", "[M1]", {}},
        {"nothing matches", "torque", {}},
        {"an empty query matches nothing", "", {}},
        {"a blank is a character like any other", "e (", {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search.Find(c.query), c.found);
    }
}

TEST(FunctionSearch, LimitKeepsTheFirstMatches)
{
    const FunctionSearch search(TwoPages(), CodePage::FromName("UTF-8"));
    // "s" also occurs in {0, 2} and on the second page; the limit 2 cuts the list after the first
    // two hits in page order. A limit of 0 means no hits, not an unlimited search.
    EXPECT_EQ(search.Find("s", 2), (std::vector<FunctionPlace>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(search.Find("s", 0).empty());
}

// The name of J1 is two literals because a hex escape takes in every hex digit after it: an "a"
// directly behind \x5C would become part of the escape.
TEST(FunctionSearch, DoubleByteCharactersAreWhole)
{
    // CP932: 0x95 0x5C is one character whose trail byte is a backslash; 0x83 0x61 one whose
    // trail byte is "a"; 0x83 0x41 one whose trail byte is "A".
    const Catalogue_t catalogue = {{Record('J', '1',
                                           "\x95\x5C"
                                           "a"),
                                    Record('J', '2', "\x83\x61"), Record('J', '3', "x\x83\x41")}};
    const FunctionSearch search(catalogue, CodePage::FromName("CP932"));
    struct Case {
        const char* name;
        const char* query;
        std::vector<FunctionPlace> found;
    } const cases[] = {
        {"a trail byte is no backslash", "\\", {}},
        {"a trail byte is no letter", "a", {{0, 0}}},
        {"nor is it folded", "A", {{0, 0}}},
        {"a whole character matches", "\x83\x61", {{0, 1}}},
        {"a lead byte alone does not", "\x83", {}},
        {"a character after a letter", "X\x83\x41", {{0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search.Find(c.query), c.found);
    }
    // The same bytes read as UTF-8 are single bytes each: the backslash is one.
    const FunctionSearch bytes(catalogue, CodePage::FromName("ISO-8859-1"));
    EXPECT_EQ(bytes.Find("\\"), (std::vector<FunctionPlace>{{0, 0}}));
}

}  // namespace
}  // namespace quorvel
