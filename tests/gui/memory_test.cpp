// Opening a file that does not fit in the memory the process may take: one box with the core's
// reason, and the document stays as it was.
#include "support/TempProgramFolder.h"
#include "support/WindowDriver.h"

#include "gsd/Document.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

// Limits the address space of this process to what it uses now and `room` more, for the life of
// the object.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t room)
    {
        ::getrlimit(RLIMIT_AS, &old_);
        std::uint64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit limited{
            static_cast<rlim_t>(pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + room),
            old_.rlim_max};
        set_ = pages > 0 && ::setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &old_); }
    bool Set() const { return set_; }

private:
    rlimit old_{};
    bool set_ = false;
};

TEST(OpenUnderAMemoryLimit, AFileTooLargeForMemoryIsToldInABoxAndTheDocumentStays)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    const struct {
        QStringList Arguments;
        const char* Text;
    } cases[] = {
        {{}, "not enough memory to read the file"},
        {{"/japanese"}, "メモリが足りないため、ファイルを読み込めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TempProgramFolder folder;
        folder.Copy("window/Unit_A.fnl");
        // 8 GB without taking the disk.
        const QString huge = folder.Write("HUGE.GSD", "");
        std::filesystem::resize_file(QFile::encodeName(huge).toStdString(),
                                     std::uintmax_t{8} << 30);
        auto w = folder.MakeWindow(c.Arguments);
        quorvel::GsdDocument kept;
        kept.Description = "Kept";
        ASSERT_TRUE(w->load(kept, "KEPT.GSD"));

        bool opened = true;
        {
            AddressSpaceLimit limit(std::uint64_t{1} << 30);
            ASSERT_TRUE(limit.Set());
            opened = w->open(huge);
        }
        EXPECT_FALSE(opened);
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_EQ(folder.Platform.Boxes[0].Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(folder.Platform.Boxes[0].Caption, huge);
        EXPECT_EQ(folder.Platform.Boxes[0].BoxIcon, Platform::Icon::Error);
        EXPECT_EQ(w->text("txtDescription"), "Kept");
        EXPECT_EQ(w->fileName(), folder.Path() + "KEPT.GSD");
    }
}

}  // namespace
