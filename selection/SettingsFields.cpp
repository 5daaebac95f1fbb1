#include "selection/SettingsFields.h"

#include "selection/ByteRule.h"

#include <limits>

namespace quorvel {

std::optional<int> ParseFieldInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;  // empty, blanks only, or a bare sign

    // Accumulated as a negative number, whose range holds the int minimum too.
    constexpr long long Min = std::numeric_limits<int>::min();
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 - (c - '0');
        if (value < Min)
            return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

FieldDecision ValidateField(std::string_view text, int stored, const FieldLimits& limits)
{
    const std::optional<int> parsed = ParseFieldInteger(text);
    if (!parsed) {
        // The replacement text is validated again when the window sets it.
        if (text.empty())
            return {std::to_string(limits.Lower), std::nullopt};
        return {std::to_string(stored), std::nullopt};
    }

    int n = *parsed;
    if (!limits.CanIncrease && n >= stored) {
        n = stored;
    } else {
        if (n < limits.Lower)
            n = limits.Lower;
        if (n > limits.Maximum)
            n = limits.Maximum;
    }
    return {std::to_string(n), n};
}

std::string RemoveDoubleQuotes(std::string_view text)
{
    // A double quote (0x22) is never the trail byte of a double-byte character, so bytes serve.
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (c != '"')
            result.push_back(c);
    return result;
}

bool FitsDescriptionLimit(std::string_view text)
{
    return text.size() <= static_cast<std::size_t>(MaxDescriptionBytes);
}

}  // namespace quorvel
