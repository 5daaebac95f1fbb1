/*
 * Checks the texts shown when a file cannot be opened or saved. A first line from the caller, an
 * errno value and the run's language go in; a one-line form and a box form ending in the path come
 * out. The reason between them is also tested alone, through SystemReason.
 */
#include "text/FileMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>

namespace quorvel {
namespace {

const Language English{true, CodePage::FromName("UTF-8")};
const Language Japanese{false, CodePage::FromName("UTF-8")};
const Language JapaneseCp932{false, CodePage::FromName("CP932")};

TEST(FileMessages, TheFirstLineTheReasonAndTheWholeName)
{
    struct Case {
        const char* Name;
        int ErrorNumber;
        // A reference, not a copy: the rows point at the constants above, which outlive the table.
        const Language& Lang;
        const char* First;
        const char* Line;
        const char* Box;
    };
    const std::string path = "/tmp/newcontroller_configuration_long.gsd";
    // Error number 0 means no reason is known. The line form then drops its parentheses, and the
    // box form goes from the blank line straight to the path.
    const Case cases[] = {
        {"missing", ENOENT, English, "Cannot Open File !!",
         "Cannot Open File !! (No such file or directory)",
         "Cannot Open File !!\n\nNo such file or directory\n"},
        {"no permission", EACCES, English, "Cannot Save File !!",
         "Cannot Save File !! (Permission denied)", "Cannot Save File !!\n\nPermission denied\n"},
        {"reason not known", 0, English, "Cannot Open File !!", "Cannot Open File !!",
         "Cannot Open File !!\n\n"},
        {"missing, Japanese", ENOENT, Japanese, "ファイルが開けません。",
         "ファイルが開けません。（ファイルまたはフォルダが存在しません）",
         "ファイルが開けません。\n\nファイルまたはフォルダが存在しません\n"},
        {"full disk, Japanese", ENOSPC, Japanese, "ファイルを保存できません。",
         "ファイルを保存できません。（ディスクに空きがありません）",
         "ファイルを保存できません。\n\nディスクに空きがありません\n"},
        // A reason without a Japanese text of its own is the C library's.
        {"other reason, Japanese", EXDEV, Japanese, "ファイルを保存できません。",
         "ファイルを保存できません。（Invalid cross-device link）",
         "ファイルを保存できません。\n\nInvalid cross-device link\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileFailureLine(c.First, c.ErrorNumber, c.Lang), c.Line) << c.Name;
        EXPECT_EQ(FileFailureBoxText(c.First, path, c.ErrorNumber, c.Lang), c.Box + path) << c.Name;
    }
}

TEST(FileMessages, ReasonsAreInTheRunsCodePageAndEnglishWhateverTheLocale)
{
    EXPECT_EQ(SystemReason(EACCES, JapaneseCp932),
              CodePage::FromName("CP932").FromUtf8OrKeep("アクセスが拒否されました"));
    EXPECT_EQ(SystemReason(0, English), "");
    // The process locale may be the user's (the window sets it); the English reason is the C
    // library's own text all the same.
    const std::string before = std::setlocale(LC_MESSAGES, nullptr);
    // The empty name takes the locale from the environment. The old name was copied into a string
    // first, because a setlocale call may overwrite the text an earlier one returned.
    std::setlocale(LC_MESSAGES, "");
    EXPECT_EQ(SystemReason(EISDIR, English), "Is a directory");
    // The check above is an EXPECT, so a failure still reaches this line and later tests get their
    // locale back.
    std::setlocale(LC_MESSAGES, before.c_str());
}

}  // namespace
}  // namespace quorvel
