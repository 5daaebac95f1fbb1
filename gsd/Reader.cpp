#include "gsd/Reader.h"

#include "catalogue/FunctionList.h"
#include "catalogue/LineReader.h"
#include "gsd/Writer.h"
#include "gsd/WrittenForm.h"
#include "selection/ByteRule.h"
#include "text/Ascii.h"
#include "text/ReadFile.h"

#include <array>
#include <limits>
#include <new>
#include <unordered_map>

namespace quorvel {

namespace {

// The six slots, in the order in which a missing one is reported.
constexpr std::array<std::string_view, 6> SlotNames = {"User_Prm_Data_Len", "User_Prm_Data",
                                                       "Max_Input_Len",     "Max_Output_Len",
                                                       "Max_Data_Len",      "Module"};
enum Slot { UserPrmDataLen, UserPrmData, MaxInputLen, MaxOutputLen, MaxDataLen, Module };

std::string NotFoundMessage(std::string_view key, const Language& language)
{
    return std::string(key) + language.Pick(" not found.", " が存在しません。");
}

// The lengths of the file: each direction within 160 bytes, the data length their sum. On
// failure `at` is the slot of the length at fault.
bool CheckLengths(long long I, long long O, long long T, std::string& reason, Slot& at,
                  const Language& language, bool withinLimits = true)
{
    const std::string limit = std::to_string(MaxBytesPerDirection);
    at = MaxInputLen;
    if (withinLimits && I > MaxBytesPerDirection) {
        reason = language.Pick("Max_Input_Len exceeds " + limit + ".",
                               "Max_Input_Len が " + limit + " を超えています。");
        return false;
    }
    at = MaxOutputLen;
    if (withinLimits && O > MaxBytesPerDirection) {
        reason = language.Pick("Max_Output_Len exceeds " + limit + ".",
                               "Max_Output_Len が " + limit + " を超えています。");
        return false;
    }
    at = MaxDataLen;
    // Exact in 128 bits: the saturated readings of absurd numbers cannot wrap into a match.
    if (static_cast<__int128>(I) + O != T) {
        reason =
            language.Pick("Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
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

// Keys compared without regard to ASCII case, hashed the same way.
struct FoldedHash {
    std::size_t operator()(std::string_view text) const
    {
        std::size_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : text)
            hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
        return hash;
    }
};
struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        return EqualsIgnoringAsciiCase(a, b);
    }
};

// The value rule of a key: the trimmed text after '=' of the first line whose untrimmed key is
// the same, compared without regard to case. Keys and values are views into the lines, which
// must outlive it; each value is trimmed once, when its key is new.
class FirstValues {
public:
    struct Value {
        std::string_view Text;
        std::size_t Line = NoLine;  // the line it stands on (the caller's numbering)
    };

    // The value of the raw key of the line `line`.
    Value Resolve(std::string_view rawKey, std::string_view afterEquals, std::size_t line)
    {
        const auto [first, isNew] = first_.try_emplace(rawKey);
        if (isNew) first->second = {Trim(afterEquals), line};
        return first->second;
    }

private:
    std::unordered_map<std::string_view, Value, FoldedHash, FoldedEqual> first_;
};

// What the checks read from the key lines of a file, gathered one line at a time: a line counts
// by its trimmed key and its key's value only, so that no line need be kept.
class HeaderScan {
public:
    // Shorter lines hold no checked key: "Module=" is the shortest that does.
    static constexpr std::size_t kShortestKeyLine = 7;

    // Takes one logical line, `number` in the caller's numbering of lines. Only the values of
    // keys that the checks read are resolved.
    void AddLine(std::string_view line, std::size_t number, FirstValues& values)
    {
        // Inline, as most lines of a file of many lines are too short to hold a checked key.
        if (line.size() >= kShortestKeyLine) AddLongerLine(line, number, values);
    }

    // Takes one line's trimmed key and its key's value.
    void AddEntry(std::string_view key, FirstValues::Value value)
    {
        if (key == "Vendor_Name") {
            if (fault_ == Fault::None && value.Text != VendorNameValue) {
                fault_ = Fault::Vendor;
                faultLine_ = value.Line;
            }
            vendorFound_ = true;
        } else if (key == "Ident_Number") {
            if (fault_ == Fault::None && value.Text != IdentNumberValue) {
                fault_ = Fault::Ident;
                faultLine_ = value.Line;
            }
            identFound_ = true;
        } else if (key == "Model_Name") {
            description_ = value.Text;
            descriptionLine_ = value.Line;
        }
        for (std::size_t s = 0; s < SlotNames.size(); ++s)
            if (key == SlotNames[s]) slots_[s] = value;
    }

