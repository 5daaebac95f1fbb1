#pragma once

#include "gsd/Document.h"
#include "text/Language.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The strict reading of a file: besides passing the editor's open, the file must be, byte for
// byte, what the editor saves for the document that the open restores (the description as the
// window's field holds it, an empty one saved as "ZEL-K"). Each line may end in LF or CR LF.
//
// `content` is the whole file and `restored` the document that reading it gave. True when the
// file is the written form. Otherwise false with `reason` and `line`: when the document could
// not be saved at all, the save refusal and line 0; else "differs from what the editor writes
// for its document: ", the file's text of the first differing line and the text the editor
// writes there (control bytes escaped as "\xHH", the end of the file named as such), and the
// number of that line (from 1). The description of `restored` is held in `filePage`, the code
// page the file was read in (the run's unless given): the written form is that of a run of
// that page.
bool CheckWrittenForm(std::string_view content, const GsdDocument& restored, std::string& reason,
                      std::size_t& line, const Language& language,
                      const std::optional<CodePage>& filePage = std::nullopt);

}  // namespace quorvel
