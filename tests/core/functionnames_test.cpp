// The storage of a function list's names: one buffer per file that the records share, so that
// loading a page costs a few allocations whatever its number of functions, and a record copied
// out of a page (into a document) keeps its name when the page is gone.

#include "catalogue/FunctionList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Every allocation of this test program is counted.
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quorvel {
namespace {

using test::TempFolder;

const CodePage kUtf8 = CodePage::FromName("UTF-8");
const CodePage kSjis = CodePage::FromName("CP932");

// `count` functions whose names are too long for a string's own small buffer.
std::string ListOf(int count, const std::string& name)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\"" + std::string(1, static_cast<char>('A' + i % 26)) +
                std::string(1, static_cast<char>('a' + i / 26 % 26)) + "\", \"" + name + " " +
                std::to_string(i) + "\", 1, 0, 0\r\n";
    return text;
}

TEST(FunctionListNames, OneBufferPerFileInBothCodePages)
{
    constexpr int Count = 2000;
    struct Case {
        const char* what;
        std::string content;
        Language run;
        std::string expected;  // the name before " <number>", in the run's code page
        bool counted;          // the conversion of the other code page allocates as it goes
    } const cases[] = {
        {"file in the run's code page", ListOf(Count, "Set value of the loop"),
         Language{true, kUtf8}, "Set value of the loop", true},
        // 設定値の読み出し in CP932, read in a UTF-8 run: every name converted.
        {"file in the other code page",
         ListOf(Count, "\x90\xDD\x92\xE8\x92\x6C\x82\xCC\x93\xC7\x82\xDD\x8F\x6F\x82\xB5"),
         Language{true, kUtf8}, "設定値の読み出し", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("Names.fnl", c.content);
        FunctionListPage page;
        const long before = allocations.load();
        ASSERT_EQ(LoadFunctionListFile(path, c.run, page), LoadStatus::Loaded);
        const long used = allocations.load() - before;
        ASSERT_EQ(page.Functions.size(), static_cast<std::size_t>(Count) + 1);
        // One allocation per name would be 2,000; the record blocks and the growing buffers
        // are far fewer.
        if (c.counted) {
            EXPECT_LT(used, Count / 8);
        }
        for (int i = 0; i < Count; ++i) {
            const FunctionID_t& record = page.Functions[static_cast<std::size_t>(i)];
            ASSERT_EQ(record.Name, c.expected + " " + std::to_string(i)) << i;
            if (i > 0) {
                const FunctionName& previous = page.Functions[static_cast<std::size_t>(i - 1)].Name;
                ASSERT_EQ(previous.data() + previous.size(), record.Name.data())
                    << "name " << i << " does not follow the one before in the same buffer";
            }
        }
        EXPECT_EQ(page.Functions.back().Name, "Controller Status");
    }
}

// What a page holds per function, beside the bytes of the name in the shared buffer.
static_assert(sizeof(FunctionID_t) <= 24);

TEST(FunctionListNames, ACopiedRecordOutlivesItsPageAndCopiesNoBytes)
{
    TempFolder folder;
    const std::string path = folder.Write("Names.fnl", ListOf(40, "A function with a long name"));
    DequeFunctionID chosen;
    {
        FunctionListPage page;
        ASSERT_EQ(LoadFunctionListFile(path, Language{true, kSjis}, page), LoadStatus::Loaded);
        const long before = allocations.load();
        FunctionID_t copy = page.Functions[7];
        EXPECT_EQ(allocations.load(), before);
        EXPECT_EQ(copy.Name.data(), page.Functions[7].Name.data());
        chosen.push_back(copy);
        chosen.push_back(page.Functions[39]);
    }
    EXPECT_EQ(chosen[0].Name, "A function with a long name 7");
    EXPECT_EQ(std::string(chosen[0].ID, 2), "Ha");
    EXPECT_TRUE(chosen[0].Flag1);
    EXPECT_EQ(chosen[1].Name, "A function with a long name 39");
}

TEST(FunctionListNames, ANameGivenAsTextBehavesAsAString)
{
    FunctionID_t record = MakeFunctionID('M', '1');
    EXPECT_TRUE(record.Name.empty());
    EXPECT_EQ(record.Name, "");
    std::string text = "Current value";
    record.Name = text;
    text[0] = 'X';  // the name holds its own bytes
    EXPECT_EQ(record.Name, "Current value");
    EXPECT_EQ(record.Name.size(), 13u);
    EXPECT_EQ(ItemText(record), "Current value [M1]");
    const std::string asString = record.Name;
    EXPECT_EQ(asString, "Current value");
    EXPECT_NE(record.Name, FunctionName("Current valu"));
    EXPECT_EQ(record.Name, FunctionName(std::string_view("Current value")));

    // Copies, moves and parts keep the bytes alive for as long as any of them holds them.
    FunctionName part = FunctionName("Current value").Part(8, 5);
    EXPECT_EQ(part, "value");
    FunctionName moved = std::move(record.Name);
    EXPECT_EQ(moved, "Current value");
    record.Name = moved;
    record.Name = record.Name;
    moved = part;
    EXPECT_EQ(moved, "value");
    EXPECT_EQ(record.Name, "Current value");
    EXPECT_TRUE(FunctionName("abc").Part(1, 0).empty());
}

}  // namespace
}  // namespace quorvel
