#include "gsd/Document.h"

namespace quorvel {

// Full equality of two records: all three ID bytes, the name and the flags. (SameFunction is the
// weaker test by the two identifier bytes only.)
bool operator==(const FunctionID_t& a, const FunctionID_t& b)
{
    return a.ID[0] == b.ID[0] && a.ID[1] == b.ID[1] && a.ID[2] == b.ID[2] && a.Name == b.Name &&
           a.Flag1 == b.Flag1 && a.Flag2 == b.Flag2 && a.Flag3 == b.Flag3;
}

bool operator==(const GsdDocument& a, const GsdDocument& b)
{
    return a.InputParams == b.InputParams && a.OutputParams == b.OutputParams &&
           a.NumberOfDemandData == b.NumberOfDemandData &&
           a.ConnectedControllers == b.ConnectedControllers && a.Description == b.Description;
}

}  // namespace quorvel
