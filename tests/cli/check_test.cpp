// quorvel-gsd check: one line per file with the editor's own verdict, exit 0 only when all pass.

#include "ToolRun.h"
#include "tests/SharedData.h"

#include <algorithm>

namespace clitest {
namespace {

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

    // A file that cannot be read is one verdict among the others, on standard output, with the
    // system's reason.
    const RunResult all =
        program.Run({"check", "good.gsd", "missing.gsd", "bad.gsd", "folder.gsd", "good.gsd"});
    EXPECT_EQ(all.Status, 1);
    EXPECT_EQ(all.Out,
              "good.gsd: OK\n"
              "missing.gsd: Cannot Open File !! (No such file or directory)\n"
              "bad.gsd:52: Max_Input_Len exceeds 160.\n"
              "folder.gsd: Cannot Open File !! (Is a directory)\n"
              "good.gsd: OK\n");
    EXPECT_EQ(all.Err, "");
    if (::geteuid() != 0) {
        WriteFile(program.Work("locked.gsd"), BaseFile());
        fs::permissions(program.Work("locked.gsd"), fs::perms::none);
        EXPECT_EQ(program.Run({"check", "locked.gsd"}).Out,
                  "locked.gsd: Cannot Open File !! (Permission denied)\n");
    }

    const RunResult good = program.Run({"check", "good.gsd", program.Work("good.gsd")});
    EXPECT_EQ(good.Status, 0);
    EXPECT_EQ(good.Out, "good.gsd: OK\n" + program.Work("good.gsd") + ": OK\n");

    // A file that opens but fails to read (the kernel refuses to read a process's memory at
    // address 0) cannot be opened either; it is no empty file.
    const RunResult unreadable = program.Run({"check", "/proc/self/mem"});
    EXPECT_EQ(unreadable.Status, 1);
    EXPECT_EQ(unreadable.Out, "/proc/self/mem: Cannot Open File !! (Input/output error)\n");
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
    EXPECT_EQ(english.Out,
              "good.gsd: OK\n"
              "huge.gsd: not enough memory to read the file\n"
              "good.gsd: OK\n");
    EXPECT_EQ(english.Err, "");

    const RunResult japanese =
        program.Run({"--japanese", "check", "huge.gsd", "good.gsd"}, limited);
    EXPECT_EQ(japanese.Status, 1);
    EXPECT_EQ(japanese.Out,
              "huge.gsd: メモリが足りないため、ファイルを読み込めません。\n"
              "good.gsd: OK\n");
}

// A reason that belongs to one line of the file is told as "FILE:LINE: reason" (the line of the
// value at fault, in base.gsd: 3 vendor, 6 ident, 50 user parameter data, 52 to 54 the lengths,
// 55 the module); one that belongs to none, a key not found, as "FILE: reason".
TEST(Check, ReasonsAreTheEditorsTextsInBothLanguages)
{
    struct Case {
        const char* Name;
        std::string From;
        std::string To;
        const char* Line;
        const char* English;
        const char* Japanese;
    };
    const std::string vendor = "Vendor_Name = \"TOVANE INSTRUMENT INC.\"\r\n";
    const Case cases[] = {
        {"vendor", "TOVANE INSTRUMENT INC.", "OTHER MAKER", ":3",
         "Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )",
         "Vendor_Name が不適切（ \"TOVANE INSTRUMENT INC.\" でない ）です。"},
        {"no vendor", vendor, "", "", "Vendor_Name not found.", "Vendor_Name が存在しません。"},
        {"ident in lower case", "0x05AA", "0x05aa", ":6", "Ident_Number is invalid.( not 0x05AA )",
         "Ident_Number が不適切（ 0x05AA でない ）です。"},
        {"data length", "Max_Data_Len=35", "Max_Data_Len=36", ":54",
         "Max_Data_Len doesn't match [ Max_Input_Len + Max_Output_Len ].",
         "Max_Data_Len が ( Max_Input_Len + Max_Output_Len ) に一致しません。"},
        {"module", "Module=\"Test\"", "Module=Test", ":55",
         "Device-name enclosed in [\"] not found in Module-statement.",
         "Module 節に、[\"] で囲まれたデバイス名が存在しません。"},
        // A statement continued over lines is told at its first line; comment lines count.
        {"continued module", "Module=\"Test\" 0x10,0x30", "; note\r\nModule=Test 0x10,\\\r\n  0x30",
         ":56", "Device-name enclosed in [\"] not found in Module-statement.",
         "Module 節に、[\"] で囲まれたデバイス名が存在しません。"},
        {"no module", "Module=", "Modul=", "", "Module not found.", "Module が存在しません。"},
        {"first byte", "User_Prm_Data=0x00", "User_Prm_Data=0x01", ":50",
         "User_Prm_Data must be began with [0x00].",
         "User_Prm_Data の最初は [0x00] でなければなりません。"},
        {"too many controllers", "0x00,0x01,0x00,0x02", "0x00,0x01,0x00,0x20", ":50",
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
        english += file + c.Line + ": " + c.English + "\n";
        japanese += file + c.Line + ": " + c.Japanese + "\n";
    }
    files.insert(files.begin(), "check");

    const RunResult inEnglish = program.Run(files);
    EXPECT_EQ(inEnglish.Status, 1);
    EXPECT_EQ(inEnglish.Out, english);

    files.insert(files.begin(), "--japanese");
    const RunResult inJapanese = program.Run(files);
    EXPECT_EQ(inJapanese.Status, 1);
    EXPECT_EQ(inJapanese.Out, japanese);

    const RunResult missing = program.Run({"check", "--japanese", "missing.gsd", "."});
    EXPECT_EQ(missing.Out,
              "missing.gsd: ファイルが開けません。（ファイルまたはフォルダが存在しません）\n"
              ".: ファイルが開けません。（フォルダです）\n");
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
        expected += file + (isBad ? ":6: Ident_Number is invalid.( not 0x05AA )\n" : ": OK\n");
    }
    const RunResult result = program.Run(args);
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, expected);
}

