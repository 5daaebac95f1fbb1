#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace quorvel {

// The name of a function record: immutable bytes that share one buffer with the other names of
// the same function list file, so that a page of thousands of functions costs one allocation for
// its names rather than one per name, and copying a record copies no bytes. A name given as a
// string (a document's unknown function, a name set by hand) gets a buffer of its own. The bytes
// are in the run's code page and are not terminated: use it as a std::string_view.
class FunctionName {
public:
    FunctionName() = default;
    FunctionName(const char* text) : FunctionName(std::string_view(text)) {}
    FunctionName(std::string_view text) : FunctionName(std::string(text)) {}
    FunctionName(const std::string& text) : FunctionName(std::string(text)) {}
    FunctionName(std::string&& text)
    {
        if (!text.empty()) {
            length_ = static_cast<std::uint32_t>(text.size());
            buffer_ = std::make_shared<const std::string>(std::move(text));
        }
    }

    // `length` bytes at `offset` of `buffer`, which the name then keeps alive. The range lies
    // within the buffer, and the buffer is shorter than 4 GiB.
    FunctionName(std::shared_ptr<const std::string> buffer, std::size_t offset, std::size_t length)
        : buffer_(length != 0 ? std::move(buffer) : nullptr),
          offset_(static_cast<std::uint32_t>(offset)),
          length_(static_cast<std::uint32_t>(length))
    {
    }

    std::string_view View() const
    {
        return buffer_ ? std::string_view(buffer_->data() + offset_, length_) : std::string_view();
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
    std::shared_ptr<const std::string> buffer_;
    std::uint32_t offset_ = 0;
    std::uint32_t length_ = 0;
};

}  // namespace quorvel
