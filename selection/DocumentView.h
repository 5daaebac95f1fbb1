#pragma once

#include "catalogue/FunctionID.h"
#include "selection/ByteRule.h"

#include <string>

namespace quorvel {

// What the editor holds at one moment, as a plain value: the two selections in list order, the
// two station settings as stored (the last accepted values), the description as its field shows
// it (bytes of the run's code page; it may be empty), the file the document was last opened from
// or saved to (file-system bytes; empty for a new document), and the byte state of the last
// refresh.
struct DocumentView {
    DequeFunctionID InputParams;
    DequeFunctionID OutputParams;
    int NumberOfDemandData = 0;
    int ConnectedControllers = 1;
    std::string Description;
    std::string FileName;
    ByteState Bytes;
};

}  // namespace quorvel
