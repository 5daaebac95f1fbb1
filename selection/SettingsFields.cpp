#include "selection/SettingsFields.h"

#include "selection/ByteRule.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that starts at `pos` (1 for a stray byte).
std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    return end - pos;
}

// The length of the longest common prefix of `a` and `b`, ending on a character boundary.
std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    while (i > 0 && i < a.size() && IsContinuationByte(a[i])) --i;
    return i;
}

// The length of the longest common suffix of `a` and `b` that leaves their first `prefix`
// bytes alone, starting on a character boundary.
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t prefix)
{
    const std::size_t n = std::min(a.size(), b.size()) - prefix;
    std::size_t i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
    while (i > 0 && IsContinuationByte(a[a.size() - i])) --i;
    return i;
}

}  // namespace

std::optional<int> ParseFieldInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) return std::nullopt;  // empty, blanks only, or a bare sign

    // Accumulated as a negative number, whose range holds the int minimum too.
    constexpr long long Min = std::numeric_limits<int>::min();
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        if (value < Min) return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

FieldDecision ValidateField(std::string_view text, int stored, const FieldLimits& limits)
{
    const std::optional<int> parsed = ParseFieldInteger(text);
    if (!parsed) {
        // The replacement text is validated again when the window sets it.
        if (text.empty()) return {std::to_string(limits.Lower), std::nullopt};
        return {std::to_string(stored), std::nullopt};
    }

    int n = *parsed;
    if (!limits.CanIncrease && n >= stored) {
        n = stored;
    } else {
        if (n < limits.Lower) n = limits.Lower;
        if (n > limits.Maximum) n = limits.Maximum;
    }
    return {std::to_string(n), n};
}

std::string RemoveDoubleQuotes(std::string_view text)
{
    // A double quote (0x22) is never the trail byte of a double-byte character, so bytes serve.
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (c != '"') result.push_back(c);
    return result;
}

bool FitsDescriptionLimit(std::string_view text)
{
    return text.size() <= static_cast<std::size_t>(MaxDescriptionBytes);
}

std::size_t CodePageBytes(std::string_view utf8, const CodePage& page)
{
    std::size_t bytes = 0;
    std::string converted;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t width = Utf8CharLength(utf8, pos);
        const std::string_view character = utf8.substr(pos, width);
        converted.clear();
        bytes += page.FromUtf8(character, converted) ? converted.size() : width;
        pos += width;
    }
    return bytes;
}

std::optional<LimitedEdit> LimitTypedEdit(const FieldEdit& edit, std::size_t maxBytes,
                                          const CodePage& page)
{
    const std::string_view before = edit.Before;
    const std::string_view after = edit.After;
    if (CodePageBytes(after, page) <= maxBytes) return std::nullopt;

    // The replaced part: the selection or the caret when the new text bears it out.
    std::size_t start = edit.SelectionLength > 0 ? edit.SelectionStart : edit.Caret;
    std::size_t removed = edit.SelectionLength > 0 ? edit.SelectionLength : 0;
    const bool fits = start <= before.size() && removed <= before.size() - start;
    const std::size_t kept = fits ? before.size() - removed : 0;
    if (!fits || after.size() < kept || before.substr(0, start) != after.substr(0, start) ||
        before.substr(start + removed) != after.substr(after.size() - (kept - start))) {
        start = CommonPrefix(before, after);
        removed = before.size() - start - CommonSuffix(before, after, start);
    }
    const std::size_t tailLength = before.size() - start - removed;
    const std::string_view head = after.substr(0, start);
    const std::string_view tail = after.substr(after.size() - tailLength);
    const std::string_view inserted = after.substr(start, after.size() - start - tailLength);
    if (inserted.empty()) return std::nullopt;  // deleting is always allowed

    const std::size_t used = CodePageBytes(head, page) + CodePageBytes(tail, page);
    std::size_t room = used < maxBytes ? maxBytes - used : 0;
    std::size_t fitting = 0;
    while (fitting < inserted.size()) {
        const std::size_t width = Utf8CharLength(inserted, fitting);
        const std::size_t bytes = CodePageBytes(inserted.substr(fitting, width), page);
        if (bytes > room) break;
        room -= bytes;
        fitting += width;
    }
    if (fitting == inserted.size() || (fitting == 0 && before == after))
        return std::nullopt;  // nothing to cut, or nothing changed
    if (fitting == 0) return LimitedEdit{std::string(before), edit.Caret};
    LimitedEdit limited{std::string(head), head.size() + fitting};
    limited.Text.append(inserted.substr(0, fitting)).append(tail);
    return limited;
}

}  // namespace quorvel