    // The vendor and ident number: the first line of either with a wrong value, then each
    // missing. On failure `faultLine` is the line of the value at fault, or NoLine.
    bool CheckVendorAndIdent(std::string& reason, std::size_t& faultLine,
                             const Language& language) const
    {
        faultLine = faultLine_;
        if (fault_ == Fault::Vendor) {
            reason =
                language.Pick("Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
                              "Vendor_Name が不適切（ \"TOVANE INSTRUMENT INC.\" でない ）です。");
            return false;
        }
        if (fault_ == Fault::Ident) {
            reason = language.Pick(
                std::string("Ident_Number is invalid.( not ") + IdentNumberValue + " )",
                std::string("Ident_Number が不適切（ ") + IdentNumberValue + " でない ）です。");
            return false;
        }
        if (!vendorFound_) {
            reason = NotFoundMessage("Vendor_Name", language);
            return false;
        }
        if (!identFound_) {
            reason = NotFoundMessage("Ident_Number", language);
            return false;
        }
        return true;
    }

    // The six slots (the first empty one, in the order of SlotNames, is missing), the lengths,
    // the module statement and the user parameter data, in that order; on success fills
    // `document` with both selections (names from `catalogue`), both settings and the
    // description, and leaves it untouched otherwise. On failure `faultLine` is the line of the
    // value at fault, or NoLine.
    bool Restore(std::string& reason, std::size_t& faultLine, GsdDocument& document,
                 const FunctionIndex& catalogue, const Language& language) const;

    // The vendor and ident number, then the rest (Restore).
    bool Check(std::string& reason, std::size_t& faultLine, GsdDocument& document,
               const FunctionIndex& catalogue, const Language& language) const
    {
        return CheckVendorAndIdent(reason, faultLine, language) &&
               Restore(reason, faultLine, document, catalogue, language);
    }

    // Whether the lengths must stay within the per-direction limit (false only for the text of
    // an unsaved document, which may pass it while the user is still at work).
    bool WithinLimits = true;

    // The line of the value that Description() restores; NoLine without a Model_Name line.
    std::size_t DescriptionLine() const { return descriptionLine_; }

    // The description as the last Model_Name line gives it (ZEL_K without one): a value that
    // begins with a double quote becomes the text up to the next single double quote, a doubled
    // one inside counting as one and the rest dropped; without a closing quote, all the text
    // after the opening one (doubled quotes still counting as one). Any other value, an empty
    // one included, stands as it is. Quotes left inside are kept: the window's change handler
    // removes them.
    std::string Description() const
    {
        const std::string_view text = description_;
        if (!text.empty() && text.front() == '"') return ExtractQuoted(text);
        return std::string(text);
    }

private:
    void AddLongerLine(std::string_view line, std::size_t number, FirstValues& values)
    {
        // '=' (0x3D) is never the trail byte of a double-byte character: bytes serve.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view rawKey = line.substr(0, eq);
        const std::string_view key = Trim(rawKey);
        // The first line of a raw key may differ from a checked key in case only; it gives the
        // value of the later lines of that raw key.
        if (!IsCheckedKeyIgnoringCase(key)) return;
        AddEntry(key, values.Resolve(rawKey, line.substr(eq + 1), number));
    }

    static bool IsCheckedKeyIgnoringCase(std::string_view key)
    {
        if (key.size() < 6 || key.size() > 17) return false;  // the shortest and longest names
        for (std::string_view name :
             {std::string_view("Vendor_Name"), std::string_view("Ident_Number"),
              std::string_view("Model_Name")})
            if (EqualsIgnoringAsciiCase(key, name)) return true;
        for (std::string_view name : SlotNames)
            if (EqualsIgnoringAsciiCase(key, name)) return true;
        return false;
    }

