/*
 * Builds the texts shown around saving, reloading and recovering a document, with language.Pick
 * choosing between the English and the Japanese wording. The functions keep no state and only
 * return text, so showing it and acting on the answer is left to the caller. File names and times
 * are inserted exactly as passed in.
 */
#include "gsd/SaveMessages.h"

namespace quorvel {

std::string LongFileNameQuestion(std::string_view path, const Language& language)
{
    // Only the opening quote is written here. The closing one is the first character of both
    // translations below, so each of them has to keep it.
    std::string text = "\"";
    text += path;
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

std::string ChangedOnDiskQuestion(std::string_view name, const Language& language)
{
    // Quoted once up front so that both translations show the name in the same way.
    const std::string quoted = "\"" + std::string(name) + "\"";
    return language.Pick(
        "The file " + quoted + " has been changed by another program. Reload it?",
        "ファイル " + quoted + " は別のプログラムによって変更されました。再読み込みしますか？");
}

std::string OverwriteChangedQuestion(std::string_view name, const Language& language)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    return language.Pick("The file " + quoted +
                             " has been changed by another program since it was opened or "
                             "saved. Overwrite it?",
                         "ファイル " + quoted +
                             " は、開いたか保存した後に別のプログラムによって変更されました。"
                             "上書きしますか？");
}

std::string RestoreRecoveryQuestion(std::string_view name, std::string_view time,
                                    const Language& language)
{
    // Serves the English text only, giving for example "plant.gsd, 10:15". The Japanese text joins
    // the same two parts with its own comma and full-width brackets, so a change to what is shown
    // has to be made in both.
    const std::string found = std::string(name) + ", " + std::string(time);
    return language.Pick("A document that was not saved was found (" + found + "). Restore it?",
                         "保存されていないドキュメントが見つかりました（" + std::string(name) +
                             "、" + std::string(time) + "）。復元しますか？");
}

std::string UntitledName(const Language& language) { return language.Pick("Untitled", "無題"); }

}  // namespace quorvel
