/*
 * Turns a text into a tree of Json values by recursive descent. ParseJson starts a JsonReader,
 * whose Document calls Value; Value picks a branch by the first non-blank character, and Object
 * and Array call Value again for what they contain. The methods share one read position that only
 * moves forward, so a nullopt from an inner call is passed straight up and ends the parse. The
 * finished tree owns its strings and does not refer to the input.
 */
#pragma once

// A small strict JSON reader for the tests of `show --json`: one value, nothing after it but
// blanks; an error anywhere gives nullopt.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clitest {

// Type tells which of the other fields carries the value; the rest keep their defaults.
struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } Type = Kind::Null;
    bool Boolean = false;
    double Number = 0;
    std::string Text;
    std::vector<Json> Items;
    std::vector<std::pair<std::string, Json>> Members;  // in the order written

    // The member named `name`; a null value when there is none.
    const Json& operator[](const std::string& name) const
    {
        // Static, so the returned reference outlives the call and a chained lookup through a
        // missing name gives null again.
        static const Json none;
        // With a repeated name the first member written wins; Keys still lists each occurrence.
        for (const auto& [key, value] : Members)
            if (key == name) return value;
        return none;
    }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const auto& member : Members) keys.push_back(member.first);
        return keys;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<Json> Document()
    {
        std::optional<Json> value = Value();
        // Blanks after the value are passed first, so that any position short of the end means
        // leftover text.
        SkipBlanks();
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void SkipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    // Blanks are consumed even when `c` does not follow, which leaves the position on the next
    // significant character.
    bool Take(char c)
    {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Moves only on a full match, so Value can try one word after another from the same place.
    bool TakeWord(std::string_view word)
    {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    std::optional<Json> Value()
    {
        SkipBlanks();
        if (pos_ >= text_.size()) return std::nullopt;
        Json json;
        const char c = text_[pos_];
        if (c == '{') return Object();
        if (c == '[') return Array();
        if (c == '"') {
            std::optional<std::string> s = String();
            if (!s) return std::nullopt;
            json.Type = Json::Kind::String;
            json.Text = std::move(*s);
            return json;
        }
        // A default Json is already of kind Null.
        if (TakeWord("null")) return json;
        if (TakeWord("true") || TakeWord("false")) {
            json.Type = Json::Kind::Bool;
            // The position is now past the word: the last four characters are "true" after true,
            // but "alse" after false.
            json.Boolean = text_.substr(pos_ - 4, 4) == "true";
            return json;
        }
        // strtod needs a terminated string, which a view does not promise; `end` then tells how
        // many characters the number took.
        const std::string rest(text_.substr(pos_));
        char* end = nullptr;
        json.Number = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) return std::nullopt;
        pos_ += static_cast<std::size_t>(end - rest.c_str());
        json.Type = Json::Kind::Number;
        return json;
    }

    std::optional<Json> Object()
    {
        Json json;
        json.Type = Json::Kind::Object;
        Take('{');
        if (Take('}')) return json;
        do {
            // String expects the quote at the current position and skips no blanks itself.
            SkipBlanks();
            std::optional<std::string> key = String();
            if (!key || !Take(':')) return std::nullopt;
            std::optional<Json> value = Value();
            if (!value) return std::nullopt;
            json.Members.emplace_back(std::move(*key), std::move(*value));
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return json;
    }

    std::optional<Json> Array()
    {
        Json json;
        json.Type = Json::Kind::Array;
        Take('[');
        if (Take(']')) return json;
        do {
            std::optional<Json> value = Value();
            if (!value) return std::nullopt;
            json.Items.push_back(std::move(*value));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return json;
    }

    // Three bytes are the longest form needed, since four hex digits give at most 0xFFFF. For
    // example, 0xE9 takes the second branch and becomes 0xC3 0xA9.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::optional<std::string> String()
    {
        if (pos_ >= text_.size() || text_[pos_] != '"') return std::nullopt;
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;  // must be escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return std::nullopt;
            const char e = text_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Checked first because substr would silently return fewer than four characters
                // near the end.
                if (pos_ + 4 > text_.size()) return std::nullopt;
                const std::string hex(text_.substr(pos_, 4));
                char* end = nullptr;
                const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                // A character that is no hex digit stops strtoul early: with "00g1" `end` is only
                // two characters in.
                if (end != hex.c_str() + 4) return std::nullopt;
                AppendUtf8(out, static_cast<unsigned>(code));
                pos_ += 4;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ran out before a closing quote.
        return std::nullopt;
    }

    // A view only, so the caller's text must outlive the reader.
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Each call takes a new reader, because the position is never set back to the start.
inline std::optional<Json> ParseJson(std::string_view text) { return JsonReader(text).Document(); }

}  // namespace clitest
