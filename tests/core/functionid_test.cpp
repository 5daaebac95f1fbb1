/*
 * Checks how a function record is shown, compared and found. The two identifier bytes decide
 * everything: they become the text in brackets, they alone make two records the same function, and
 * they are the key of the lookup. Lookups are done twice, by FindFunction's pass over the pages
 * and by a FunctionIndex built from the same catalogue, and the two results are compared as
 * addresses. A small catalogue written by hand fixes the order of precedence; a generated one then
 * covers the whole range of keys.
 */
#include "catalogue/FunctionID.h"
#include "catalogue/FunctionIndex.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Flag2 and Flag3 keep what MakeFunctionID gives them. The bytes are unsigned so that values such
// as 0x95 or 0xFF can be written as they are.
FunctionID_t Record(unsigned char first, unsigned char second, std::string name, bool flag = false)
{
    FunctionID_t record = MakeFunctionID(first, second);
    record.Name = std::move(name);
    record.Flag1 = flag;
    return record;
}

TEST(FunctionID, ItemAndIdentifierTexts)
{
    // A first byte other than zero shows the bytes as text up to a zero byte, so 'M', 0 gives "M".
    // A first byte of zero gives "x0x" and the second byte as a signed decimal: 0xFF is 255 - 256
    // = -1 and 0x80 is 128 - 256 = -128.
    struct Case {
        const char* name;
        FunctionID_t record;
        const char* identifier;
        const char* item;
    } const cases[] = {
        {"two ordinary characters", Record('M', '1', "Measured value (PV)"), "M1",
         "Measured value (PV) [M1]"},
        {"empty name", Record('S', '1', ""), "S1", " [S1]"},
        {"second byte zero stops the identifier", Record('M', 0, "Odd"), "M", "Odd [M]"},
        {"controller status bytes", Record(0, 1, "Controller Status"), "x0x1",
         "Controller Status [x0x1]"},
        {"second byte 0xFF is negative", Record(0, 0xFF, "From a file"), "x0x-1",
         "From a file [x0x-1]"},
        {"second byte 0x80 is the lowest", Record(0, 0x80, "n"), "x0x-128", "n [x0x-128]"},
        {"second byte 0x7F", Record(0, 0x7F, "n"), "x0x127", "n [x0x127]"},
        {"both bytes zero", Record(0, 0, "n"), "x0x0", "n [x0x0]"},
        {"high first byte shown as a byte", Record(0x95, 0x5C, "n"), "\x95\x5C", "n [\x95\x5C]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IdentifierText(c.record), c.identifier);
        EXPECT_EQ(ItemText(c.record), c.item);
    }
}

TEST(FunctionID, ControllerStatusEntryInBothLanguages)
{
    const CodePage sjis = CodePage::FromName("CP932");
    const FunctionID_t english = ControllerStatusEntry(Language{true, sjis});
    EXPECT_EQ(english.Name, "Controller Status");
    // The lengths are given because the first byte is zero: read as a C string, the identifier
    // would be empty and its second byte would go unchecked.
    EXPECT_EQ(std::string(english.ID, 3), std::string("\0\x01\0", 3));
    EXPECT_FALSE(english.Flag1 || english.Flag2 || english.Flag3);
    EXPECT_EQ(ItemText(english), "Controller Status [x0x1]");

    const FunctionID_t japanese = ControllerStatusEntry(Language{false, sjis});
    EXPECT_EQ(sjis.ToUtf8(ItemText(japanese)), "コントローラステータス [x0x1]");
    // In a UTF-8 run the name can be compared with the literal directly; the CP932 one above needs
    // ToUtf8 first.
    EXPECT_EQ(ControllerStatusEntry(Language{false, CodePage::FromName("UTF-8")}).Name,
              "コントローラステータス");
}

TEST(FunctionID, SameFunctionComparesTheTwoIdentifierBytesOnly)
{
    EXPECT_TRUE(SameFunction(Record('M', '1', "a", true), Record('M', '1', "b", false)));
    EXPECT_FALSE(SameFunction(Record('M', '1', "a"), Record('M', '2', "a")));
    EXPECT_FALSE(SameFunction(Record('M', '1', "a"), Record('m', '1', "a")));
    // A zero first byte does not end the comparison, as it would between C strings.
    EXPECT_FALSE(SameFunction(Record(0, 1, "a"), Record(0, 2, "a")));
    FunctionID_t junk = Record('M', '1', "a");
    junk.ID[2] = 'x';  // the terminating byte takes no part
    EXPECT_TRUE(SameFunction(junk, Record('M', '1', "a")));
}

// The lookup by a pass over the records and the catalogue's index answer alike: the same record
// (by address), the lowest page's first.
TEST(FunctionID, FindFunctionAndTheIndexTakeTheLowestPageThenTheFirstRecord)
{
    FunctionID_t junk = Record('P', '1', "");
    junk.ID[2] = 'x';  // the terminating byte takes no part
    const Catalogue_t catalogue{
        {Record('S', '1', "page 0 S1"), Record('M', '1', "page 0 first M1"),
         Record('M', '1', "page 0 second M1")},
        {Record('M', '1', "page 1 M1", true), Record('P', '1', "page 1 P1", true),
         Record(0x95, 0x5C, "page 1 high bytes")},
        {Record('P', '1', "page 2 P1"), Record(0, 1, "page 2 controller status"),
         Record(0x5C, 0x95, "page 2 the bytes turned round"), Record(0xFF, 0xFF, "page 2 last")},
        {},
        {Record(0, 0, "page 4 zero bytes"), Record('S', '1', "page 4 S1")},
    };
    struct Case {
        FunctionID_t id;
        const char* found;
    } const cases[] = {
        {Record('M', '1', ""), "page 0 first M1"},
        {Record('P', '1', ""), "page 1 P1"},
        {junk, "page 1 P1"},
        {Record('S', '1', ""), "page 0 S1"},
        {Record(0x95, 0x5C, ""), "page 1 high bytes"},
        {Record(0x5C, 0x95, ""), "page 2 the bytes turned round"},
        {Record(0, 1, ""), "page 2 controller status"},
        {Record(0xFF, 0xFF, ""), "page 2 last"},
        {Record(0, 0, ""), "page 4 zero bytes"},
        {Record('X', '9', ""), nullptr},
        {Record('M', '2', ""), nullptr},
        {Record(0xFF, 0xFE, ""), nullptr},
    };
    const FunctionIndex index(catalogue);
    // The catalogue has 12 records. The second M1 of page 0, the M1 of page 1, the P1 of page 2
    // and the S1 of page 4 repeat an earlier identifier, which leaves 8.
    EXPECT_EQ(index.size(), 8u);
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemText(c.id));
        const FunctionID_t* found = FindFunction(catalogue, c.id);
        // Equal addresses mean that the index hands out the catalogue's own records, so the
        // catalogue has to outlive the index and the pointers taken from it.
        EXPECT_EQ(index.Find(c.id), found);
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name, c.found);
        }
    }
    EXPECT_EQ(FindFunction({}, Record('M', '1', "")), nullptr);
    EXPECT_EQ(FunctionIndex().Find(Record('M', '1', "")), nullptr);
    // The temporary catalogue lives to the end of the full expression, long enough for the lookup.
    EXPECT_EQ(FunctionIndex(Catalogue_t{{}, {}}).Find(Record(0, 0, "")), nullptr);
}