TEST(Check, OutputSurvivesShortWritesIntoAPipe)
{
    // The pipe is read a little at a time and the tool is stopped and continued between the
    // reads: a write blocked on the full pipe then returns having taken only part of its text.
    ProgramFolder program;
    const std::string name = std::string(150, 'n') + ".gsd";
    WriteFile(program.Work(name), BaseFile());
    std::vector<std::string> args = {"check"};
    std::string expected;
    for (int i = 0; i < 2500; ++i) {
        args.push_back(name);
        expected += name + ": OK\n";
    }
    RunOptions options;
    options.PauseBetweenReads = true;
    const RunResult result = program.Run(args, options);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out.size(), expected.size());
    EXPECT_TRUE(result.Out == expected) << "the output differs from what was checked";
}

TEST(Check, FilesOfOtherMakersFailOnTheVendor)
{
    const fs::path corpus = testdata::ForeignGsdFolder();
    if (!fs::is_directory(corpus)) GTEST_SKIP() << testdata::SharedDataMissing(corpus);
    std::vector<std::string> args = {"check"};
    for (const auto& entry : fs::directory_iterator(corpus)) args.push_back(entry.path().string());
    ProgramFolder program;
    const RunResult result = program.Run(args);
    EXPECT_EQ(result.Status, 1);
    // Each line: the file, the number of its vendor line, the reason.
    const std::string reason = ": Vendor_Name is invalid. ( not \"TOVANE INSTRUMENT INC.\". )";
    std::size_t at = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::size_t end = result.Out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = result.Out.substr(at, end - at);
        at = end + 1;
        const std::string head = args[i] + ":";
        ASSERT_EQ(line.substr(0, head.size()), head) << line;
        ASSERT_GE(line.size(), head.size() + reason.size()) << line;
        const std::string number =
            line.substr(head.size(), line.size() - head.size() - reason.size());
        EXPECT_EQ(line.substr(line.size() - reason.size()), reason) << line;
        EXPECT_FALSE(number.empty()) << line;
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    EXPECT_EQ(at, result.Out.size());
}

