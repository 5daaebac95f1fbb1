#pragma once

#include "gsd/Document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// What changed between two documents as the reader restores them: by content, not by text, so
// that two files that differ only in line ends or continuation breaks are the same document.

// One function of a selection that is not where it was. Positions count from 1.
struct FunctionChange {
    enum class Kind { Removed, Added, Moved };
    Kind ChangeKind = Kind::Added;
    FunctionID_t Function;   // as the document holds it (its name from the function lists)
    std::size_t Before = 0;  // Removed, Moved: its position in the first document; else 0
    std::size_t After = 0;   // Added, Moved: its position in the second document; else 0
};

template <typename T>
struct ValueChange {
    T Before{};
    T After{};
};

struct DocumentDiff {
    std::optional<ValueChange<std::string>> Description;
    std::optional<ValueChange<int>> ConnectedControllers;
    std::optional<ValueChange<int>> DynamicData;
    // In the order of a unified diff: the functions that keep their order stand still, the
    // others appear where the walk through both selections meets them (a removed one at its old
    // place, an added or moved one at its new place).
    std::vector<FunctionChange> Input;
    std::vector<FunctionChange> Output;
    std::optional<ValueChange<std::int64_t>> InputBytes;
    std::optional<ValueChange<std::int64_t>> OutputBytes;
    std::optional<ValueChange<std::int64_t>> DataBytes;

    // True when nothing differs.
    bool Same() const;
};

// Compares `before` with `after`: the descriptions byte for byte, the two settings, each
// selection by identifier bytes (names and flags take no part), and the lengths that follow.
// Within a selection the functions that keep their relative order are those of a longest common
// subsequence; of the rest, a function present in both (the k-th unmatched occurrence of an
// identifier with the k-th) is moved, the others removed or added.
DocumentDiff CompareDocuments(const GsdDocument& before, const GsdDocument& after);

}  // namespace quorvel
