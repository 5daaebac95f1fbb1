/*
 * Checks how AbsolutePath joins a path to a folder by working on the names alone. Each row of the
 * table gives a path, a folder and the exact bytes expected, covering relative and absolute paths,
 * parent steps, unusual bytes and folders that are unknown or relative themselves.
 */
#include "text/Paths.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(AbsolutePath, RelativePathsLieInTheFolderAndAbsoluteOnesStand)
{
    struct Case {
        const char* Name;
        const char* Path;
        const char* Folder;
        const char* Absolute;
    };
    // Leading parent steps are taken off the folder and stop at the root: of the four in
    // "../../../../t1.gsd", two use up "/home/u" and the others change nothing. A parent step
    // behind a name stays in the result. When a relative path meets a folder that is empty or
    // relative, it comes back unchanged.
    const Case cases[] = {
        {"file in the folder", "t1.gsd", "/home/u/out", "/home/u/out/t1.gsd"},
        {"sub-folder", "sub/t1.gsd", "/home/u/out", "/home/u/out/sub/t1.gsd"},
        {"dot steps and repeated delimiters", "./sub//./t1.gsd", "/home/u/out/",
         "/home/u/out/sub/t1.gsd"},
        {"parent of the folder", "../t1.gsd", "/home/u/out", "/home/u/t1.gsd"},
        {"two parents", "../../t1.gsd", "/home/u/out", "/home/t1.gsd"},
        {"parents past the root", "../../../../t1.gsd", "/home/u", "/t1.gsd"},
        // "sub" may be a link: its parent is not known from the name.
        {"parent of a step of the path", "sub/../t1.gsd", "/home/u", "/home/u/sub/../t1.gsd"},
        {"absolute path", "/data/t1.gsd", "/home/u", "/data/t1.gsd"},
        {"absolute path cleaned", "//data/./t1.gsd", "/home/u", "/data/t1.gsd"},
        {"absolute path keeps its parents", "/data/x/../t1.gsd", "/home/u", "/data/x/../t1.gsd"},
        {"folder at the root", "t1.gsd", "/", "/t1.gsd"},
        {"the folder itself", ".", "/home/u", "/home/u"},
        {"the root", "/", "/home/u", "/"},
        {"bytes kept", "a\xff\xfe.gsd", "/home/\x95\x5c", "/home/\x95\x5c/a\xff\xfe.gsd"},
        {"blanks kept", " a b .gsd", "/home/u", "/home/u/ a b .gsd"},
        {"empty path", "", "/home/u", ""},
        // The working folder could not be learnt: the system takes the name in the real one.
        {"unknown folder", "x.gsd", "", "x.gsd"},
        {"unknown folder, parents kept", "../sub/./x.gsd", "", "../sub/./x.gsd"},
        {"unknown folder, absolute path", "/data/./t1.gsd", "", "/data/t1.gsd"},
        {"relative folder", "x.gsd", "out", "x.gsd"},
    };
    for (const Case& c : cases) {
        // The name is printed with a failure, and the remaining cases still run.
        EXPECT_EQ(AbsolutePath(c.Path, c.Folder), c.Absolute) << c.Name;
    }
}

}  // namespace
}  // namespace quorvel
