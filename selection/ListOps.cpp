#include "selection/ListOps.h"

#include <cstddef>
#include <utility>

namespace quorvel {

namespace {

// True when item `i` is selected; items past the flags are not.
bool IsSelected(const Selected& selected, std::size_t i)
{
    return i < selected.size() && selected[i];
}

// Copies of the selected records, walked from the last index down to 0 (so the last one first),
// as the drop builds its temporary sequence.
DequeFunctionID SelectedLastFirst(const DequeFunctionID& list, const Selected& selected)
{
    DequeFunctionID picked;
    for (std::size_t i = list.size(); i-- > 0;)
        if (IsSelected(selected, i)) picked.push_back(list.at(i));
    return picked;
}

// The position `dropIndex` steps from the beginning, or the end when the sequence is shorter
// or the index is negative.
DequeFunctionID::iterator InsertionPosition(DequeFunctionID& target, int dropIndex)
{
    if (dropIndex < 0 || static_cast<std::size_t>(dropIndex) >= target.size()) return target.end();
    return target.begin() + dropIndex;
}

// Inserts the records of `pickedLastFirst` so that each stands before the one inserted just
// before it: the first before `pos`. The result holds them in their former order. One insertion
// of the whole range, so the records after `pos` move once, not once per record.
void InsertPicked(DequeFunctionID& target, DequeFunctionID::iterator pos,
                  const DequeFunctionID& pickedLastFirst)
{
    target.insert(pos, pickedLastFirst.rbegin(), pickedLastFirst.rend());
}

}  // namespace

void AppendSelected(const DequeFunctionID& page, const Selected& selected, DequeFunctionID& target)
{
    // Gathered first, so that appending a list to itself cannot disturb the walk.
    DequeFunctionID picked;
    for (std::size_t i = 0; i < page.size(); ++i)
        if (IsSelected(selected, i)) picked.push_back(page.at(i));
    target.insert(target.end(), picked.begin(), picked.end());
}

void EraseSelected(DequeFunctionID& target, const Selected& selected)
{
    // The same result as erasing each selected record from the last down, in one pass: every
    // kept record moves at most once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (IsSelected(selected, i)) continue;
        if (kept != i) target[kept] = std::move(target[i]);
        ++kept;
    }
    target.erase(target.begin() + static_cast<std::ptrdiff_t>(kept), target.end());
}

int DropIndex(int itemUnderPoint, bool insideClientArea, int itemCount)
{
    if (!insideClientArea) return -1;
    return itemUnderPoint >= 0 ? itemUnderPoint : itemCount;
}

Point BoundToClientArea(Point p, int width, int height)
{
    if (p.X < 0) p.X = 0;
    if (p.Y < 0) p.Y = 0;
    if (p.X > width - 1) p.X = width - 1;
    if (p.Y > height - 1) p.Y = height - 1;
    return p;
}

void MoveSelectedWithin(DequeFunctionID& list, const Selected& selected, int dropIndex)
{
    const DequeFunctionID picked = SelectedLastFirst(list, selected);
    EraseSelected(list, selected);
    InsertPicked(list, InsertionPosition(list, dropIndex), picked);
}

void CopySelectedInto(const DequeFunctionID& source, const Selected& selected,
                      DequeFunctionID& target, int dropIndex)
{
    // The copies are taken before the target changes, so source and target may be one list.
    const DequeFunctionID picked = SelectedLastFirst(source, selected);
    InsertPicked(target, InsertionPosition(target, dropIndex), picked);
}

}  // namespace quorvel
