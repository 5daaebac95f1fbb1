/*
 * Exercises IsLongFileName and FileNameWithoutFolder on plain strings, without touching the disk.
 * The Cases table drives the parameterized test under CP932, where each row becomes a test of its
 * own; a separate UTF-8 test shows that the length is counted in bytes there too. The last test
 * checks how a path is cut after its last folder delimiter, including a double-byte character
 * whose second byte equals a backslash.
 */
#include "gsd/FileName.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Name becomes the suffix of the generated test name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct Case {
    const char* Name;
    std::string Path;
    bool Long;
};

// Five double-byte characters "あいうえお" in Shift-JIS: ten bytes; four of them: eight.
const std::string SjisFive = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8";
// Each character takes two bytes, so cutting at byte 8 keeps four whole characters.
const std::string SjisFour = SjisFive.substr(0, 8);

// The table must stay below the two Shift-JIS strings, since objects of one source file are
// initialized in the order of their definition. "A.BCDEFGHIJK.gsd" is not long because its stem
// ends at the first dot.
const Case Cases[] = {
    {"EightBeforeTheDot", "/home/user/ABCDEFGH.gsd", false},
    {"NineBeforeTheDot", "/home/user/ABCDEFGHI.gsd", true},
    {"BlankInAShortStem", "/home/user/AB C.gsd", true},
    {"BlankFirst", "/home/user/ ABC.gsd", true},
    {"BlankLastBeforeTheDot", "/home/user/ABC .gsd", true},
    {"BlankFirstWithoutAFolder", " ABC.gsd", true},
    {"BlankFirstWithoutADot", " ABC", true},
    {"BlankOnlyAfterTheDot", "/home/user/ABC.g sd", false},
    {"BlankOnlyInAFolder", "/home/my folder/ABC.gsd", false},
    {"LongFolderWithDots", "/home/a.very.long.folder.name/ABC.gsd", false},
    {"NoDotEightBytes", "ABCDEFGH", false},
    {"NoDotNineBytes", "ABCDEFGHI", true},
    {"StemBeforeTheFirstDot", "A.BCDEFGHIJK.gsd", false},
    {"LongStemWithSecondDot", "ABCDEFGHIJ.x.gsd", true},
    {"TabIsNotLookedAt", "AB\tC.gsd", false},
    {"EmptyPath", "", false},
    {"PathEndingInADelimiter", "/home/user/", false},
    {"DotFirst", "/home/user/.gsd", false},
    {"RelativePath", "sub/ABCDEFGHI.gsd", true},
    {"FiveDoubleByteCharacters", "/tmp/" + SjisFive + ".gsd", true},
    {"FourDoubleByteCharacters", "/tmp/" + SjisFour + ".gsd", false},
};

class IsLongFileNameTest : public testing::TestWithParam<Case> {};

TEST_P(IsLongFileNameTest, CountsTheStemInBytes)
{
    const CodePage sjis = CodePage::FromName("CP932");
    EXPECT_EQ(IsLongFileName(GetParam().Path, sjis), GetParam().Long);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsLongFileNameTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(IsLongFileName, CountsUtf8BytesToo)
{
    // Four characters of two bytes just fit the limit of eight, while three characters of three
    // bytes exceed it.
    const CodePage utf8 = CodePage::FromName("UTF-8");
    EXPECT_FALSE(IsLongFileName("/tmp/\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f.gsd", utf8));     // 8 bytes
    EXPECT_TRUE(IsLongFileName("/tmp/\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86.gsd", utf8));  // 9
}

TEST(FileNameWithoutFolder, TakesThePartAfterTheLastDelimiter)
{
    const CodePage sjis = CodePage::FromName("CP932");
    EXPECT_EQ(FileNameWithoutFolder("/home/user/ZELK.gsd", sjis), "ZELK.gsd");
    EXPECT_EQ(FileNameWithoutFolder("ZELK.gsd", sjis), "ZELK.gsd");
    EXPECT_EQ(FileNameWithoutFolder("/home/user/", sjis), "");
    // "表" ends in the byte 0x5C; on this platform only '/' separates folders.
    EXPECT_EQ(FileNameWithoutFolder("/tmp/\x95\x5c.gsd", sjis), "\x95\x5c.gsd");
#ifndef _WIN32
    // The expectation holds only where a backslash is an ordinary character of a file name.
    EXPECT_EQ(FileNameWithoutFolder("C:\\dir\\x.gsd", sjis), "C:\\dir\\x.gsd");
#endif
}

}  // namespace
}  // namespace quorvel
