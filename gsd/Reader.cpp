#include "gsd/Reader.h"

#include "catalogue/FunctionList.h"
#include "gsd/Writer.h"
#include "gsd/WrittenForm.h"
#include "text/Ascii.h"
#include "selection/ByteRule.h"

#include <array>
#include <limits>
#include <unordered_map>

namespace quorvel {

namespace {

// The six slots, in the order in which a missing one is reported.
constexpr std::array<std::string_view, 6> SlotNames = {
    "User_Prm_Data_Len", "User_Prm_Data", "Max_Input_Len", "Max_Output_Len", "Max_Data_Len",
    "Module"};
enum Slot { UserPrmDataLen, UserPrmData, MaxInputLen, MaxOutputLen, MaxDataLen, Module };

std::string NotFoundMessage(std::string_view key, const Language& language)
{
    return std::string(key) + language.Pick(" not found.", " が存在しません。");
}

// The lengths of the file: each direction within 160 bytes, the data length their sum. On
// failure `at` is the slot of the length at fault.
bool CheckLengths(long long I, long long O, long long T, std::string& reason, Slot& at,
                  const Language& language)
{
    const std::string limit = std::to_string(MaxBytesPerDirection);
    at = MaxInputLen;
    if (I > MaxBytesPerDirection) {
        reason = language.Pick("Max_Input_Len exceeds " + limit + ".",
                               "Max_Input_Len が " + limit + " を超えています。");
        return false;
    }
    at = MaxOutputLen;
    if (O > MaxBytesPerDirection) {
        reason = language.Pick("Max_Output_Len exceeds " + limit + ".",
                               "Max_Output_Len が " + limit + " を超えています。");
        return false;
    }
    at = MaxDataLen;
    // Exact in 128 bits: the saturated readings of absurd numbers cannot wrap into a match.
    if (static_cast<__int128>(I) + O != T) {
        reason = language.Pick("Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
                               "Max_Data_Len が ( Max_Input_Len + Max_Output_Len ) に一致しません。");
        return false;
    }
    return true;
}

// The text between an opening double quote at the start and the next single one, each doubled
// quote inside counting as one; without a closing quote, everything after the opening one.
std::string ExtractQuoted(std::string_view text)
{
    std::string result;
    for (std::size_t pos = 1; pos < text.size(); ++pos) {
        if (text[pos] == '"') {
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                result.push_back('"');
                ++pos;
                continue;
            }
            break;
        }
        result.push_back(text[pos]);
    }
    return result;
}

}  // namespace

KeyValueView::KeyValueView(const Lines& lines)
{
    entries_.reserve(lines.size());
    values_.reserve(lines.size());
    valueLines_.reserve(lines.size());
    std::unordered_map<std::string, std::size_t> firstByKey;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // '=' (0x3D) is never the trail byte of a double-byte character: bytes serve.
        const std::size_t eq = line.find('=');
        Entry entry;
        std::string_view value;
        std::size_t valueLine = i;
        if (eq != std::string_view::npos) {
            entry.RawKey = line.substr(0, eq);
            entry.Key = Trim(entry.RawKey);
            entry.HasKey = true;
            const auto [first, isNew] = firstByKey.try_emplace(LowerAsciiCopy(entry.RawKey), i);
            // Each line's own value is trimmed at most once, when its key is new.
            value = isNew ? Trim(line.substr(eq + 1)) : values_[first->second];
            valueLine = first->second;
        }
        entries_.push_back(entry);
        values_.push_back(value);
        valueLines_.push_back(valueLine);
    }
}

std::string_view KeyValueView::Value(std::size_t index) const
{
    return index < values_.size() ? values_[index] : std::string_view();
}

std::size_t KeyValueView::ValueLine(std::size_t index) const
{
    return index < valueLines_.size() ? valueLines_[index] : index;
}

std::string_view Trim(std::string_view text)
{
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

long long ReadDecimal(std::string_view text)
{
    constexpr long long Max = std::numeric_limits<long long>::max();
    constexpr long long Min = std::numeric_limits<long long>::min();
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulated as a negative number, whose range reaches the minimum.
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        if (value < (Min + digit) / 10) {
            value = Min;
        } else {
            value = value * 10 - digit;
        }
    }
    if (negative)
        return value;
    return value == Min ? Max : -value;
}

std::string UndefinedErrorText(const Language& language)
{
    return language.Pick("Undefined Error Occurred !!", "不明です。");
}

std::string RestoreDescription(const KeyValueView& view)
{
    std::string_view text = "\"ZEL_K\"";
    const auto& entries = view.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].HasKey && entries[i].Key == "Model_Name")
            text = view.Value(i);
    if (!text.empty() && text.front() == '"')
        return ExtractQuoted(text);
    return std::string(text);
}

