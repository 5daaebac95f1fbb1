/*
 * Checks what CompareDocuments reports between two GSD documents: changes in the input and output
 * function lists, changed settings, and the byte lengths that follow from them. Functions builds a
 * list from a short string, and Changes turns the reported changes back into one, so that a table
 * row can state a whole comparison in text. The first test varies only the input list; the second
 * changes settings and then moves a function from input to output.
 */
#include "gsd/Diff.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvel {
namespace {

// Splits at blanks and takes the first two characters of each word as the identifier, so words
// must have two. An empty string gives an empty list.
DequeFunctionID Functions(std::string ids)  // "M1 S1 A1"
{
    DequeFunctionID list;
    std::istringstream in(ids);
    for (std::string id; in >> id;) {
        list.push_back(MakeFunctionID(id[0], id[1]));
        list.back().Name = "name of " + id;
    }
    return list;
}

// "-1 M1", "+3 X1", "~2>1 S1": one change per word, for compact expectations.
std::string Changes(const std::vector<FunctionChange>& changes)
{
    std::string out;
    for (const FunctionChange& c : changes) {
        if (!out.empty()) out += ", ";
        // The length is given, so exactly two characters are read and no terminator is needed.
        const std::string id(c.Function.ID, 2);
        switch (c.ChangeKind) {
        case FunctionChange::Kind::Removed:
            out += "-" + std::to_string(c.Before) + " " + id;
            break;
        case FunctionChange::Kind::Added:
            out += "+" + std::to_string(c.After) + " " + id;
            break;
        case FunctionChange::Kind::Moved:
            out += "~" + std::to_string(c.Before) + ">" + std::to_string(c.After) + " " + id;
            break;
        }
    }
    return out;
}

TEST(Diff, SelectionsAsFunctionsAddedRemovedAndMoved)
{
    const struct {
        const char* Name;
        const char* Before;
        const char* After;
        // Positions count from 1: removals give the old one, additions the new one, moves both. In
        // the last row B1 and C1 keep their order and are not reported; A1 goes from 1 to 3, D1
        // leaves position 4 and E1 arrives at 4.
        const char* Expected;
    } cases[] = {
        {"same", "M1 S1 A1", "M1 S1 A1", ""},
        {"added at the end", "M1", "M1 S1", "+2 S1"},
        {"removed in the middle", "M1 S1 A1", "M1 A1", "-2 S1"},
        {"first moved to the end", "M1 S1 A1", "S1 A1 M1", "~1>3 M1"},
        {"last moved to the front", "M1 S1 A1", "A1 M1 S1", "~3>1 A1"},
        {"swapped", "M1 S1", "S1 M1", "~1>2 M1"},
        {"replaced", "M1 S1", "M1 X1", "-2 S1, +2 X1"},
        {"from empty", "", "M1 S1", "+1 M1, +2 S1"},
        {"to empty", "M1 S1", "", "-1 M1, -2 S1"},
        {"a duplicate removed: the later one", "M1 S1 M1", "M1 S1", "-3 M1"},
        {"a duplicate moved", "M1 M1 S1", "M1 S1 M1", "~2>3 M1"},
        {"moved, removed and added", "A1 B1 C1 D1", "B1 C1 A1 E1", "-4 D1, ~1>3 A1, +4 E1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GsdDocument before;
        GsdDocument after;
        before.InputParams = Functions(c.Before);
        after.InputParams = Functions(c.After);
        const DocumentDiff diff = CompareDocuments(before, after);
        EXPECT_EQ(Changes(diff.Input), c.Expected);
        EXPECT_TRUE(diff.Output.empty());
        // A pure move leaves the number of functions as it was, yet the documents must not count
        // as the same.
        EXPECT_EQ(diff.Same(), std::string(c.Expected).empty());
    }
}

TEST(Diff, SettingsDescriptionAndTheLengthsThatFollow)
{
    GsdDocument before;
    before.InputParams = Functions("M1 S1");
    before.OutputParams = Functions("S2");
    GsdDocument after = before;
    EXPECT_TRUE(CompareDocuments(before, after).Same());

    // Names and flags take no part: the same identifiers are the same functions.
    after.InputParams[0].Name = "another name";
    after.InputParams[0].Flag1 = true;
    EXPECT_TRUE(CompareDocuments(before, after).Same());

    after.Description = "Line 2";
    after.ConnectedControllers = 2;
    after.NumberOfDemandData = 1;
    const DocumentDiff diff = CompareDocuments(before, after);
    // ASSERT, not EXPECT, because the lines below dereference these optionals.
    ASSERT_TRUE(diff.Description && diff.ConnectedControllers && diff.DynamicData);
    EXPECT_EQ(diff.Description->Before, "ZEL-K");
    EXPECT_EQ(diff.Description->After, "Line 2");
    EXPECT_EQ(diff.ConnectedControllers->After, 2);
    EXPECT_EQ(diff.DynamicData->Before, 0);
    // 2 × 1 × 2 + 2 = 6 → 2 × 2 × 2 + 6 + 2 = 16; 2 × 1 × 1 + 1 = 3 → 2 × 2 × 1 + 6 + 1 = 11.
    ASSERT_TRUE(diff.InputBytes && diff.OutputBytes && diff.DataBytes);
    EXPECT_EQ(diff.InputBytes->Before, 6);
    EXPECT_EQ(diff.InputBytes->After, 16);
    EXPECT_EQ(diff.OutputBytes->After, 11);
    // The data length is input plus output: 6 + 3 = 9 before, 16 + 11 = 27 after.
    EXPECT_EQ(diff.DataBytes->Before, 9);
    EXPECT_EQ(diff.DataBytes->After, 27);
    EXPECT_TRUE(diff.Input.empty());
    EXPECT_FALSE(diff.Same());

    // One function moved from input to output: removed there, added here; the data length
    // stays.
    GsdDocument moved = before;
    // The function is copied before pop_back removes it; it lands behind S2, hence position 2 in
    // the output.
    moved.OutputParams.push_back(moved.InputParams.back());
    moved.InputParams.pop_back();
    const DocumentDiff across = CompareDocuments(before, moved);
    EXPECT_EQ(Changes(across.Input), "-2 S1");
    EXPECT_EQ(Changes(across.Output), "+2 S1");
    // Input falls from 6 to 3 bytes and output rises from 3 to 6, so the sum stays 9 and no change
    // is reported for it.
    EXPECT_FALSE(across.DataBytes);
    ASSERT_TRUE(across.InputBytes);
    EXPECT_EQ(across.Input.front().Function.Name, "name of S1");
}

}  // namespace
}  // namespace quorvel
