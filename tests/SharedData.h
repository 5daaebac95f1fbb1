#pragma once

// The data that the tests share with other projects (a corpus of foreign GSD files) lies in the
// folder "shared" beside the checkout, or wherever QUORVEL_SHARED_DIR was set when configuring.

#include <filesystem>
#include <string>

namespace testdata {

// The foreign GSD files of the shared folder.
inline std::filesystem::path ForeignGsdFolder()
{
    return std::filesystem::path(QUORVEL_SHARED_DIR) / "corpus" / "foreign-gsd";
}

// What a test skipped for want of the shared folder says: where it looked and what to do.
inline std::string SharedDataMissing(const std::filesystem::path& looked)
{
    return "no shared data at " + looked.string() +
           ": put the shared folder beside the checkout (../shared, holding "
           "corpus/foreign-gsd/), or configure with -DQUORVEL_SHARED_DIR=<folder>";
}

}  // namespace testdata
