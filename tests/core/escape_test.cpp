// The one escape form of texts shown on one line: "\xHH".

#include "text/Escape.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(EscapeBytes, ControlBytesOrEverythingOutsideVisibleAscii)
{
    const std::string text = std::string("a\x1B[1m\n\t\x7F \\\xE6\x97\xA5\0z", 15);
    EXPECT_EQ(EscapeControlBytes(text), "a\\x1B[1m\\x0A\\x09\\x7F \\\xE6\x97\xA5\\x00z");
    EXPECT_EQ(EscapeOutsideVisibleAscii(text),
              "a\\x1B[1m\\x0A\\x09\\x7F\\x20\\x5C\\xE6\\x97\\xA5\\x00z");
    EXPECT_EQ(UnescapeBytes(EscapeOutsideVisibleAscii(text)), text);
    EXPECT_EQ(UnescapeBytes("\\x4a\\x4B"), "JK");
    for (const char* bad : {"\\", "\\x", "\\x4", "\\y41", "\\x4G"})
        EXPECT_EQ(UnescapeBytes(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace quorvel