    enum class Fault { None, Vendor, Ident } fault_ = Fault::None;
    std::size_t faultLine_ = NoLine;
    bool vendorFound_ = false;
    bool identFound_ = false;
    std::array<FirstValues::Value, SlotNames.size()> slots_;
    std::string_view description_ = "\"ZEL_K\"";
    std::size_t descriptionLine_ = NoLine;
};

// Every logical line of `content`, one at a time.
struct ScannedContent {
    ScannedContent(std::string_view content, const CodePage& page) : Reader(content, page)
    {
        Reader.ForEach(
            [this](std::string_view line, std::size_t number) {
                Scan.AddLine(line, number, Values);
                return true;
            },
            HeaderScan::kShortestKeyLine);
    }
    LineReader Reader;  // holds the joined lines that the values point into
    FirstValues Values;
    HeaderScan Scan;
};

}  // namespace

std::string_view Trim(std::string_view text)
{
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

long long ReadDecimal(std::string_view text)
{
    constexpr long long Max = std::numeric_limits<long long>::max();
    constexpr long long Min = std::numeric_limits<long long>::min();
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) ++pos;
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
    if (negative) return value;
    return value == Min ? Max : -value;
}

std::string UndefinedErrorText(const Language& language)
{
    return language.Pick("Undefined Error Occurred !!", "不明です。");
}

namespace {

bool HeaderScan::Restore(std::string& reason, std::size_t& faultLine, GsdDocument& document,
                         const FunctionIndex& catalogue, const Language& language) const
{
    const auto faultAt = [&](std::size_t slot) {
        faultLine = slot < slots_.size() ? slots_[slot].Line : NoLine;
        return false;
    };
    for (std::size_t s = 0; s < SlotNames.size(); ++s) {
        if (slots_[s].Text.empty()) {
            reason = NotFoundMessage(SlotNames[s], language);
            return faultAt(NoLine);
        }
    }

    const long long I = ReadDecimal(slots_[MaxInputLen].Text);
    const long long O = ReadDecimal(slots_[MaxOutputLen].Text);
    const long long T = ReadDecimal(slots_[MaxDataLen].Text);
    Slot lengthAtFault = MaxInputLen;
    if (!CheckLengths(I, O, T, reason, lengthAtFault, language, WithinLimits))
        return faultAt(lengthAtFault);

    ModuleTotals_t totals;
    if (!DecodeModuleStatement(slots_[Module].Text, I, O, totals, reason, language))
        return faultAt(Module);
    int demandData = 0;
    if (!CheckModuleTotals(totals, demandData, reason, language)) return faultAt(Module);
    int controllers = 0;
    DequeFunctionID input;
    DequeFunctionID output;
    if (!DecodeUserPrmData(slots_[UserPrmData].Text, slots_[UserPrmDataLen].Text, totals, reason,
                           controllers, input, output, language))
        return faultAt(UserPrmData);
    LookupFunctionNames(input, catalogue, language);
    LookupFunctionNames(output, catalogue, language);

    document.InputParams = std::move(input);
    document.OutputParams = std::move(output);
    document.ConnectedControllers = controllers;
    document.NumberOfDemandData = demandData;
    document.Description = Description();
    return true;
}

}  // namespace

std::string NotWrittenByThisEditorMessage(std::string_view reason, const Language& language)
{
    return language.Pick(
               "This GSD File is not written by this GSD File Editor.\n\n"
               "Error reason is: \n\t",
               "この GSD ファイルは、この GSD ファイル エディタで\n"
               "作成されたものでは ありません。\n\nエラーの原因は、\n\t") +
           std::string(reason);
}

GsdReadResult ReadGSDContent(std::string_view content, const FunctionIndex& catalogue,
                             const Language& language, GsdReading reading)
{
    GsdReadResult result;
    try {
        // The lines are split in the file's own code page; of its texts only the description is
        // shown, so only the description is converted to the run's. Line by line: only the
        // values of the checked keys are kept, so a file of many lines takes no memory per
        // line. The lines are numbered as in the file.
        const CodePage filePage = ReadingPage(content, language.Page);
        ScannedContent scanned(content, filePage);
        scanned.Scan.WithinLimits = reading != GsdReading::BeyondLimits;
        result.Reason = UndefinedErrorText(language);
        std::size_t faultLine = NoLine;
        if (!scanned.Scan.Check(result.Reason, faultLine, result.Document, catalogue, language)) {
            result.Status = GsdReadResult::Status::Invalid;
            if (faultLine != NoLine) result.Line = faultLine;
            return result;
        }
        result.Status = GsdReadResult::Status::Ok;
        if (scanned.Scan.DescriptionLine() != NoLine)
            result.DescriptionLine = scanned.Scan.DescriptionLine();
        result.FilePage = filePage;
        result.FileDescription = result.Document.Description;
        // The written form is compared in the file's own code page. A file that is the written
        // form of a run of the other code page is not what this run writes: it is told so, by
        // its code page, rather than by a line that differs only in the description's bytes.
        // The description is shown in the run's code page.
        if (reading == GsdReading::Strict) {
            if (!CheckWrittenForm(content, result.Document, result.Reason, result.Line, language,
                                  filePage)) {
                result.Status = GsdReadResult::Status::Invalid;
                return result;
            }
            if (filePage != language.Page) {
                result.Status = GsdReadResult::Status::Invalid;
                result.Reason =
                    language.Pick("written with ", "次のコードページで書かれています：") +
                    filePage.Name();
                result.WrittenInOtherPage = filePage;
                return result;
            }
        }
        result.Document.Description =
            language.Page.ConvertFrom(result.Document.Description, filePage);
    } catch (const std::bad_alloc&) {
        result = GsdReadResult();
        result.Status = GsdReadResult::Status::OutOfMemory;
        result.Reason = OutOfMemoryMessage(language);
    }
    return result;
}

GsdReadResult ReadGSDFile(const std::string& path, const FunctionIndex& catalogue,
                          const Language& language, GsdReading reading)
{
    GsdReadResult result;
    try {
        std::string content;
        if (!ReadFileContent(path, content, result.ErrorNumber)) {
            result.Status = GsdReadResult::Status::CannotOpen;
            result.Reason = CannotOpenFileMessage(language);
            return result;
        }
        return ReadGSDContent(content, catalogue, language, reading);
    } catch (const std::bad_alloc&) {
        result.Status = GsdReadResult::Status::OutOfMemory;
        result.Reason = OutOfMemoryMessage(language);
    }
    return result;
}

}  // namespace quorvel
