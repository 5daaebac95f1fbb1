/*
 * Turns an identifier argument into a function record, prepares a description for saving, and
 * decides whether a document may be saved. The parser tries one spelling after another, and the
 * order settles which reading a text gets. Validation checks the fields first, then the sizes that
 * follow from them, and last writes the document to a string, reads that back and compares the
 * two. DescriptionForSave applies no limit, so its result can still be refused by
 * ValidateDocumentForSave. No state is kept between calls.
 */
#include "gsd/Compose.h"

#include "gsd/Reader.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"
#include "selection/SettingsFields.h"
#include "text/Escape.h"

#include <algorithm>
#include <cstdint>

namespace quorvel {

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of two hexadecimal digits, or -1.
int HexByte(std::string_view two)
{
    // Both characters are read without a length check, so the view must hold at least two.
    // ParseIdentifierArgument ensures that by cutting pairs out of a text of exactly six
    // characters.
    const int high = HexDigitValue(two[0]);
    const int low = HexDigitValue(two[1]);
    // One bad digit spoils the pair, so -1 never mixes into the sum. "4D" gives 4 * 16 + 13 = 77.
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The second byte of IdentifierText's form of a zero first byte: "x0x" and the second byte as a
// signed 8-bit decimal number ("x0x1", "x0x-1"); nullopt for any other text.
std::optional<unsigned char> ZeroFirstByteForm(std::string_view text)
{
    constexpr std::string_view Prefix = "x0x";
    // A text that is the prefix alone is refused too, which keeps `number` non-empty for the
    // front() call below.
    if (text.size() <= Prefix.size() || text.substr(0, Prefix.size()) != Prefix)
        return std::nullopt;
    std::string_view number = text.substr(Prefix.size());
    const bool negative = number.front() == '-';
    if (negative) number.remove_prefix(1);
    // Catches a lone minus sign, and with at most three digits `value` stays at 999 or below, so
    // the loop cannot overflow.
    if (number.empty() || number.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // "x0x-0" is refused while "x0x0" gives 0. "x0x-1" passes as -1 and becomes the byte 255;
    // "x0x200" is out of the signed range.
    if (value < -128 || value > 127 || (negative && value == 0)) return std::nullopt;
    return static_cast<unsigned char>(static_cast<signed char>(value));
}

bool HasControlCharacter(std::string_view text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and double-byte
    // text would count as control characters. 0x7F is let through.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Two sequences carry the same functions in the same order (names and flags take no part).
bool SameFunctions(const DequeFunctionID& a, const DequeFunctionID& b)
{
    // Passing both ends makes sequences of different length unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameFunction);
}

// A direction past its byte limit, with the bytes it needs and the limit.
std::string DirectionRefusal(bool input, std::int64_t bytes, const Language& language)
{
    const std::string count = std::to_string(bytes);
    const std::string limit = std::to_string(MaxBytesPerDirection);
    const std::string english = input ? "The data to be read from the controllers needs "
                                      : "The data to be written into the controllers needs ";
    const std::string japanese =
        input ? "コントローラから読み出すデータが " : "コントローラに書き込むデータが ";
    return language.Pick(english + count + " bytes; a GSD file of this editor holds at most " +
                             limit + ". Remove functions or controllers, then save again.",
                         japanese + count + " バイトあります。保存できるのは " + limit +
                             " バイトまでです。機能またはコントローラ台数を減らしてから保存して"
                             "ください。");
}

}  // namespace

std::optional<FunctionID_t> ParseIdentifierArgument(std::string_view text)
{
    // Tested first, so any two bytes stand for themselves, even when they look like the start of
    // another form, such as "0x".
    if (text.size() == 2)
        return MakeFunctionID(static_cast<unsigned char>(text[0]),
                              static_cast<unsigned char>(text[1]));
    // "0x4D31" gives the bytes of "M1". A text of this shape with a bad digit is refused here and
    // not tried as another form. Only a lower-case x is taken.
    if (text.size() == 6 && text[0] == '0' && text[1] == 'x') {
        const int first = HexByte(text.substr(2, 2));
        const int second = HexByte(text.substr(4, 2));
        if (first >= 0 && second >= 0)
            return MakeFunctionID(static_cast<unsigned char>(first),
                                  static_cast<unsigned char>(second));
        return std::nullopt;
    }
    if (const std::optional<unsigned char> second = ZeroFirstByteForm(text))
        return MakeFunctionID(0, *second);
    // The length that counts is the one after unescaping: "A\x00" has five characters but yields
    // two bytes, the second of them zero. A text that begins with "x0x" but fails the form above
    // also ends up here.
    const std::optional<std::string> bytes = UnescapeBytes(text);
    if (bytes && bytes->size() == 2)
        return MakeFunctionID(static_cast<unsigned char>((*bytes)[0]),
                              static_cast<unsigned char>((*bytes)[1]));
    return std::nullopt;
}

std::string DescriptionForSave(std::string_view text)
{
    // Quotes go before the test for empty, so a text made of nothing but double quotes also ends
    // as DefaultDescription.
    std::string description = RemoveDoubleQuotes(text);
    if (description.empty()) description = DefaultDescription;
    return description;
}

// The first rule broken sets `reason` and ends the check, so a document with several faults
// reports one at a time. On success `reason` keeps whatever it held before.
bool ValidateDocumentForSave(const GsdDocument& document, std::string& reason,
                             const Language& language,
                             const std::optional<CodePage>& descriptionPage)
{
    const std::string& description = document.Description;
    if (description.empty()) {
        reason = language.Pick("The description is empty.", "説明が空です。");
        return false;
    }
    // The limit counts bytes, so a double-byte character uses two of them.
    if (!FitsDescriptionLimit(description)) {
        const std::string limit = std::to_string(MaxDescriptionBytes);
        reason = language.Pick("The description is longer than " + limit + " bytes.",
                               "説明が " + limit + " バイトを超えています。");
        return false;
    }
    if (description.find('"') != std::string::npos) {
        reason = language.Pick("The description contains a double quote.",
                               "説明にダブルクォートが含まれています。");
        return false;
    }
    if (HasControlCharacter(description)) {
        reason = language.Pick("The description contains a control character.",
                               "説明に制御文字が含まれています。");
        return false;
    }
    // Both settings are checked before the byte counts, which therefore only see values in range.
    const int controllers = document.ConnectedControllers;
    if (controllers < MinConnectedControllers || controllers > MaxControllers) {
        const std::string low = std::to_string(MinConnectedControllers);
        const std::string high = std::to_string(MaxControllers);
        reason = language.Pick("Connected Controllers must be " + low + " to " + high + ": ",
                               "接続コントローラ台数は " + low + " から " + high +
                                   " でなければなりません：") +
                 std::to_string(controllers);
        return false;
    }
    const int demandData = document.NumberOfDemandData;
    if (demandData < 0 || demandData > MaxDemandData) {
        const std::string high = std::to_string(MaxDemandData);
        reason =
            language.Pick("Number of Dynamic Data must be 0 to " + high + ": ",
                          "動的データ要求の個数は 0 から " + high + " でなければなりません：") +
            std::to_string(demandData);
        return false;
    }
    // The limit is on the sum of the selections: with 50 allowed, 30 inputs and 21 outputs are
    // refused although each list alone would fit.
    const std::size_t functions = document.InputParams.size() + document.OutputParams.size();
    if (functions > static_cast<std::size_t>(MaxSelectedFunctions)) {
        const std::string count = std::to_string(functions);
        const std::string limit = std::to_string(MaxSelectedFunctions);
        reason = language.Pick("The two selections hold " + count +
                                   " functions; a GSD file of this editor holds at "
                                   "most " +
                                   limit + ". Remove functions, then save again.",
                               "選択された機能が " + count + " 個あります。保存できるのは " +
                                   limit + " 個までです。機能を減らしてから保存してください。");
        return false;
    }
    // When both directions are too large, only the input is named; the output shows up once the
    // input fits.
    const std::int64_t inputBytes = InputByteCount(
        static_cast<std::int64_t>(document.InputParams.size()), controllers, demandData);
    if (inputBytes > MaxBytesPerDirection) {
        reason = DirectionRefusal(true, inputBytes, language);
        return false;
    }
    const std::int64_t outputBytes = OutputByteCount(
        static_cast<std::int64_t>(document.OutputParams.size()), controllers, demandData);
    if (outputBytes > MaxBytesPerDirection) {
        reason = DirectionRefusal(false, outputBytes, language);
        return false;
    }

    // Everything else is what the reader says of the written content: one rule, one place.
    const CodePage page = descriptionPage.value_or(language.Page);
    // The comparison below ignores names and flags, so an empty catalogue will do. The Language
    // built here joins the run's choice of message language with the page of the description,
    // which may differ from the run's own page.
    const GsdReadResult read =
        ReadGSDContent(GSDContent(document), Catalogue_t{}, Language{language.UseEnglish, page});
    if (read.Status != GsdReadResult::Status::Ok) {
        // The reader worked in `page`, so its message is converted to the run's page, the one the
        // other refusals already use.
        reason = language.Page.ConvertFrom(read.Reason, page);
        return false;
    }
    const GsdDocument& back = read.Document;
    // Acceptance alone is not enough: the reader could take the content and still restore other
    // values, so each saved field is compared with what went in.
    if (back.Description != description || back.ConnectedControllers != controllers ||
        back.NumberOfDemandData != demandData ||
        !SameFunctions(back.InputParams, document.InputParams) ||
        !SameFunctions(back.OutputParams, document.OutputParams)) {
        reason = language.Pick("The document does not read back as it was written.",
                               "書き込んだ内容を同じように読み戻せません。");
        return false;
    }
    return true;
}

}  // namespace quorvel
