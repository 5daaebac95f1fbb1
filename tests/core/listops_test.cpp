/*
 * Exercises the functions that append, copy, move and erase selected list items, and the two small
 * helpers for drop positions. Lists are written as strings: List turns "ABCD" into four records,
 * Select turns indices into one flag per item, and Names turns the result back into a string to
 * compare. Moves and copies run from tables, one test for each row. The rows also fix what a drop
 * index of -1 or past the end means: append.
 */
#include "selection/ListOps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// A list of one record per letter: identifier "<letter>1", name "<letter>".
DequeFunctionID List(std::string_view letters)
{
    DequeFunctionID list;
    for (const char c : letters) {
        FunctionID_t record = MakeFunctionID(static_cast<unsigned char>(c), '1');
        record.Name = std::string(1, c);
        list.push_back(record);
    }
    return list;
}

// The names in list order, "ABCD"-style.
std::string Names(const DequeFunctionID& list)
{
    std::string names;
    for (const FunctionID_t& record : list) names += record.Name;
    return names;
}

// Selection flags with the given item indices selected, as long as the list.
Selected Select(std::size_t size, std::vector<std::size_t> indices)
{
    Selected selected(size, false);
    // The order of the indices is lost here: {4, 2} and {2, 4} give the same flags. at() throws
    // for an index beyond the list, so a wrong row fails instead of writing out of bounds.
    for (const std::size_t i : indices) selected.at(i) = true;
    return selected;
}

TEST(AppendSelected, AppendsCopiesInPageOrderAfterTheExistingItems)
{
    const DequeFunctionID page = List("ABCDE");
    DequeFunctionID target = List("XY");
    AppendSelected(page, Select(5, {4, 2}), target);
    EXPECT_EQ(Names(target), "XYCE");

    AppendSelected(page, Select(5, {4, 2}), target);  // the same functions stand twice
    EXPECT_EQ(Names(target), "XYCECE");

    AppendSelected(page, Selected{}, target);  // nothing selected: unchanged
    EXPECT_EQ(Names(target), "XYCECE");

    AppendSelected(page, Selected{true, false}, target);  // shorter flags: the rest unselected
    EXPECT_EQ(Names(target), "XYCECEA");
    EXPECT_EQ(Names(page), "ABCDE");
}

TEST(AppendSelected, TakesTheControllerStatusEntryLikeAnyOther)
{
    DequeFunctionID page = List("A");
    page.push_back(ControllerStatusEntry(Language{}));
    DequeFunctionID target;
    AppendSelected(page, Selected{false, true}, target);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].ID[0], 0);
    EXPECT_EQ(target[0].ID[1], 1);
    EXPECT_EQ(target[0].Name, "Controller Status");
}

TEST(EraseSelected, KeepsTheOthersInOrder)
{
    DequeFunctionID list = List("ABCD");
    // The indices refer to the list as it was before the call. Erasing one by one from the front
    // without adjusting them would remove A, then D from BCD, and leave BC.
    EraseSelected(list, Select(4, {0, 2}));
    EXPECT_EQ(Names(list), "BD");

    EraseSelected(list, Selected{});
    EXPECT_EQ(Names(list), "BD");

    EraseSelected(list, Select(2, {0, 1}));
    EXPECT_EQ(Names(list), "");

    EraseSelected(list, Selected{true});  // flags beyond an empty list do nothing
    EXPECT_EQ(Names(list), "");
}

TEST(DropIndex, ItemUnderPointOrCountOrOutside)
{
    // The flag says whether the point lies inside the client area. Inside, -1 means no item there
    // and becomes the item count; outside, the result is -1 although an index was given.
    EXPECT_EQ(DropIndex(2, true, 5), 2);
    EXPECT_EQ(DropIndex(0, true, 5), 0);
    EXPECT_EQ(DropIndex(-1, true, 5), 5);  // below every item
    EXPECT_EQ(DropIndex(-1, true, 0), 0);  // an empty list
    EXPECT_EQ(DropIndex(3, false, 5), -1);
}

TEST(BoundToClientArea, ClampsEachCoordinate)
{
    struct Row {
        Point In;
        Point Out;
    } rows[] = {
        {{-5, -7}, {0, 0}},
        {{150, 80}, {99, 49}},
        {{99, 49}, {99, 49}},
        {{10, 20}, {10, 20}},
        {{-1, 60}, {0, 49}},
        // One past the last pixel, on each edge.
        {{100, 10}, {99, 10}},
        {{10, 50}, {10, 49}},
        {{100, 50}, {99, 49}},
        {{98, 48}, {98, 48}},
        {{0, 0}, {0, 0}},
    };
    for (const Row& r : rows) {
        // With a size of 100 by 50 the last pixel is (99, 49). X and Y are limited separately, so
        // (-1, 60) becomes (0, 49).
        const Point p = BoundToClientArea(r.In, 100, 50);
        EXPECT_EQ(p.X, r.Out.X) << r.In.X << "," << r.In.Y;
        EXPECT_EQ(p.Y, r.Out.Y) << r.In.X << "," << r.In.Y;
    }
}