// --strict: the file must be what the editor writes for the document it restores. The edits
// below all pass the lenient check; each fails strictly at its line, with both texts.
TEST(Check, StrictPassesOnlyTheWrittenForm)
{
    ProgramFolder program;
    // C = 2, D = 1, input M1 S1, output S2: line 51 Max_Input_Len=16 (2*2*2 + 6*1 + 2), line 52
    // Max_Output_Len=11 (2*2*1 + 6*1 + 1).
    ASSERT_EQ(program
                  .Run({"write", "w.gsd", "--controllers", "2", "--dynamic-data", "1", "--input",
                        "M1", "--input", "S1", "--output", "S2"})
                  .Status,
              0);
    const std::string written = ReadFile(program.Work("w.gsd"));
    std::string lf = written;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    std::string mixed = written;
    mixed.erase(mixed.find("\r\n"), 1);  // only the first line ends in LF

    struct Case {
        const char* Name;
        std::string Content;
        const char* Line;  // ":N: " and the reason after "differs from ...: ", or "OK"
    };
    const Case cases[] = {
        {"as written", written, "OK"},
        {"LF line ends", lf, "OK"},
        {"mixed line ends", mixed, "OK"},
        // With one controller the module's 4 input words hold 3 functions: S2 moves from output
        // to input, and the editor writes Max_Input_Len=14 (2*1*3 + 6*1 + 2) for that document.
        {"controllers changed by hand",
         Replaced(written, "0x00,0x01,0x00,0x02", "0x00,0x01,0x00,0x01"),
         ":51: \"Max_Input_Len=16\" where it writes \"Max_Input_Len=14\""},
        {"second length line",
         Replaced(written, "Max_Input_Len=16\r\n", "Max_Input_Len=16\r\nMax_Input_Len=99\r\n"),
         ":52: \"Max_Input_Len=99\" where it writes \"Max_Output_Len=11\""},
        {"upper-case key after the real ones", written + "MAX_OUTPUT_LEN=1\r\n",
         ":56: \"MAX_OUTPUT_LEN=1\" where it writes (end of file)"},
        {"digits followed by letters", Replaced(written, "Max_Input_Len=16", "Max_Input_Len=16abc"),
         ":51: \"Max_Input_Len=16abc\" where it writes \"Max_Input_Len=16\""},
        {"values separated by blanks",
         Replaced(written, "0x00,0x01,0x00,0x02", "0x00, 0x01, 0x00, 0x02"),
         ":50: \"User_Prm_Data=0x00, 0x01, 0x00, 0x02,0x4D,0x31,0x53,0x31,0x53,0x32\" where it "
         "writes \"User_Prm_Data=0x00,0x01,0x00,0x02,0x4D,0x31,0x53,0x31,0x53,0x32\""},
        {"a comment line", "; mine\r\n" + written,
         ":1: \"; mine\" where it writes \"; General Information:\""},
        {"a bare carriage return", Replaced(written, "Endmodule\r\n", "Endmodule\r\r\n"),
         ":55: \"Endmodule\\x0D\" where it writes \"Endmodule\""},
        {"no line end at the end", written.substr(0, written.size() - 2),
         ":55: \"Endmodule\" without a line end where it writes \"Endmodule\""},
        {"text after the end", written + "x",
         ":56: \"x\" without a line end where it writes (end of file)"},
    };
    std::vector<std::string> args = {"check", "--strict"};
    std::string expected;
    for (const Case& c : cases) {
        const std::string file = std::string(c.Name) + ".gsd";
        WriteFile(program.Work(file), c.Content);
        ASSERT_EQ(program.Run({"check", file}).Out, file + ": OK\n") << c.Name;
        args.push_back(file);
        const std::string line = c.Line;
        expected += file +
                    (line == "OK" ? ": OK"
                                  : line.substr(0, line.find(' ')) +
                                        " differs from what the editor writes for its "
                                        "document: " +
                                        line.substr(line.find(' ') + 1)) +
                    "\n";
    }
    const RunResult strict = program.Run(args);
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, expected);

    args.insert(args.begin(), "--japanese");
    const RunResult japanese = program.Run(args);
    EXPECT_NE(
        japanese.Out.find("controllers changed by hand.gsd:51: エディタがこの文書に対して書き込む"
                          "内容と異なります：\"Max_Input_Len=16\"、エディタの書き込みは "
                          "\"Max_Input_Len=14\"\n"),
        std::string::npos)
        << japanese.Out;

    // A file the editor cannot save at all (a description past 32 bytes) fails with the
    // refusal of the save, on no line.
    WriteFile(program.Work("long.gsd"), Replaced(written, "Model_Name = \"ZEL-K\"",
                                                 "Model_Name = \"" + std::string(33, 'd') + "\""));
    EXPECT_EQ(program.Run({"check", "--strict", "long.gsd"}).Out,
              "long.gsd: The description is longer than 32 bytes.\n");
}

// Every file of the writer's golden set, written as the editor saves, passes --strict.
TEST(Check, StrictPassesEveryGoldenFile)
{
    ProgramFolder program;
    std::vector<std::string> args = {"check", "--strict"};
    std::string expected;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QUORVEL_TEST_DATA) / "gsd" / "golden")) {
        if (entry.path().extension() != ".gsd") continue;
        args.push_back(entry.path().string());
        expected += entry.path().string() + ": OK\n";
    }
    ASSERT_GT(args.size(), 2u);
    const RunResult result = program.Run(args);
    EXPECT_EQ(result.Out, expected);
    EXPECT_EQ(result.Status, 0);
}

