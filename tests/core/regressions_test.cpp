// Faults that fuzzing found, each kept as the smallest case that showed it. The inputs that
// libFuzzer saved stand in fuzz/regressions/<target>/ and run with every test run too.

#include "mru/IniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// A CR left before a line end used to survive one save and vanish on the next, so the file
// changed on every save and a value could carry the CR into the recent-files list.
TEST(IniFileRegression, StrayCarriageReturnsSettleAtTheFirstSave)
{
    struct Case {
        const char* name;
        const char* content;
        const char* expectedText;
    };
    const Case cases[] = {
        {"doubled CR in an LF file", "x\n[MRUMenu]\r\r\n1=a.gsd\r\r\n", "x\n[MRUMenu]\n1=a.gsd\n"},
        {"doubled CR in a CR LF file", "[MRUMenu]\r\n1=a.gsd\r\r\n", "[MRUMenu]\r\n1=a.gsd\r\n"},
        {"CR at the end without a line end", "[MRUMenu]\n1=a.gsd\r", "[MRUMenu]\n1=a.gsd\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::Parse(c.content);
        EXPECT_EQ(ini.Text(), c.expectedText);
        EXPECT_EQ(IniFile::Parse(ini.Text()).Text(), ini.Text());
        EXPECT_EQ(ini.Read("MRUMenu", "1"), std::optional<std::string>("a.gsd"));
    }
}

}  // namespace
}  // namespace quorvel
