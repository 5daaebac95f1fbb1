#pragma once

#include "text/Language.h"

#include <string>
#include <string_view>

namespace quorvel {

// The application title, the caption of the save flow's question and notice.
inline constexpr const char* ApplicationTitle = "TOVANE GSD File Editor";

// The long-file-name question, naming `path`.
std::string LongFileNameQuestion(std::string_view path, const Language& language);

// The notice after the user declined to save under a long name.
std::string NotSavedNotice(const Language& language);

// The question before a command discards a changed document (answered Yes, No or Cancel).
std::string DocumentChangedQuestion(const Language& language);

// "Cannot Save File !!" / "ファイルを保存できません。"
std::string CannotSaveFileMessage(const Language& language);

}  // namespace quorvel
