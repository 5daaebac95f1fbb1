/*
 * Pins the exact wording of the texts shown around saving a file, in English and Japanese, so a
 * changed word or line break fails. The message functions take a Language, whose flag picks the
 * text and whose code page sets the encoding of the result. The last test changes the page and
 * checks that the path's own bytes pass through untouched while the fixed text is converted.
 */
#include "gsd/SaveMessages.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

const Language English{true, CodePage::FromName("UTF-8")};
const Language Japanese{false, CodePage::FromName("UTF-8")};

TEST(SaveMessages, LongFileNameQuestionNamesThePath)
{
    EXPECT_EQ(LongFileNameQuestion("/home/user/Long name.gsd", English),
              "\"/home/user/Long name.gsd\" is LONG-FILE-NAME !!\n\n"
              "LONG-FILE-NAME is NOT recommonded by GSD-Specification, and\n"
              "you should rename GSD-File shorter... \n"
              "( within 8 characters and without white-spaces.)\n\n"
              "But, do you save anywhere at this FILE-NAME ???");
    // This name has only three characters before its extension, yet the wording stays the same:
    // the function builds the question without judging the length.
    EXPECT_EQ(LongFileNameQuestion("/tmp/a b.gsd", Japanese),
              "\"/tmp/a b.gsd\" のファイル名は長すぎます。\n\n"
              "GSD ファイルの規格によると、ファイル名の部分が８文字以上のもの、\n"
              "または スペースが付いたファイル名は推奨されていません。\n\n"
              "それでも保存をしますか？");
}

TEST(SaveMessages, NoticesInBothLanguages)
{
    EXPECT_EQ(NotSavedNotice(English), "The file is not saved...\nPlease rename and retry saving.");
    EXPECT_EQ(NotSavedNotice(Japanese),
              "ファイルは保存されませんでした。\nもう一度ファイル名を付け直してください。");
    EXPECT_EQ(CannotSaveFileMessage(English), "Cannot Save File !!");
    EXPECT_EQ(CannotSaveFileMessage(Japanese), "ファイルを保存できません。");
    EXPECT_EQ(DocumentChangedQuestion(English),
              "The document has changed.\n\nDo you want to save your changes?");
    EXPECT_EQ(DocumentChangedQuestion(Japanese),
              "ドキュメントが変更されています。\n\n変更を保存しますか？");
    EXPECT_STREQ(ApplicationTitle, "TOVANE GSD File Editor");
}

TEST(SaveMessages, JapaneseInShiftJisKeepsThePathBytes)
{
    const Language sjis{false, CodePage::FromName("CP932")};
    // The second byte, 0x5C, is a backslash in ASCII, so handling the path as ASCII text could
    // damage it.
    const std::string path = "/tmp/\x95\x5c\x8e\xa6.gsd";  // "表示.gsd" in Shift-JIS
    const std::string question = LongFileNameQuestion(path, sjis);
    EXPECT_EQ(question.substr(0, path.size() + 2), "\"" + path + "\"");
    std::string expectedTail;
    ASSERT_TRUE(sjis.Page.FromUtf8(" のファイル名は長すぎます。", expectedTail));
    // The path has 13 bytes and its quotes add 2, so the fixed text starts at byte 15.
    EXPECT_EQ(question.substr(path.size() + 2, expectedTail.size()), expectedTail);
}

}  // namespace
}  // namespace quorvel
