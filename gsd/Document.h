#pragma once

#include "catalogue/FunctionID.h"

#include <string>

namespace quorvel {

// The description of a new document, and the model name that saving puts into an empty one.
inline constexpr const char* DefaultDescription = "ZEL-K";

// The document the editor builds and a GSD file carries: two ordered selections, the two
// station settings and the description (bytes of the run's code page).
struct GsdDocument {
    DequeFunctionID InputParams;
    DequeFunctionID OutputParams;
    int NumberOfDemandData = 0;
    int ConnectedControllers = 1;
    std::string Description = DefaultDescription;
};

bool operator==(const FunctionID_t& a, const FunctionID_t& b);
bool operator==(const GsdDocument& a, const GsdDocument& b);

}  // namespace quorvel
