#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

// The name of a function record: immutable bytes that share one buffer with the other names of
// the same function list file, so that a page of thousands of functions costs one allocation for
// its names rather than one per name, and copying a record copies no bytes. A name given as a
// string (a document's unknown function, a name set by hand) gets a buffer of its own. The bytes
// are in the run's code page and are not terminated: use it as a std::string_view. 16 bytes: a
// pointer to the counted buffer and the name's place in it.
class FunctionName {
public:
    FunctionName() = default;
    FunctionName(const char* text) : FunctionName(std::string_view(text)) {}
    FunctionName(const std::string& text) : FunctionName(std::string_view(text)) {}
    // A buffer of its own holding `text`; std::length_error for 4 GiB or more.
    FunctionName(std::string_view text);

    FunctionName(const FunctionName& other) noexcept
        : buffer_(other.buffer_), offset_(other.offset_), length_(other.length_)
    {
        if (buffer_ != nullptr) buffer_->Count.fetch_add(1, std::memory_order_relaxed);
    }
    FunctionName(FunctionName&& other) noexcept
        : buffer_(other.buffer_), offset_(other.offset_), length_(other.length_)
    {
        other.buffer_ = nullptr;
        other.offset_ = other.length_ = 0;
    }
    FunctionName& operator=(FunctionName other) noexcept
    {
        std::swap(buffer_, other.buffer_);
        std::swap(offset_, other.offset_);
        std::swap(length_, other.length_);
        return *this;
    }
    ~FunctionName() { Release(); }

    // `length` bytes at `offset` of this name, sharing its buffer (the range lies within it).
    FunctionName Part(std::size_t offset, std::size_t length) const;

    std::string_view View() const
    {
        return buffer_ != nullptr ? std::string_view(buffer_->Bytes() + offset_, length_)
                                  : std::string_view();
    }
    operator std::string_view() const { return View(); }
    // A copy, for the interfaces that take a std::string.
    operator std::string() const { return std::string(View()); }

    bool empty() const { return length_ == 0; }
    std::size_t size() const { return length_; }
    const char* data() const { return View().data(); }
    char operator[](std::size_t i) const { return View()[i]; }

    friend bool operator==(const FunctionName& a, const FunctionName& b)
    {
        return a.View() == b.View();
    }
    friend bool operator==(const FunctionName& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const FunctionName& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const FunctionName& a, const char* b)
    {
        return a.View() == std::string_view(b);
    }
    friend std::string operator+(const FunctionName& a, std::string_view b)
    {
        std::string result(a.View());
        result += b;
        return result;
    }
    friend std::string operator+(std::string a, const FunctionName& b)
    {
        a += b.View();
        return a;
    }
    friend std::ostream& operator<<(std::ostream& out, const FunctionName& name)
    {
        return out << name.View();
    }

private:
    // The names' bytes follow the count in the same allocation.
    struct Buffer {
        std::atomic<std::size_t> Count{1};
        const char* Bytes() const { return reinterpret_cast<const char*>(this + 1); }
        char* Bytes() { return reinterpret_cast<char*>(this + 1); }
    };

    void Release() noexcept;

    Buffer* buffer_ = nullptr;
    std::uint32_t offset_ = 0;
    std::uint32_t length_ = 0;
};

}  // namespace quorvel
