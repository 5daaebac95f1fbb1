#include "catalogue/FunctionName.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace quorvel {

FunctionName::FunctionName(std::string_view text)
{
    if (text.empty()) return;
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a function name of 4 GiB or more");
    void* memory = ::operator new(sizeof(Buffer) + text.size());
    buffer_ = new (memory) Buffer;
    std::memcpy(buffer_->Bytes(), text.data(), text.size());
    length_ = static_cast<std::uint32_t>(text.size());
}

FunctionName FunctionName::Part(std::size_t offset, std::size_t length) const
{
    FunctionName part;
    if (length == 0) return part;
    part = *this;
    part.offset_ = static_cast<std::uint32_t>(offset_ + offset);
    part.length_ = static_cast<std::uint32_t>(length);
    return part;
}

void FunctionName::Release() noexcept
{
    if (buffer_ != nullptr && buffer_->Count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        buffer_->~Buffer();
        ::operator delete(buffer_);
    }
    buffer_ = nullptr;
}

}  // namespace quorvel
