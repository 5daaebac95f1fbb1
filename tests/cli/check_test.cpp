// quorvel-gsd check: one line per file with the editor's own verdict, exit 0 only when all pass.

#include "ToolRun.h"

#include <algorithm>

namespace clitest {
namespace {

std::string BaseFile() { return ReadFile(fs::path(QUORVEL_TEST_DATA) / "cli/gsd/base.gsd"); }

// `content` with the first occurrence of `from` replaced by `to`.
std::string Replaced(std::string content, const std::string& from, const std::string& to)
{
    const std::size_t at = content.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) content.replace(at, from.size(), to);
    return content;
}

TEST(Check, GoodBadAndUnreadableFilesGiveOneLineEachInOrder)
{
    ProgramFolder program;
    WriteFile(program.Work("good.gsd"), BaseFile());
    WriteFile(program.Work("bad.gsd"),
              Replaced(BaseFile(), "Max_Input_Len=20", "Max_Input_Len=161"));
    fs::create_directory(program.Work("folder.gsd"));

    const RunResult all =
        program.Run({"check", "good.gsd", "missing.gsd", "bad.gsd", "folder.gsd", "good.gsd"});
    EXPECT_EQ(all.Status, 1);
    EXPECT_EQ(all.Out, "good.gsd: OK\n"
                       "missing.gsd: Cannot Open File !!\n"
                       "bad.gsd: Max_Input_Len exceeds 160.\n"
                       "folder.gsd: Cannot Open File !!\n"
                       "good.gsd: OK\n");
    EXPECT_EQ(all.Err, "");

    const RunResult good = program.Run({"check", "good.gsd", program.Work("good.gsd")});
    EXPECT_EQ(good.Status, 0);
    EXPECT_EQ(good.Out, "good.gsd: OK\n" + program.Work("good.gsd") + ": OK\n");
}

TEST(Check, AFileTooLargeForMemoryIsReportedAndTheBatchGoesOn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
    ProgramFolder program;
    WriteFile(program.Work("good.gsd"), BaseFile());
    // 8 GB without taking the disk: reading it needs more memory than the limit allows.
    WriteFile(program.Work("huge.gsd"), "");
    fs::resize_file(program.Work("huge.gsd"), std::uintmax_t{8} << 30);
    RunOptions limited;
    limited.MemoryLimit = 1L << 30;

    const RunResult english = program.Run({"check", "good.gsd", "huge.gsd", "good.gsd"}, limited);
    EXPECT_EQ(english.Status, 1);
    EXPECT_EQ(english.Out, "good.gsd: OK\n"
                           "huge.gsd: not enough memory to read the file\n"
                           "good.gsd: OK\n");
    EXPECT_EQ(english.Err, "");

    const RunResult japanese = program.Run({"--japanese", "check", "huge.gsd", "good.gsd"}, limited);
    EXPECT_EQ(japanese.Status, 1);
    EXPECT_EQ(japanese.Out, "huge.gsd: メモリが足りないため、ファイルを読み込めません。\n"
                            "good.gsd: OK\n");
}

TEST(Check, ReasonsAreTheEditorsTextsInBothLanguages)
{
    struct Case {
        const char* Name;
        std::string From;
        std::string To;
        const char* English;
        const char* Japanese;
    };
    const std::string vendor = "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\r\n";
    const Case cases[] = {
        {"vendor", "TOVANE INSTRUMENT INC.", "OTHER MAKER",
         "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
         "Vendor_Name が不適切（ \"TOVANE INSTRUMENT INC.\" でない ）です。"},
        {"no vendor", vendor, "", "Vendor_Name not found.", "Vendor_Name が存在しません。"},
        {"ident in lower case", "0x05AA", "0x05aa", "Ident_Number is invalid.( not 0x05AA )",
         "Ident_Number が不適切（ 0x05AA でない ）です。"},
        {"data length", "Max_Data_Len=35", "Max_Data_Len=36",
         "Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
         "Max_Data_Len が ( Max_Input_Len + Max_Output_Len ) に一致しません。"},
        {"no module", "Module=", "Modul=", "Module not found.", "Module が存在しません。"},
        {"first byte", "User_Prm_Data=0x00", "User_Prm_Data=0x01",
         "User_Prm_Data must be began with [0x00].",
         "User_Prm_Data の最初は [0x00] でなければなりません。"},
        {"too many controllers", "0x00,0x01,0x00,0x02", "0x00,0x01,0x00,0x20",
         "Connected Controllers out of range in User_Prm_Data: 32",
         "User_Prm_Data に指定された 接続コントローラ台数の値が範囲外です：32 台"},
    };
    ProgramFolder program;
    std::vector<std::string> files;
    std::string english;
    std::string japanese;
    for (const Case& c : cases) {
        const std::string file = std::string(c.Name) + ".gsd";
        WriteFile(program.Work(file), Replaced(BaseFile(), c.From, c.To));
        files.push_back(file);
        english += file + ": " + c.English + "\n";
        japanese += file + ": " + c.Japanese + "\n";
    }
    files.insert(files.begin(), "check");

    const RunResult inEnglish = program.Run(files);
    EXPECT_EQ(inEnglish.Status, 1);
    EXPECT_EQ(inEnglish.Out, english);

    files.insert(files.begin(), "--japanese");
    const RunResult inJapanese = program.Run(files);
    EXPECT_EQ(inJapanese.Status, 1);
    EXPECT_EQ(inJapanese.Out, japanese);

    const RunResult missing = program.Run({"check", "--japanese", "missing.gsd"});
    EXPECT_EQ(missing.Out, "missing.gsd: ファイルが開けません。\n");
}

TEST(Check, ThousandsOfFilesInOneCall)
{
    // Enough files for the output to pass the tool's buffer several times.
    ProgramFolder program;
    const std::string good = BaseFile();
    const std::string bad = Replaced(good, "Ident_Number = 0x05AA", "Ident_Number = 0x05AB");
    std::vector<std::string> args = {"check"};
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string file = "file" + std::to_string(i) + ".gsd";
        const bool isBad = i == 1777;
        WriteFile(program.Work(file), isBad ? bad : good);
        args.push_back(file);
        expected += file + (isBad ? ": Ident_Number is invalid.( not 0x05AA )\n" : ": OK\n");
    }
    const RunResult result = program.Run(args);
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, expected);
}

TEST(Check, FilesOfOtherMakersFailOnTheVendor)
{
    const fs::path corpus = fs::path(QUORVEL_SHARED_DIR) / "corpus" / "foreign-gsd";
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus of foreign GSD files";
    std::vector<std::string> args = {"check"};
    for (const auto& entry : fs::directory_iterator(corpus)) args.push_back(entry.path().string());
    ProgramFolder program;
    const RunResult result = program.Run(args);
    EXPECT_EQ(result.Status, 1);
    std::string expected;
    for (std::size_t i = 1; i < args.size(); ++i)
        expected += args[i] + ": Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )\n";
    EXPECT_EQ(result.Out, expected);
}

}  // namespace
}  // namespace clitest
