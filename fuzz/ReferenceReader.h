#pragma once

// A plain second reading of a whole GSD file, for the fuzz targets to compare the real reader
// with: the logical lines, the key and value rule, the order of the checks and their English
// messages, the restored document. UTF-8 only, where every delimiter is a whole character.
// It builds on the second readings of the two decoders; where they leave a case open, so does
// this one.

#include "ReferenceDecoders.h"

#include "catalogue/FunctionID.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvel::fuzz {

inline bool LineBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline std::vector<std::string> ReferenceLines(std::string_view content)
{
    std::vector<std::string> lines;
    std::string pending;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string line(content.substr(start, end - start));
        start = end + 1;
        while (!line.empty() && line.back() == '\r') line.pop_back();  // every CR of the line end
        std::size_t first = 0;
        while (first < line.size() && LineBlank(line[first])) ++first;
        if (first == line.size() || line[first] == ';') continue;
        if (line.back() == '\\') {
            pending += line.substr(first, line.size() - 1 - first);
            continue;
        }
        pending += line;
        lines.push_back(pending);
        pending.clear();
    }
    if (!pending.empty()) lines.push_back(pending);
    return lines;
}

inline std::string TrimLow(std::string_view text)
{
    std::size_t a = 0, b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= 32) ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= 32) --b;
    return std::string(text.substr(a, b - a));
}

inline std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

struct ReferenceRead {
    ReferenceResult::Kind Outcome = ReferenceResult::Kind::Refused;
    std::string Reason;          // Refused: the whole English reason, except for the invalid-number
    bool InvalidNumber = false;  // message of the module statement (only its character)
    int Controllers = 0, DemandData = 0;
    std::vector<std::string> Input, Output;
    std::string Description;
};

inline ReferenceRead ReferenceReadGsd(std::string_view content)
{
    using Kind = ReferenceResult::Kind;
    ReferenceRead r;
    const std::vector<std::string> lines = ReferenceLines(content);
    struct KeyValue {
        bool HasKey = false;
        std::string Key;
        const std::string* Value = nullptr;  // in firstValue
    };
    // The value of a key comes from the first line whose untrimmed key is the same, ignoring case.
    std::vector<KeyValue> view(lines.size());
    std::unordered_map<std::string, std::string> firstValue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        view[i].HasKey = true;
        view[i].Key = TrimLow(line.substr(0, eq));
        const auto [first, isNew] = firstValue.try_emplace(Folded(line.substr(0, eq)));
        if (isNew) first->second = TrimLow(line.substr(eq + 1));
        view[i].Value = &first->second;
    }

    bool vendor = false, ident = false;
    for (const KeyValue& kv : view) {
        if (kv.HasKey && kv.Key == "Vendor_Name") {
            if (*kv.Value != "\"TOVANE INSTRUMENT INC.\"") {
                r.Reason = "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )";
                return r;
            }
            vendor = true;
        }
        if (kv.HasKey && kv.Key == "Ident_Number") {
            if (*kv.Value != "0x05AA") {
                r.Reason = "Ident_Number is invalid.( not 0x05AA )";
                return r;
            }
            ident = true;
        }
    }
    if (!vendor || !ident) {
        r.Reason = vendor ? "Ident_Number not found." : "Vendor_Name not found.";
        return r;
    }

    const char* const names[] = {"User_Prm_Data_Len", "User_Prm_Data", "Max_Input_Len",
                                 "Max_Output_Len",    "Max_Data_Len",  "Module"};
    std::string slots[6];
    for (const KeyValue& kv : view)
        for (int s = 0; s < 6; ++s)
            if (kv.HasKey && kv.Key == names[s]) slots[s] = *kv.Value;
    for (int s = 0; s < 6; ++s)
        if (slots[s].empty()) {
            r.Reason = std::string(names[s]) + " not found.";
            return r;
        }
    const long long I = ReadDecimal(slots[2]), O = ReadDecimal(slots[3]), T = ReadDecimal(slots[4]);
    if (I > 160) {
        r.Reason = "Max_Input_Len exceeds 160.";
        return r;
    }
    if (O > 160) {
        r.Reason = "Max_Output_Len exceeds 160.";
        return r;
    }
    if (static_cast<__int128>(I) + O != T) {
        r.Reason = "Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].";
        return r;
    }
    const ReferenceResult module = ReferenceModuleStatement(slots[5], I, O);
    if (module.Outcome != Kind::Accepted) {
        r.Outcome = module.Outcome;
        r.Reason = module.Reason;
        r.InvalidNumber = module.InvalidNumber;
        return r;
    }
    r.DemandData = ReferenceModuleTotals(module.Totals, r.Reason);
    if (r.DemandData < 0) return r;
    const ReferenceResult prm = ReferenceUserPrmData(slots[1], slots[0], module.Totals);
    if (prm.Outcome != Kind::Accepted) {
        r.Outcome = prm.Outcome;
        r.Reason = prm.Reason;
        return r;
    }
    r.Controllers = prm.Controllers;
    r.Input = prm.Input;
    r.Output = prm.Output;

    std::string description = "\"ZEL_K\"";
    for (const KeyValue& kv : view)
        if (kv.HasKey && kv.Key == "Model_Name") description = *kv.Value;
    if (!description.empty() && description.front() == '"') {
        std::string inner;
        std::size_t pos = 1;
        for (; pos < description.size(); ++pos) {
            if (description[pos] != '"') {
                inner += description[pos];
            } else if (pos + 1 < description.size() && description[pos + 1] == '"') {
                inner += '"';
                ++pos;
            } else {
                break;
            }
        }
        // Without a closing quote the description is open: the real reader keeps the rest.
        if (pos >= description.size()) {
            r.Outcome = Kind::Open;
            return r;
        }
        description = inner;
    }
    r.Description = description;
    r.Outcome = Kind::Accepted;
    return r;
}

}  // namespace quorvel::fuzz
