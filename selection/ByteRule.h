#pragma once

#include "text/Language.h"

#include <cstdint>
#include <string>

namespace quorvel {

constexpr int MaxBytesPerDirection = 160;
constexpr int MaxSelectedFunctions = 50;
constexpr int MaxDemandData = 10;
constexpr int MinConnectedControllers = 1;
// The converter's ceiling: the most controllers it connects, whatever the selections leave.
constexpr int MaxControllers = 31;
constexpr int MaxDescriptionBytes = 32;

// Bytes exchanged per direction: one 16-bit word per selected function per controller, six
// bytes per dynamic data request, and the fixed two bytes of input and one of output.
// 64-bit, so that no count a file or a drop can bring overflows.
std::int64_t InputByteCount(std::int64_t nIn, std::int64_t controllers, std::int64_t demandData);
std::int64_t OutputByteCount(std::int64_t nOut, std::int64_t controllers, std::int64_t demandData);

// Everything the refresh after a change derives from the document. `selectedOnPage` is the
// number of items selected in the current page list (0 without a page). Past the limits (after a
// drop, or an opened file) the counts are the real ones, both Add buttons are off and a maximum
// may fall below the smallest value in use, but never below 0. Arithmetic saturates instead of
// overflowing.
struct ByteState {
    std::int64_t InputBytes = 2;
    std::int64_t OutputBytes = 1;
    bool AddToInputEnabled = true;
    bool AddToOutputEnabled = true;
    bool CanIncreaseDemandData = true;
    bool CanIncreaseControllers = true;
    int MaxNumberOfDemandData = 10;
    int MaxConnectedControllers = 31;
};

ByteState ComputeByteState(std::int64_t nIn, std::int64_t nOut, std::int64_t controllers,
                           std::int64_t demandData, std::int64_t selectedOnPage);

// The tool tip of an Add button that is off, in the language and its code page; empty while the
// items would fit. `used` is the byte count of the button's direction, `selectedOnPage` the items
// selected in the page list, `functionsInUse` the functions of both selections. It says how many
// bytes the selected items need (one function's, with none selected) and how many are left
// within 160; when the bytes fit but the items would pass the function limit, it says that.
std::string AddRefusalText(std::int64_t used, std::int64_t controllers, std::int64_t selectedOnPage,
                           std::int64_t functionsInUse, const Language& language);

}  // namespace quorvel
