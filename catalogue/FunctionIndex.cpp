#include "catalogue/FunctionIndex.h"

#include <algorithm>

namespace quorvel {

std::uint16_t FunctionIndex::KeyOf(const FunctionID_t& record)
{
    // The two identifier bytes that SameFunction compares; the terminating byte takes no part.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(record.ID[0]) << 8 |
                                      static_cast<unsigned char>(record.ID[1]));
}

FunctionIndex::FunctionIndex(const Catalogue_t& catalogue)
{
    std::size_t records = 0;
    for (const DequeFunctionID& page : catalogue) records += page.size();
    entries_.reserve(records);
    for (const DequeFunctionID& page : catalogue)
        for (const FunctionID_t& record : page) entries_.push_back({KeyOf(record), &record});
    // Stable: among records of one identifier the catalogue's order stays, and the first is kept.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.Key < b.Key; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.Key == b.Key; }),
                   entries_.end());
    entries_.shrink_to_fit();
}

const FunctionID_t* FunctionIndex::Find(const FunctionID_t& id) const
{
    const std::uint16_t key = KeyOf(id);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& e, std::uint16_t k) { return e.Key < k; });
    return found != entries_.end() && found->Key == key ? found->Record : nullptr;
}

}  // namespace quorvel