// Every one of the 65,536 identifiers, over pages that list many of them more than once.
TEST(FunctionID, TheIndexAgreesWithFindFunctionForEveryIdentifier)
{
    Catalogue_t catalogue(7);
    for (int n = 0; n < 2000; ++n) {
        // 2731 is odd and 65536 a power of two, so the 1,500 products stay distinct after the
        // remainder. A key's second record comes 1,500 later and two pages on, modulo 7: n = 1 and
        // 1501 lie on pages 1 and 3, so the earlier record wins, but n = 5 and 1505 lie on pages 5
        // and 0, so the later one does.
        const int key = (n % 1500) * 2731 % 65536;  // 1,500 keys, 500 of them twice
        catalogue[static_cast<std::size_t>(n % 7)].push_back(
            Record(static_cast<unsigned char>(key >> 8), static_cast<unsigned char>(key & 0xFF),
                   std::to_string(n)));
    }
    const FunctionIndex index(catalogue);
    std::size_t found = 0;
    for (int key = 0; key < 65536; ++key) {
        const FunctionID_t id = Record(static_cast<unsigned char>(key >> 8),
                                       static_cast<unsigned char>(key & 0xFF), "");
        const FunctionID_t* expected = FindFunction(catalogue, id);
        // An ASSERT, so that a broken index reports its first wrong key and not thousands of them.
        ASSERT_EQ(index.Find(id), expected) << key;
        found += expected != nullptr;
    }
    // `found` has counted each identifier once, so the index must count a repeated one once too.
    EXPECT_EQ(index.size(), found);
}

}  // namespace
}  // namespace quorvel