// A file name with a line feed or another control byte stays on its one line.
TEST(Check, FileNamesWithControlBytesAreEscaped)
{
    ProgramFolder program;
    WriteFile(program.Work("two\nlines.gsd"), BaseFile());
    WriteFile(program.Work("esc\x1B[31m.gsd"), Replaced(BaseFile(), "0x05AA", "0x05AB"));
    const RunResult result =
        program.Run({"check", "two\nlines.gsd", "esc\x1B[31m.gsd", "tab\t.gsd"});
    EXPECT_EQ(result.Out,
              "two\\x0Alines.gsd: OK\n"
              "esc\\x1B[31m.gsd:6: Ident_Number is invalid.( not 0x05AA )\n"
              "tab\\x09.gsd: Cannot Open File !! (No such file or directory)\n");
    const RunResult show = program.Run({"show", "tab\t.gsd"});
    EXPECT_EQ(show.Err, "tab\\x09.gsd: Cannot Open File !! (No such file or directory)\n");
    const RunResult write =
        program.Run({"write", "cr\r.gsd", "--description", std::string(33, 'd')});
    EXPECT_EQ(write.Err, "cr\\x0D.gsd: The description is longer than 32 bytes.\n");
}

// "-" is standard input, for check as for show, as "write -" is standard output.
TEST(Check, AHyphenReadsStandardInput)
{
    ProgramFolder program;
    WriteFile(program.Work("good.gsd"), BaseFile());
    WriteFile(program.Work("bad.gsd"), Replaced(BaseFile(), "0x05AA", "0x05AB"));
    RunOptions good;
    good.StandardInput = program.Work("good.gsd");
    RunOptions bad;
    bad.StandardInput = program.Work("bad.gsd");

    const RunResult passed = program.Run({"check", "--strict", "good.gsd", "-"}, good);
    EXPECT_EQ(passed.Status, 0);
    EXPECT_EQ(passed.Out, "good.gsd: OK\n-: OK\n");
    const RunResult failed = program.Run({"check", "-"}, bad);
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Out, "-:6: Ident_Number is invalid.( not 0x05AA )\n");
    const RunResult shown = program.Run({"show", "-"}, good);
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_EQ(shown.Out.substr(0, shown.Out.find('\n')), "Description: Test");
    // A file named "-" is reached as "./-".
    WriteFile(program.Work("-"), BaseFile());
    EXPECT_EQ(program.Run({"check", "./-"}).Out, "./-: OK\n");
}

// --strict compares a file with what a run of the file's own code page writes; a file that only
// a run of the other code page writes is told so, with the way to such a run.
TEST(Check, StrictTellsAFileOfTheOtherCodePage)
{
    ProgramFolder program("cli/cp932");
    // 温度: CP932 bytes from a Japanese run, UTF-8 from this locale's run.
    ASSERT_EQ(program.Run({"--japanese", "write", "ja.gsd", "--description", "温度"}).Status, 0);
    ASSERT_EQ(program.Run({"write", "en.gsd", "--description", "温度"}).Status, 0);
    WriteFile(program.Work("ja-edited.gsd"),
              Replaced(ReadFile(program.Work("ja.gsd")), "Max_Data_Len=3", "Max_Data_Len = 3"));

    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Out;
    };
    const Case cases[] = {
        {"each in its own run", {"check", "--strict", "en.gsd"}, "en.gsd: OK\n"},
        {"each in its own run, Japanese",
         {"--japanese", "check", "--strict", "ja.gsd"},
         "ja.gsd: OK\n"},
        {"CP932 in a UTF-8 run",
         {"check", "--strict", "ja.gsd"},
         "ja.gsd: written with CP932; run with --japanese\n"},
        {"UTF-8 in a CP932 run",
         {"--japanese", "check", "--strict", "en.gsd"},
         "en.gsd: 次のコードページで書かれています：UTF-8。--japanese "
         "を付けずに実行してください\n"},
        // A line that differs is told as in the file's own run, not as a code page.
        {"edited in the other code page",
         {"check", "--strict", "ja-edited.gsd"},
         "ja-edited.gsd:53: differs from what the editor writes for its document: "
         "\"Max_Data_Len = 3\" where it writes \"Max_Data_Len=3\"\n"},
    };
    for (const Case& c : cases) {
        const RunResult result = program.Run(c.Args);
        EXPECT_EQ(result.Out, c.Out) << c.Name;
        EXPECT_EQ(result.Status, c.Out.find(": OK\n") != std::string::npos ? 0 : 1) << c.Name;
        // Without --strict every one of them opens.
        std::vector<std::string> lenient = c.Args;
        lenient.erase(std::find(lenient.begin(), lenient.end(), "--strict"));
        EXPECT_EQ(program.Run(lenient).Status, 0) << c.Name;
    }

    // The setting fixes the code page whatever the language: it is named instead.
    WriteFile(program.Folder() / "Quorvel.ini", "[Settings]\nCodePage=CP932\n");
    EXPECT_EQ(program.Run({"check", "--strict", "en.gsd", "ja.gsd"}).Out,
              "en.gsd: written with UTF-8; this run's code page is CP932 (the CodePage setting "
              "of Quorvel.ini)\nja.gsd: OK\n");
}

}  // namespace
}  // namespace clitest
