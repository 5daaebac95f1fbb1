/*
 * Builds the wording for the save flow and returns it as plain strings; showing a box and acting
 * on the answer is left to the caller. Both wordings of each text stand side by side in one Pick
 * call, so a change to one needs the same change to the other.
 */
#include "gsd/SaveMessages.h"

namespace quorvel {

std::string LongFileNameQuestion(std::string_view path, const Language& language)
{
    std::string text = "\"";
    text += path;
    // Both wordings start with the closing quote of the path, so "a.gsd" stands quoted in front of
    // either.
    text += language.Pick(
        "\" is LONG-FILE-NAME !!\n\n"
        "LONG-FILE-NAME is NOT recommonded by GSD-Specification, and\n"
        "you should rename GSD-File shorter... \n"
        "( within 8 characters and without white-spaces.)\n\n"
        "But, do you save anywhere at this FILE-NAME ???",
        "\" のファイル名は長すぎます。\n\n"
        "GSD ファイルの規格によると、ファイル名の部分が８文字以上のもの、\n"
        "または スペースが付いたファイル名は推奨されていません。\n\n"
        "それでも保存をしますか？");
    return text;
}

std::string NotSavedNotice(const Language& language)
{
    return language.Pick(
        "The file is not saved...\nPlease rename and retry saving.",
        "ファイルは保存されませんでした。\nもう一度ファイル名を付け直してください。");
}

std::string DocumentChangedQuestion(const Language& language)
{
    return language.Pick("The document has changed.\n\nDo you want to save your changes?",
                         "ドキュメントが変更されています。\n\n変更を保存しますか？");
}

std::string CannotSaveFileMessage(const Language& language)
{
    return language.Pick("Cannot Save File !!", "ファイルを保存できません。");
}

}  // namespace quorvel