// The selected items are taken out first and put in together at DropIndex of what remains, or at
// its end if that is -1 or too large. For {0, 2} at 4, BD remains, 4 is past its end, and the
// result is BDAC.
struct MoveCase {
    const char* Name;
    const char* List;
    std::vector<std::size_t> Selected;
    int DropIndex;
    const char* Expected;
};

const MoveCase MoveCases[] = {
    // A out leaves BCD; inserted before index 2 of that.
    {"FirstOntoThird", "ABCD", {0}, 2, "BCAD"},
    {"LastOntoFirst", "ABCD", {3}, 0, "DABC"},
    {"TwoBelowTheLastItem", "ABCD", {0, 2}, 4, "BDAC"},
    {"OutsideTheClientArea", "ABCD", {1}, -1, "ACDB"},
    {"IndexPastTheShortenedList", "ABCD", {1}, 9, "ACDB"},
    // The index counts the items before the move: onto D is index 3, the end of ACD.
    {"OntoTheLastItemLandsAfterIt", "ABCD", {1}, 3, "ACDB"},
    {"OntoItself", "ABCD", {1}, 1, "ABCD"},
    {"KeepsTheRelativeOrder", "ABCDE", {3, 1, 4}, 0, "BDEAC"},
    {"EverythingSelected", "ABCD", {0, 1, 2, 3}, 2, "ABCD"},
    {"NothingSelected", "ABCD", {}, 0, "ABCD"},
    {"EmptyList", "", {}, 0, ""},
};

class MoveSelectedWithinTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveSelectedWithinTest, MovesTheSelectionTogether)
{
    const MoveCase& c = GetParam();
    DequeFunctionID list = List(c.List);
    MoveSelectedWithin(list, Select(list.size(), c.Selected), c.DropIndex);
    EXPECT_EQ(Names(list), c.Expected);
}

// GoogleTest needs each generated name to be unique and free of blanks and punctuation, so the
// Name of a new row must be too.
INSTANTIATE_TEST_SUITE_P(Cases, MoveSelectedWithinTest, testing::ValuesIn(MoveCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Unlike a move, nothing leaves the target, so DropIndex applies to Target as written: AC copied
// into XYZ at 1 gives XACYZ. Functions already there are not filtered out.
struct CopyCase {
    const char* Name;
    const char* Source;
    std::vector<std::size_t> Selected;
    const char* Target;
    int DropIndex;
    const char* Expected;
};

const CopyCase CopyCases[] = {
    // From a page onto the empty area below the items of the output list.
    {"PageItemsBelowTheItems", "ABCDE", {1, 3}, "", 0, "BD"},
    {"OntoTheSecondItem", "ABCD", {0, 2}, "XYZ", 1, "XACYZ"},
    {"OntoTheFirstItem", "ABCD", {3}, "XY", 0, "DXY"},
    {"OutsideTheClientAreaAppends", "ABCD", {1}, "XY", -1, "XYB"},
    {"IndexPastTheEndAppends", "ABCD", {1}, "XY", 7, "XYB"},
    {"FunctionsAlreadySelectedComeAgain", "XY", {0, 1}, "XY", 2, "XYXY"},
    {"NothingSelected", "ABCD", {}, "XY", 0, "XY"},
};

class CopySelectedIntoTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopySelectedIntoTest, InsertsCopiesAndLeavesTheSource)
{
    const CopyCase& c = GetParam();
    const DequeFunctionID source = List(c.Source);
    DequeFunctionID target = List(c.Target);
    CopySelectedInto(source, Select(source.size(), c.Selected), target, c.DropIndex);
    EXPECT_EQ(Names(target), c.Expected);
    EXPECT_EQ(Names(source), c.Source);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopySelectedIntoTest, testing::ValuesIn(CopyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CopySelectedInto, CopiesWholeRecords)
{
    FunctionID_t record = MakeFunctionID(0x8A, 'Q');
    record.Name = "Speed";
    record.Flag2 = true;
    const DequeFunctionID source{record};
    DequeFunctionID target;
    CopySelectedInto(source, Selected{true}, target, 0);
    ASSERT_EQ(target.size(), 1u);
    // As a signed char, 0x8A would compare as -118; the cast keeps it 138.
    EXPECT_EQ(static_cast<unsigned char>(target[0].ID[0]), 0x8A);
    EXPECT_EQ(target[0].ID[1], 'Q');
    EXPECT_EQ(target[0].Name, "Speed");
    // Only Flag2 was set, so a copy that mixed up or dropped the flags would show.
    EXPECT_FALSE(target[0].Flag1);
    EXPECT_TRUE(target[0].Flag2);
}

}  // namespace
}  // namespace quorvel