bool CheckHeader(const Lines& lines, std::string& reason, GsdDocument& document,
                 const Catalogue_t& catalogue, const Language& language, std::size_t* faultLine)
{
    const KeyValueView view(lines);
    const auto faultAt = [&](std::size_t line) {
        if (faultLine) *faultLine = line;
        return false;
    };
    bool vendorFound = false;
    bool identFound = false;
    const auto& entries = view.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].HasKey)
            continue;
        if (entries[i].Key == "Vendor_Name") {
            if (view.Value(i) != VendorNameValue) {
                reason = language.Pick(
                    "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
                    "Vendor_Name が不適切（ \"TOVANE INSTRUMENT INC.\" でない ）です。");
                return faultAt(view.ValueLine(i));
            }
            vendorFound = true;
        } else if (entries[i].Key == "Ident_Number") {
            if (view.Value(i) != IdentNumberValue) {
                reason = language.Pick(
                    std::string("Ident_Number is invalid.( not ") + IdentNumberValue + " )",
                    std::string("Ident_Number が不適切（ ") + IdentNumberValue + " でない ）です。");
                return faultAt(view.ValueLine(i));
            }
            identFound = true;
        }
    }
    if (!vendorFound) {
        reason = NotFoundMessage("Vendor_Name", language);
        return faultAt(NoLine);
    }
    if (!identFound) {
        reason = NotFoundMessage("Ident_Number", language);
        return faultAt(NoLine);
    }
    return CheckAndRestore(view, reason, document, catalogue, language, faultLine);
}

bool CheckAndRestore(const KeyValueView& view, std::string& reason, GsdDocument& document,
                     const Catalogue_t& catalogue, const Language& language, std::size_t* faultLine)
{
    std::array<std::string_view, SlotNames.size()> slots;
    std::array<std::size_t, SlotNames.size()> slotLines;
    slotLines.fill(NoLine);
    const auto& entries = view.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].HasKey)
            continue;
        for (std::size_t s = 0; s < SlotNames.size(); ++s) {
            if (entries[i].Key == SlotNames[s]) {
                slots[s] = view.Value(i);
                slotLines[s] = view.ValueLine(i);
            }
        }
    }
    const auto faultAt = [&](std::size_t slot) {
        if (faultLine) *faultLine = slot < slotLines.size() ? slotLines[slot] : NoLine;
        return false;
    };
    for (std::size_t s = 0; s < SlotNames.size(); ++s) {
        if (slots[s].empty()) {
            reason = NotFoundMessage(SlotNames[s], language);
            return faultAt(NoLine);
        }
    }

    const long long I = ReadDecimal(slots[MaxInputLen]);
    const long long O = ReadDecimal(slots[MaxOutputLen]);
    const long long T = ReadDecimal(slots[MaxDataLen]);
    Slot lengthAtFault = MaxInputLen;
    if (!CheckLengths(I, O, T, reason, lengthAtFault, language))
        return faultAt(lengthAtFault);

    ModuleTotals_t totals;
    if (!DecodeModuleStatement(slots[Module], I, O, totals, reason, language))
        return faultAt(Module);
    int demandData = 0;
    if (!CheckModuleTotals(totals, demandData, reason, language))
        return faultAt(Module);
    int controllers = 0;
    DequeFunctionID input;
    DequeFunctionID output;
    if (!DecodeUserPrmData(slots[UserPrmData], slots[UserPrmDataLen], totals, reason, controllers,
                           input, output, language))
        return faultAt(UserPrmData);
    LookupFunctionNames(input, catalogue, language);
    LookupFunctionNames(output, catalogue, language);

    document.InputParams = std::move(input);
    document.OutputParams = std::move(output);
    document.ConnectedControllers = controllers;
    document.NumberOfDemandData = demandData;
    document.Description = RestoreDescription(view);
    return true;
}

std::string NotWrittenByThisEditorMessage(std::string_view reason, const Language& language)
{
    return language.Pick("This GSD File is not written by this GSD File Editor.\n\n"
                         "Error reason is: \n\t",
                         "この GSD ファイルは、この GSD ファイル エディタで\n"
                         "作成されたものでは ありません。\n\nエラーの原因は、\n\t") +
           std::string(reason);
}

GsdReadResult ReadGSDContent(std::string_view content, const Catalogue_t& catalogue,
                             const Language& language, GsdReading reading)
{
    GsdReadResult result;
    // The lines are split in the file's own code page; of its texts only the description is
    // shown, so only the description is converted to the run's.
    const CodePage filePage = ReadingPage(content, language.Page);
    Lines lines;
    std::vector<std::size_t> lineNumbers;
    ReadLines(content, lines, filePage, lineNumbers);
    result.Reason = UndefinedErrorText(language);
    std::size_t faultLine = NoLine;
    if (!CheckHeader(lines, result.Reason, result.Document, catalogue, language, &faultLine)) {
        result.Status = GsdReadResult::Status::Invalid;
        if (faultLine < lineNumbers.size()) result.Line = lineNumbers[faultLine];
        return result;
    }
    result.Status = GsdReadResult::Status::Ok;
    // The written form is that of the file's own code page; the description is shown in the
    // run's.
    if (reading == GsdReading::Strict &&
        !CheckWrittenForm(content, result.Document, result.Reason, result.Line, language))
        result.Status = GsdReadResult::Status::Invalid;
    else
        result.Document.Description = language.Page.ConvertFrom(result.Document.Description, filePage);
    return result;
}

GsdReadResult ReadGSDFile(const std::string& path, const Catalogue_t& catalogue,
                          const Language& language, GsdReading reading)
{
    std::string content;
    if (!ReadWholeFile(path, content)) {
        GsdReadResult result;
        result.Status = GsdReadResult::Status::CannotOpen;
        result.Reason = CannotOpenFileMessage(language);
        return result;
    }
    return ReadGSDContent(content, catalogue, language, reading);
}

}  // namespace quorvel
