#pragma once

// Plain second readings of the module statement and the user parameter data, written for the
// fuzz targets to compare the real decoders with: one straight pass per rule, the C library's
// own strtol for the numbers, English messages. Where the format leaves a case open (a byte
// cut short by the end of the text, fewer than four values), the reading says so and the
// targets compare nothing but "refused".

#include "gsd/Reader.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::fuzz {

struct ReferenceResult {
    enum class Kind { Accepted, Refused, Open } Outcome = Kind::Refused;
    std::string Reason;          // for Refused (English); for the invalid-number message,
    bool InvalidNumber = false;  // only the (whole UTF-8) character after it is given in Reason
    ModuleTotals_t Totals;       // module statement
    int Controllers = 0;         // user parameter data
    std::vector<std::string> Input, Output;  // user parameter data: the identifier pairs
};

inline bool ListBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// strtol(text + pos, nullptr, 16) on a terminated copy of the rest of the text.
inline long HexStrtol(std::string_view text, std::size_t pos)
{
    const std::string rest(text.substr(pos));
    return std::strtol(rest.c_str(), nullptr, 16);
}

// The UTF-8 character that starts at `pos`, whole.
inline std::string WholeCharacter(std::string_view text, std::size_t pos)
{
    return std::string(text.substr(pos, CodePage::FromName("UTF-8").CharLength(text, pos)));
}

inline ReferenceResult ReferenceModuleStatement(std::string_view value, long long I, long long O)
{
    ReferenceResult r;
    std::string text(value);
    const std::size_t open = text.find('"');
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) {
        r.Reason = "Device-name enclosed in [\"] not found in Module-statement.";
        return r;
    }
    for (std::size_t i = close + 1; i < text.size(); ++i)
        if (text[i] == ',') text[i] = ' ';
    ModuleTotals_t& t = r.Totals;
    for (std::size_t pos = close + 1; pos < text.size();) {
        while (pos < text.size() && ListBlank(text[pos])) ++pos;
        if (text.compare(pos, 2, "0x") != 0) {
            r.Reason = "There is Invalid Character near [0x] in Module-statement.";
            return r;
        }
        if (pos + 3 >= text.size()) {
            r.Outcome = ReferenceResult::Kind::Open;
            return r;
        }
        const long number = HexStrtol(text, pos + 3);
        const long long count = number < 0 || number > 15 ? 0 : number + 1;
        if (count == 0) {
            r.InvalidNumber = true;
            r.Reason = WholeCharacter(text, pos + 3);
            return r;
        }
        switch (text[pos + 2]) {
        case '1':
            t.InputBytes += count;
            break;
        case '2':
            t.OutputBytes += count;
            break;
        case '3':
            t.InOutBytes += count;
            break;
        case '5':
            t.InputWords += count;
            break;
        case '6':
            t.OutputWords += count;
            break;
        case '7':
            t.InOutWords += count;
            break;
        default:
            r.InvalidNumber = true;
            r.Reason = WholeCharacter(text, pos + 2);
            return r;
        }
        pos += 4;
    }
    if (t.InputBytes + t.InOutBytes + 2 * t.InputWords + 2 * t.InOutWords != I) {
        r.Reason = "Max_Input_Len doesn't match up to Sum of [0x...] of Module-statement.";
        return r;
    }
    if (t.OutputBytes + t.InOutBytes + 2 * t.OutputWords + 2 * t.InOutWords != O) {
        r.Reason = "Max_Output_Len doesn't match up to Sum of [0x...] of Module-statement.";
        return r;
    }
    r.Outcome = ReferenceResult::Kind::Accepted;
    return r;
}

// The number of dynamic data requests, or -1 with `reason`.
inline int ReferenceModuleTotals(const ModuleTotals_t& t, std::string& reason)
{
    if (t.InputBytes != 1 || t.InOutBytes != 1 || t.OutputBytes != 0) {
        reason = "[0x...] of Module-statement must be began with [0x10,0x30].";
        return -1;
    }
    if ((2 * t.InOutWords) % 6 != 0) {
        reason = "Invalid Number of Dynamic Data at Module-statement.";
        return -1;
    }
    const long long d = 2 * t.InOutWords / 6;
    if (d < 0 || d > 10) {
        reason = "Number of Dynamic Data at Module-statement is out of range.";
        return -1;
    }
    return static_cast<int>(d);
}

inline ReferenceResult ReferenceUserPrmData(std::string_view value, std::string_view length,
                                            const ModuleTotals_t& t)
{
    ReferenceResult r;
    std::string text(value);
    for (char& c : text)
        if (c == ',') c = ' ';
    std::vector<long> values;
    for (std::size_t pos = 0;;) {
        while (pos < text.size() && ListBlank(text[pos])) ++pos;
        if (pos >= text.size()) break;
        if (text.compare(pos, 2, "0x") != 0) {
            r.Reason = "There is Invalid Character near [0x] in User_Prm_Data-statement.";
            return r;
        }
        // The number begins right after "0x": a blank there is no number, and no digits give 0.
        const bool numberFollows = pos + 2 < text.size() && !ListBlank(text[pos + 2]);
        const long v = numberFollows ? HexStrtol(text, pos + 2) : 0;
        if (v < 0 || v > 255) {
            r.Reason = "There is Invalid Character near [0x] in User_Prm_Data-statement.";
            return r;
        }
        values.push_back(v);
        pos += 2;
        while (pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    }
    const long long count = static_cast<long long>(values.size());
    if (count != ReadDecimal(length)) {
        r.Reason = "User_Prm_Data_Len value doesn't match up to Number of User_Prm_Data Items.";
        return r;
    }
    if (count < 4) {
        r.Outcome = ReferenceResult::Kind::Open;
        return r;
    }
    if (values[0] != 0) {
        r.Reason = "User_Prm_Data must be began with [0x00].";
        return r;
    }
    const long c = values[2] * 256 + values[3];
    if (c < 1 || c > 31) {
        r.Reason = "Connected Controllers out of range in User_Prm_Data: " + std::to_string(c);
        return r;
    }
    if ((2 * t.InputWords) % c != 0) {
        r.Reason =
            "Connected Controllers doesn't match up to Multiple of Read-Word-Count Specified in "
            "Module-statement.";
        return r;
    }
    if ((2 * t.OutputWords) % c != 0) {
        r.Reason =
            "Connected Controllers doesn't match up to Multiple of Written-Word-Count Specified in "
            "Module-statement.";
        return r;
    }
    if ((count - 4) % 2 != 0) {
        r.Reason = "Number of User_Prm_Data Items must be Multiple of 2.";
        return r;
    }
    const long long s = 2 * t.InputWords / c;
    for (long long k = 4; k < count; k += 2) {
        const std::string pair{static_cast<char>(values[k]), static_cast<char>(values[k + 1])};
        (k - 4 < s ? r.Input : r.Output).push_back(pair);
    }
    r.Controllers = static_cast<int>(c);
    r.Outcome = ReferenceResult::Kind::Accepted;
    return r;
}

// The real decoder's English invalid-number message without the character that follows it (its
// wording is the decoder's own).
inline const std::string& InvalidNumberText()
{
    static const std::string text = [] {
        Language english;
        english.Page = CodePage::FromName("UTF-8");
        ModuleTotals_t totals;
        std::string reason;
        DecodeModuleStatement("\"x\" 0x4F", 0, 0, totals, reason, english);
        return reason.substr(0, reason.size() - 1);
    }();
    return text;
}

}  // namespace quorvel::fuzz
