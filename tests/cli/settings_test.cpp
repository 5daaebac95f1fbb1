// The tool's settings file that exists but cannot be read: told once on standard error, and
// the run goes on with the defaults and its own status.
#include "ToolRun.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace clitest;

TEST(Settings, AnUnreadableFileIsToldOnceAndTheRunGoesOn)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Options;
        std::string Line;
    };
    const std::vector<Case> cases = {
        {"english", {}, "quorvel-gsd: cannot read the settings file FILE: REASON\n"},
        {"japanese", {"--japanese"}, "quorvel-gsd: 設定ファイル FILE を読み込めません: REASON\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ProgramFolder program;
        const fs::path ini = program.Folder() / "Quorvel.ini";
        // A folder where the file should be; for a user other than root, a file without rights
        // too.
        std::vector<std::pair<std::string, std::string>> kinds = {{"folder", "Is a directory"}};
        if (::geteuid() != 0) kinds.push_back({"mode 000", "Permission denied"});
        for (const auto& [kind, reason] : kinds) {
            SCOPED_TRACE(kind);
            fs::remove_all(ini);
            if (kind == "folder") {
                fs::create_directory(ini);
            } else {
                WriteFile(ini, "[Settings]\nCodePage=CP932\n");
                ::chmod(ini.c_str(), 0);
            }
            std::vector<std::string> args = c.Options;
            args.insert(args.end(), {"write", "t.gsd", "--description", "Kept"});
            const RunResult run = program.Run(args);
            EXPECT_EQ(run.Status, 0);
            std::string line = c.Line;
            line.replace(line.find("FILE"), 4, ini.string());
            line.replace(line.find("REASON"), 6, reason);
            EXPECT_EQ(run.Err, line);
            EXPECT_NE(ReadFile(program.Work("t.gsd")).find("Model_Name = \"Kept\""),
                      std::string::npos);
        }
    }
}
