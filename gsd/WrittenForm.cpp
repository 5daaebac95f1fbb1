#include "gsd/WrittenForm.h"

#include "gsd/Compose.h"
#include "gsd/Writer.h"
#include "text/Escape.h"

namespace quorvel {

namespace {

// One line of a text and how it ended.
struct Line {
    std::string_view Text;
    enum class End { LineEnd, EndOfText, None } Ending = End::None;
};

// The line starting at `pos` (advanced past it), ended by LF or CR LF; None once `pos` has
// reached the end.
Line NextLine(std::string_view text, std::size_t& pos)
{
    // A text that ends in a line feed has no extra empty line after it: "A\n" gives "A" and then
    // None, while "A" alone gives EndOfText.
    if (pos >= text.size()) return {};
    const std::size_t lf = text.find('\n', pos);
    if (lf == std::string_view::npos) {
        const Line last{text.substr(pos), Line::End::EndOfText};
        pos = text.size();
        return last;
    }
    std::size_t end = lf;
    // Drops a single CR only, so a second one stays in the text and shows up as a difference.
    if (end > pos && text[end - 1] == '\r') --end;
    const Line line{text.substr(pos, end - pos), Line::End::LineEnd};
    pos = lf + 1;
    return line;
}

// The text of a line as the message shows it.
std::string Shown(const Line& line, const Language& language)
{
    if (line.Ending == Line::End::None)
        return language.Pick("(end of file)", "（ファイルの終わり）");
    std::string text = "\"" + EscapeControlBytes(line.Text) + "\"";
    if (line.Ending == Line::End::EndOfText)
        text += language.Pick(" without a line end", "（行末なし）");
    return text;
}

}  // namespace

bool CheckWrittenForm(std::string_view content, const GsdDocument& restored, std::string& reason,
                      std::size_t& line, const Language& language,
                      const std::optional<CodePage>& filePage)
{
    GsdDocument document = restored;
    document.Description = DescriptionForSave(restored.Description);
    if (!ValidateDocumentForSave(document, reason, language, filePage)) {
        line = 0;
        return false;
    }
    const std::string written = GSDContent(document);
    std::size_t filePos = 0;
    std::size_t writtenPos = 0;
    for (std::size_t number = 1;; ++number) {
        const Line fileLine = NextLine(content, filePos);
        const Line writtenLine = NextLine(written, writtenPos);
        if (fileLine.Ending == Line::End::None && writtenLine.Ending == Line::End::None)
            return true;
        if (fileLine.Ending == writtenLine.Ending && fileLine.Text == writtenLine.Text) continue;
        line = number;
        reason = language.Pick("differs from what the editor writes for its document: ",
                               "エディタがこの文書に対して書き込む内容と異なります：") +
                 Shown(fileLine, language) +
                 language.Pick(" where it writes ", "、エディタの書き込みは ") +
                 Shown(writtenLine, language);
        return false;
    }
}

}  // namespace quorvel
