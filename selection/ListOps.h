#pragma once

#include "catalogue/FunctionID.h"

#include <vector>

namespace quorvel {

// Selection flags of a list box: selected[i] is true when item i is selected. Shorter than the
// list means the missing items are not selected.
using Selected = std::vector<bool>;

// Add: appends copies of the selected records of `page`, in page order, to `target`.
void AppendSelected(const DequeFunctionID& page, const Selected& selected, DequeFunctionID& target);

// Delete: erases the selected records; the others keep their order.
void EraseSelected(DequeFunctionID& target, const Selected& selected);

// The drop index of a point: the item under it when there is one; the item count when the
// point lies in the client area below every item; -1 outside the client area.
int DropIndex(int itemUnderPoint, bool insideClientArea, int itemCount);

// A drop point bounded to a client area of `width` x `height` pixels.
struct Point {
    int X = 0;
    int Y = 0;
};
Point BoundToClientArea(Point p, int width, int height);

// A drop within one list: the selected records move together, in their former order, before
// the record at `dropIndex` of the shortened list (or to the end for -1 or past the end).
// `dropIndex` counts the items before the move.
void MoveSelectedWithin(DequeFunctionID& list, const Selected& selected, int dropIndex);

// A drop from another list: copies of the selected records of `source`, in source order, go
// before the record at `dropIndex` of `target` (or to the end). `source` is unchanged.
void CopySelectedInto(const DequeFunctionID& source, const Selected& selected,
                      DequeFunctionID& target, int dropIndex);

}  // namespace quorvel
