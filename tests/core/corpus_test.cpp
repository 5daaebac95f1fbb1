#include "gsd/Reader.h"
#include "gsd/Writer.h"
#include "tests/SharedData.h"
#include "text/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvel {
namespace {

// GSD files of other devices and other editors: not one of them is this editor's file for this
// converter, and each must be refused with a reason that names a fault.
TEST(Corpus, ForeignGsdFilesAreRefusedWithAReason)
{
    const std::filesystem::path folder = testdata::ForeignGsdFolder();
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << testdata::SharedDataMissing(folder);
    for (const Language& language : {Language{true, CodePage::FromName("CP1252")},
                                     Language{false, CodePage::FromName("CP932")}}) {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            const GsdReadResult r = ReadGSDFile(entry.path().string(), {}, language);
            EXPECT_EQ(r.Status, GsdReadResult::Status::Invalid) << entry.path();
            EXPECT_FALSE(r.Reason.empty()) << entry.path();
            EXPECT_NE(r.Reason, UndefinedErrorText(language)) << entry.path();
        }
        EXPECT_GT(files, 0);
    }
}

// `content` with every vendor and ident line replaced by this editor's, so that the checks
// behind them meet the rest of a real foreign file.
std::string Disguised(const std::string& content)
{
    std::string result;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        const std::string_view key = Trim(std::string_view(line).substr(0, line.find('=')));
        if (line.find('=') != std::string::npos && key == "Vendor_Name")
            line = std::string("Vendor_Name = ") + VendorNameValue;
        else if (line.find('=') != std::string::npos && key == "Ident_Number")
            line = std::string("Ident_Number = ") + IdentNumberValue;
        result += line + "\n";
        start = end + 1;
    }
    return result;
}

TEST(Corpus, ForeignFilesWithOurVendorAndIdentAreStillRefused)
{
    const std::filesystem::path folder = testdata::ForeignGsdFolder();
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << testdata::SharedDataMissing(folder);
    const Language english{true, CodePage::FromName("CP1252")};
    const std::string vendorMessage = "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string content;
        int errorNumber = 0;
        if (!entry.is_regular_file() ||
            !ReadFileContent(entry.path().string(), content, errorNumber))
            continue;
        const GsdReadResult r = ReadGSDContent(Disguised(content), {}, english);
        EXPECT_EQ(r.Status, GsdReadResult::Status::Invalid) << entry.path();
        EXPECT_FALSE(r.Reason.empty()) << entry.path();
        EXPECT_NE(r.Reason, UndefinedErrorText(english)) << entry.path();
        EXPECT_NE(r.Reason, vendorMessage) << entry.path();
    }
}

}  // namespace
}  // namespace quorvel
