#pragma once

#include "text/Language.h"
#include "text/SharedTexts.h"

#include <string>
#include <string_view>

namespace quorvel {

// The save flow's question and notice are captioned with ApplicationTitle.

// The long-file-name question, naming `path`.
std::string LongFileNameQuestion(std::string_view path, const Language& language);

// The notice after the user declined to save under a long name.
std::string NotSavedNotice(const Language& language);

// The question before a command discards a changed document (answered Yes, No or Cancel).
std::string DocumentChangedQuestion(const Language& language);

// "Cannot Save File !!" / "ファイルを保存できません。"
std::string CannotSaveFileMessage(const Language& language);

// The question when the open file `name` (as shown) changed on disk under an unmodified
// document (answered Yes to read it again, or No).
std::string ChangedOnDiskQuestion(std::string_view name, const Language& language);

// The question before Save writes over the file `name` that changed on disk since the document
// was opened or saved (answered Yes or No).
std::string OverwriteChangedQuestion(std::string_view name, const Language& language);

// The question at start-up about an unsaved document found in a recovery file: `name` the file it
// belongs to (UntitledName for a new one), `time` when it was kept (answered Yes, No or Cancel).
std::string RestoreRecoveryQuestion(std::string_view name, std::string_view time,
                                    const Language& language);

// The name of a document that has no file yet.
std::string UntitledName(const Language& language);

}  // namespace quorvel
