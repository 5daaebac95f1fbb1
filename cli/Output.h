#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

// Text for a file descriptor, gathered in memory and handed to the system in large writes, so
// that checking thousands of files costs a handful of system calls for the output. A
// line-buffered one (for messages) hands over every completed line at once.
class OutputBuffer {
public:
    enum class Mode { Block, Line };
    explicit OutputBuffer(int fd, Mode mode = Mode::Block) : fd_(fd), mode_(mode) {}
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    OutputBuffer& operator<<(std::string_view text);
    OutputBuffer& operator<<(long long number);

    // Writes what is gathered; false once any write has failed (the rest is then dropped).
    bool Flush();
    bool Failed() const { return failed_; }

private:
    int fd_;
    Mode mode_;
    std::string pending_;
    bool failed_ = false;
};

// `utf8` as a JSON string literal, quotes included: '"', '\' and control characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace quorvel::cli
