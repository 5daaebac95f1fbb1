#include "gsd/HexScan.h"
#include "gsd/Reader.h"
#include "selection/ByteRule.h"
#include "text/Ascii.h"

namespace quorvel {

namespace {

std::string InvalidCharacterMessage(const Language& language)
{
    return language.Pick("There is Invalid Character near [0x] in Module-statement.",
                         "Module の [0x] 付近に不正な文字が見つかりました。");
}

// The invalid-number message followed by the whole character that starts at `pos`.
std::string InvalidNumberMessage(std::string_view text, std::size_t pos, const Language& language)
{
    std::string message = language.Pick("Invalid Number after [0x] in Module-statement: ",
                                        "Module の [0x] の後の数値が不正です：");
    message += text.substr(pos, language.Page.CharLength(text, pos));
    return message;
}

// The field of `totals` that an identifier byte of kind `kind` adds to; nullptr for a kind the
// editor does not accept (0, 4, 8 to F and anything that is no digit).
long long* FieldOfKind(ModuleTotals_t& totals, char kind)
{
    switch (kind) {
    case '1':
        return &totals.InputBytes;
    case '2':
        return &totals.OutputBytes;
    case '3':
        return &totals.InOutBytes;
    case '5':
        return &totals.InputWords;
    case '6':
        return &totals.OutputWords;
    case '7':
        return &totals.InOutWords;
    default:
        return nullptr;
    }
}

}  // namespace

bool DecodeModuleStatement(std::string_view module, long long I, long long O,
                           ModuleTotals_t& totals, std::string& reason, const Language& language)
{
    totals = ModuleTotals_t{};

    // The module name between the first two double quotes; it is not used further. The quote, the
    // comma, the blanks and the '0' that starts a byte are never the trail byte of a double-byte
    // character, so a scan by bytes stops on whole characters only.
    reason = language.Pick("Device-name enclosed in [\"] not found in Module-statement.",
                           "Module 節に、[\"] で囲まれたデバイス名が存在しません。");
    const std::size_t open = module.find('"');
    if (open == std::string_view::npos) return false;
    const std::size_t close = module.find('"', open + 1);
    if (close == std::string_view::npos) return false;

    // The byte list, commas counting as blanks.
    std::string list(module.substr(close + 1));
    for (char& c : list)
        if (c == ',') c = ' ';

    reason = InvalidCharacterMessage(language);
    std::size_t pos = 0;
    while (pos < list.size()) {
        while (pos < list.size() && IsBlank(list[pos])) ++pos;
        // Also fails at the end of the text reached over blanks (a comma after the last byte).
        if (list.compare(pos, 2, "0x") != 0) return false;
        // A byte cut short ("0x" or "0x" and a kind digit at the end) is no byte at all.
        if (pos + 3 >= list.size()) return false;

        const char kind = list[pos + 2];
        // strtol may take blanks, a sign, its own "0x" and many digits here: "0x5FF" reads FF.
        const long long length = ScanHexLikeStrtol(list, pos + 3);
        if (length < 0 || length > 15) {
            reason = InvalidNumberMessage(list, pos + 3, language);
            return false;
        }
        long long* field = FieldOfKind(totals, kind);
        if (field == nullptr) {
            reason = InvalidNumberMessage(list, pos + 2, language);
            return false;
        }
        *field += length + 1;
        // On at the byte's fifth character, whatever the length of the number was.
        pos += 4;
    }

    if (totals.InputBytes + totals.InOutBytes + 2 * totals.InputWords + 2 * totals.InOutWords !=
        I) {
        reason = language.Pick(
            "Max_Input_Len doesn't match up to Sum of [0x...] of Module-statement.",
            "Max_Input_Len に指定した値が Module の [0x...] の値の総和と異なります。");
        return false;
    }
    if (totals.OutputBytes + totals.InOutBytes + 2 * totals.OutputWords + 2 * totals.InOutWords !=
        O) {
        reason = language.Pick(
            "Max_Output_Len doesn't match up to Sum of [0x...] of Module-statement.",
            "Max_Output_Len に指定した値が Module の [0x...] の値の総和と異なります。");
        return false;
    }
    return true;
}

bool CheckModuleTotals(const ModuleTotals_t& totals, int& demandData, std::string& reason,
                       const Language& language)
{
    if (totals.InputBytes != 1 || totals.InOutBytes != 1 || totals.OutputBytes != 0) {
        reason = language.Pick("[0x...] of Module-statement must be began with [0x10,0x30].",
                               "Module の [0x...] 指定の最初は [0x10,0x30] でなければなりません。");
        return false;
    }
    if ((2 * totals.InOutWords) % 6 != 0) {
        reason = language.Pick("Invalid Number of Dynamic Data at Module-statement.",
                               "Module に指定された 動的データ要求の項目数が不正です。");
        return false;
    }
    const long long D = 2 * totals.InOutWords / 6;
    if (D < 0 || D > MaxDemandData) {
        reason = language.Pick("Number of Dynamic Data at Module-statement is out of range.",
                               "Module に指定された 動的データ要求の項目数が範囲外です。");
        return false;
    }
    demandData = static_cast<int>(D);
    return true;
}

}  // namespace quorvel
