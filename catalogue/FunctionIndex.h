#pragma once

#include "catalogue/FunctionID.h"

#include <cstdint>
#include <vector>

namespace quorvel {

// The catalogue's functions by identifier: for each identifier the record that FindFunction
// gives (lowest page, then first within the page), found by a binary search instead of a pass
// over every record. Built once for a catalogue that no longer changes; 16 bytes per distinct
// identifier, one allocation.
//
// It points into the catalogue: it stays valid while the catalogue lives and none of its pages
// gains or loses a record in front of or among the ones it holds (records appended to the end
// of the catalogue keep their places but are not in the index).
class FunctionIndex {
public:
    FunctionIndex() = default;
    // Not explicit: a reader given a catalogue builds its index for that one call; a caller
    // that reads many documents beside one catalogue keeps an index and passes it.
    FunctionIndex(const Catalogue_t& catalogue);  // NOLINT(google-explicit-constructor)

    // The first record of the catalogue that is the same function as `id`; nullptr when no page
    // lists it.
    const FunctionID_t* Find(const FunctionID_t& id) const;

    // The number of distinct identifiers.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint16_t Key;
        const FunctionID_t* Record;
    };
    static std::uint16_t KeyOf(const FunctionID_t& record);

    std::vector<Entry> entries_;  // by key, one per key
};

}  // namespace quorvel
