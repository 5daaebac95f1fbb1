/*
 * Gathers output bytes and writes them to a descriptor in blocks or by line, and quotes text for
 * JSON. Both append operators end in the same size and newline test, which calls Flush; a failed
 * write is remembered and stops all later writing.
 */
#include "cli/Output.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace quorvel::cli {

namespace {

constexpr std::size_t FlushThreshold = 1 << 16;

}  // namespace

OutputBuffer& OutputBuffer::operator<<(std::string_view text)
{
    pending_.append(text);
    // Only the end of the appended piece counts: "a\n" is flushed at once, while "a\nb" waits.
    const bool lineDone = mode_ == Mode::Line && !text.empty() && text.back() == '\n';
    if (pending_.size() >= FlushThreshold || lineDone) Flush();
    return *this;
}

OutputBuffer& OutputBuffer::operator<<(long long number)
{
    return *this << std::string_view(std::to_string(number));
}

bool OutputBuffer::Flush()
{
    std::size_t done = 0;
    while (!failed_ && done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, as retrying it could loop forever.
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Cleared even after a failure, so dropped output does not pile up in memory.
    pending_.clear();
    return !failed_;
}

std::string JsonString(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        // Unsigned, because bytes from 0x80 may be negative as char and would pass the test for
        // control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

}  // namespace quorvel::cli
