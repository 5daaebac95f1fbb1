/*
 * Compares two documents and records only what differs. Single values become an optional pair of
 * before and after; each selection becomes a list of removed, added and moved functions, found by
 * aligning the two sequences. The byte totals are worked out from the selections and settings, so
 * one changed setting can show up in several fields. An untouched DocumentDiff therefore means the
 * documents agree.
 */
#include "gsd/Diff.h"

#include "selection/ByteRule.h"

#include <algorithm>

namespace quorvel {

namespace {

template <typename T>
void Compare(std::optional<ValueChange<T>>& change, const T& before, const T& after)
{
    // Equal values leave `change` as it was, so it must arrive empty, as the fields of a fresh
    // DocumentDiff do.
    if (before != after) change = ValueChange<T>{before, after};
}

// The changes between two selections (see CompareDocuments).
std::vector<FunctionChange> CompareSelections(const DequeFunctionID& a, const DequeFunctionID& b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // common[i][j]: the longest common subsequence of a[i..] and b[j..].
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    // Runs from the ends because each cell needs its neighbours at i + 1 and j + 1; the extra row
    // and column of zeros stand for a sequence used up. The decrement inside the test lets the
    // unsigned index stop at 0.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = SameFunction(a[i], b[j]) ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);

    std::vector<FunctionChange> changes;
    std::size_t i = 0;
    std::size_t j = 0;
    // On a tie the removal goes first. From A B to B A, A is removed at 1, B is matched, and A is
    // added at 2.
    while (i < n || j < m) {
        if (i < n && j < m && SameFunction(a[i], b[j])) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            // Positions count from 1, which leaves 0 free to mean that the function is absent on
            // that side.
            changes.push_back({FunctionChange::Kind::Removed, a[i], i + 1, 0});
            ++i;
        } else {
            changes.push_back({FunctionChange::Kind::Added, b[j], 0, j + 1});
            ++j;
        }
    }

    // A removed function that is added elsewhere has moved: pair them in order of occurrence,
    // and show it at its new place.
    std::vector<bool> gone(changes.size(), false);
    // In the A B example the addition becomes a move from 1 to 2. `gone` lets each removal serve
    // one addition: a function removed once and added twice gives one move and one addition.
    for (std::size_t k = 0; k < changes.size(); ++k) {
        if (changes[k].ChangeKind != FunctionChange::Kind::Added) continue;
        for (std::size_t r = 0; r < changes.size(); ++r) {
            if (gone[r] || changes[r].ChangeKind != FunctionChange::Kind::Removed ||
                !SameFunction(changes[r].Function, changes[k].Function))
                continue;
            changes[k].ChangeKind = FunctionChange::Kind::Moved;
            changes[k].Before = changes[r].Before;
            gone[r] = true;
            break;
        }
    }
    std::vector<FunctionChange> kept;
    for (std::size_t k = 0; k < changes.size(); ++k)
        if (!gone[k]) kept.push_back(changes[k]);
    return kept;
}

}  // namespace

bool DocumentDiff::Same() const
{
    return !Description && !ConnectedControllers && !DynamicData && Input.empty() &&
           Output.empty() && !InputBytes && !OutputBytes && !DataBytes;
}

DocumentDiff CompareDocuments(const GsdDocument& before, const GsdDocument& after)
{
    DocumentDiff diff;
    Compare(diff.Description, before.Description, after.Description);
    Compare(diff.ConnectedControllers, before.ConnectedControllers, after.ConnectedControllers);
    Compare(diff.DynamicData, before.NumberOfDemandData, after.NumberOfDemandData);
    diff.Input = CompareSelections(before.InputParams, after.InputParams);
    diff.Output = CompareSelections(before.OutputParams, after.OutputParams);

    const auto bytes = [](const GsdDocument& d, bool input) {
        const auto n =
            static_cast<std::int64_t>(input ? d.InputParams.size() : d.OutputParams.size());
        return input ? InputByteCount(n, d.ConnectedControllers, d.NumberOfDemandData)
                     : OutputByteCount(n, d.ConnectedControllers, d.NumberOfDemandData);
    };
    const std::int64_t inBefore = bytes(before, true);
    const std::int64_t inAfter = bytes(after, true);
    const std::int64_t outBefore = bytes(before, false);
    const std::int64_t outAfter = bytes(after, false);
    Compare(diff.InputBytes, inBefore, inAfter);
    Compare(diff.OutputBytes, outBefore, outAfter);
    // Compared separately because opposite changes can cancel: input up 4 and output down 4 sets
    // both directions but leaves the total empty.
    Compare(diff.DataBytes, inBefore + outBefore, inAfter + outAfter);
    return diff;
}

}  // namespace quorvel
