#include "gsd/HexScan.h"
#include "gsd/Reader.h"
#include "selection/ByteRule.h"
#include "text/Ascii.h"

#include <vector>

namespace quorvel {

namespace {

// Reads the "0x.." values of the data (commas already blanks) into `values`; false at the first
// text that is not such a value or a value outside 0 to 255.
bool ScanValues(std::string_view text, std::vector<int>& values)
{
    std::size_t pos = 0;
    for (;;) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        if (pos == text.size()) return true;
        if (text.compare(pos, 2, "0x") != 0) return false;
        // The number begins right after "0x": a blank there (a comma became one) is no
        // number, so "0x" with no digits after it is the value 0, even when another value
        // follows ("0x,0x01" is the values 0 and 1, not 1 twice as strtol would skip ahead).
        const bool numberFollows = pos + 2 < text.size() && !IsBlank(text[pos + 2]);
        const long long value = numberFollows ? ScanHexLikeStrtol(text, pos + 2) : 0;
        if (value < 0 || value > 255) return false;
        values.push_back(static_cast<int>(value));
        pos += 2;
        while (pos < text.size() && IsHexDigit(text[pos])) ++pos;
    }
}

}  // namespace

bool DecodeUserPrmData(std::string_view data, std::string_view length, const ModuleTotals_t& totals,
                       std::string& reason, int& controllers, DequeFunctionID& input,
                       DequeFunctionID& output, const Language& language)
{
    std::string text(data);
    for (char& c : text)
        if (c == ',') c = ' ';

    reason = language.Pick("There is Invalid Character near [0x] in User_Prm_Data-statement.",
                           "User_Prm_Data の [0x] 付近に不正な文字が見つかりました。");
    std::vector<int> values;
    if (!ScanValues(text, values)) return false;
    const long long count = static_cast<long long>(values.size());

    if (count != ReadDecimal(length)) {
        reason = language.Pick(
            "User_Prm_Data_Len value doesn't match up to Number of User_Prm_Data Items.",
            "User_Prm_Data_Len の値が User_Prm_Data のデータ数と一致していません。");
        return false;
    }
    // Data too short to hold the four fixed bytes fails here too, before any of them is read.
    if (count < 4 || values[0] != 0) {
        reason = language.Pick("User_Prm_Data must be began with [0x00].",
                               "User_Prm_Data の最初は [0x00] でなければなりません。");
        return false;
    }

    const int C = values[2] * 256 + values[3];
    if (C < MinConnectedControllers || C > MaxControllers) {
        reason =
            language.Pick("Connected Controllers out of range in User_Prm_Data: ",
                          "User_Prm_Data に指定された 接続コントローラ台数の値が範囲外です：") +
            std::to_string(C) + language.Pick("", " 台");
        return false;
    }
    if ((2 * totals.InputWords) % C != 0) {
        reason = language.Pick(
            "Connected Controllers doesn't match up to Multiple of Read-Word-Count Specified in "
            "Module-statement.",
            "User_Prm_Data に指定された 接続コントローラ台数の値が、Module "
            "に指定された読み出しワード数の倍数になっていません。");
        return false;
    }
    if ((2 * totals.OutputWords) % C != 0) {
        reason = language.Pick(
            "Connected Controllers doesn't match up to Multiple of Written-Word-Count Specified in "
            "Module-statement.",
            "User_Prm_Data に指定された 接続コントローラ台数の値が、Module "
            "に指定された書き込みワード数の倍数になっていません。");
        return false;
    }
    if ((count - 4) % 2 != 0) {
        reason = language.Pick("Number of User_Prm_Data Items must be Multiple of 2.",
                               "User_Prm_Data に指定されたデータ数が ２で割り切れません。");
        return false;
    }

    // The first S values after the fixed four belong to input functions; a pair that starts
    // below S is an input function even when S is odd.
    const long long S = 2 * totals.InputWords / C;
    for (long long k = 4; k < count; k += 2) {
        const FunctionID_t record = MakeFunctionID(static_cast<unsigned char>(values[k]),
                                                   static_cast<unsigned char>(values[k + 1]));
        (k - 4 < S ? input : output).push_back(record);
    }
    controllers = C;
    return true;
}

void LookupFunctionNames(DequeFunctionID& functions, const FunctionIndex& catalogue,
                         const Language& language)
{
    for (FunctionID_t& record : functions) {
        if (const FunctionID_t* known = catalogue.Find(record)) {
            record.Name = known->Name;
            record.Flag1 = known->Flag1;
            record.Flag2 = known->Flag2;
            record.Flag3 = known->Flag3;
        } else {
            record.Name = language.Pick("Unknown Function Number...", "不明な機能番号");
            record.Flag1 = record.Flag2 = record.Flag3 = false;
        }
    }
}

}  // namespace quorvel
