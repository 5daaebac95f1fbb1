// quorvel-gsd show and list: the document of a valid file and the pages, as text and as JSON.

#include "MiniJson.h"
#include "ToolRun.h"

namespace clitest {
namespace {

TEST(Show, PlainTextNamesTheFunctionsFromTheCatalogue)
{
    // base.gsd: description "Test", C = 2, D = 1, input M1 S1 A1, output S2 B1.
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    const RunResult result = program.Run({"show", "base.gsd"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out,
              "Description: Test\n"
              "Connected Controllers: 2\n"
              "Number of Dynamic Data: 1\n"
              "Number of Input Bytes: 20\n"   // 2*2*3 + 6*1 + 2
              "Number of Output Bytes: 15\n"  // 2*2*2 + 6*1 + 1
              "The Data to be read from a Controller Statically:\n"
              "  M1  Measured value\n"  // the first page's name, not Beta's
              "  S1  Set value\n"
              "  A1  Alarm 1, high\n"
              "The Data to be written into a Controller Statically:\n"
              "  S2  Run/Stop\n"
              "  B1  Beta alarm\n");

    const RunResult japanese = program.Run({"show", "--japanese", "base.gsd"});
    EXPECT_EQ(japanese.Status, 0);
    EXPECT_EQ(japanese.Out,
              "説明：Test\n"
              "接続コントローラ台数：2\n"
              "動的データ要求の個数：1\n"
              "読み出しに使用するバイト数：20\n"
              "書き込みに使用するバイト数：15\n"
              "コントローラから静的に読み出すデータ：\n"
              "  M1  Measured value\n"
              "  S1  Set value\n"
              "  A1  Alarm 1, high\n"
              "コントローラに静的に書き込むデータ：\n"
              "  S2  Run/Stop\n"
              "  B1  Beta alarm\n");
}

TEST(Show, JsonCarriesTheWholeDocument)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    const RunResult result = program.Run({"show", "base.gsd", "--json"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    ASSERT_EQ(result.Out.back(), '\n');
    const std::optional<Json> json = ParseJson(result.Out);
    ASSERT_TRUE(json) << result.Out;
    EXPECT_EQ(json->Keys(),
              (std::vector<std::string>{"description", "connected_controllers", "dynamic_data",
                                        "input_bytes", "output_bytes", "input", "output"}));
    EXPECT_EQ((*json)["description"].Text, "Test");
    EXPECT_EQ((*json)["connected_controllers"].Number, 2);
    EXPECT_EQ((*json)["dynamic_data"].Number, 1);
    EXPECT_EQ((*json)["input_bytes"].Number, 20);
    EXPECT_EQ((*json)["output_bytes"].Number, 15);

    struct Function {
        std::string Id;
        int First;
        int Second;
        std::string Name;
        std::string Flags;  // the three flags as digits, as the function list file gives them
    };
    const auto functions = [](const Json& list) {
        std::vector<Function> out;
        for (const Json& item : list.Items) {
            EXPECT_EQ(item.Keys(), (std::vector<std::string>{"id", "id_bytes", "name", "flag1",
                                                             "flag2", "flag3"}));
            EXPECT_EQ(item["id_bytes"].Items.size(), 2u);
            if (item["id_bytes"].Items.size() != 2) continue;
            std::string flags;
            for (const char* key : {"flag1", "flag2", "flag3"}) {
                EXPECT_EQ(item[key].Type, Json::Kind::Bool) << key;
                flags += item[key].Boolean ? '1' : '0';
            }
            out.push_back({item["id"].Text, static_cast<int>(item["id_bytes"].Items[0].Number),
                           static_cast<int>(item["id_bytes"].Items[1].Number), item["name"].Text,
                           flags});
        }
        return out;
    };
    const std::vector<Function> input = functions((*json)["input"]);
    const std::vector<Function> output = functions((*json)["output"]);
    ASSERT_EQ(input.size(), 3u);
    ASSERT_EQ(output.size(), 2u);
    // The flags of the catalogue's record (Alpha_Unit.fnl: M1 1 0 0, S1 0 1 0, A1 0,0,1;
    // S2 1 1 1; Beta.fnl: B1 0 0 0).
    const Function expectedInput[] = {{"M1", 77, 49, "Measured value", "100"},
                                      {"S1", 83, 49, "Set value", "010"},
                                      {"A1", 65, 49, "Alarm 1, high", "001"}};
    const Function expectedOutput[] = {{"S2", 83, 50, "Run/Stop", "111"},
                                       {"B1", 66, 49, "Beta alarm", "000"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(input[i].Id, expectedInput[i].Id);
        EXPECT_EQ(input[i].First, expectedInput[i].First);
        EXPECT_EQ(input[i].Second, expectedInput[i].Second);
        EXPECT_EQ(input[i].Name, expectedInput[i].Name);
        EXPECT_EQ(input[i].Flags, expectedInput[i].Flags) << input[i].Id;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(output[i].Id, expectedOutput[i].Id);
        EXPECT_EQ(output[i].Name, expectedOutput[i].Name);
        EXPECT_EQ(output[i].Flags, expectedOutput[i].Flags) << output[i].Id;
    }
}

TEST(Show, SpecialIdentifiersAndTextsNeedingEscapes)
{
    // The Controller Status pair, a function no page lists, a byte above 0x7F, and a
    // description with a backslash: the JSON stays valid and says what the file holds.
    ProgramFolder program;
    const RunResult written = program.Run({"write", "odd.gsd", "--description", "a\\b", "--input",
                                           "0x0001", "--input", "0x5A5A", "--output", "0x8A41"});
    ASSERT_EQ(written.Status, 0) << written.Err;

    const RunResult result = program.Run({"show", "--json", "odd.gsd"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    const std::optional<Json> json = ParseJson(result.Out);
    ASSERT_TRUE(json) << result.Out;
    EXPECT_EQ((*json)["description"].Text, "a\\b");
    const Json& input = (*json)["input"];
    ASSERT_EQ(input.Items.size(), 2u);
    EXPECT_EQ(input.Items[0]["id"].Text, "x0x1");
    EXPECT_EQ(input.Items[0]["id_bytes"].Items[0].Number, 0);
    EXPECT_EQ(input.Items[0]["id_bytes"].Items[1].Number, 1);
    EXPECT_EQ(input.Items[0]["name"].Text, "Controller Status");
    EXPECT_EQ(input.Items[1]["id"].Text, "ZZ");
    EXPECT_EQ(input.Items[1]["name"].Text, "Unknown Function Number...");
    const Json& output = (*json)["output"];
    ASSERT_EQ(output.Items.size(), 1u);
    EXPECT_EQ(output.Items[0]["id_bytes"].Items[0].Number, 0x8A);
    EXPECT_EQ(output.Items[0]["id_bytes"].Items[1].Number, 0x41);

    const RunResult japanese = program.Run({"show", "--json", "--japanese", "odd.gsd"});
    const std::optional<Json> jp = ParseJson(japanese.Out);
    ASSERT_TRUE(jp) << japanese.Out;
    EXPECT_EQ((*jp)["input"].Items[0]["name"].Text, "コントローラステータス");
    EXPECT_EQ((*jp)["input"].Items[1]["name"].Text, "不明な機能番号");

    // Without any page even the Controller Status pair is unknown, as in the editor.
    fs::create_directory(program.Work("nopages"));
    const RunResult bare = program.Run({"show", "--fnl-dir", program.Work("nopages"), "odd.gsd"});
    EXPECT_EQ(bare.Status, 0);
    EXPECT_NE(bare.Out.find("  x0x1  Unknown Function Number...\n"), std::string::npos) << bare.Out;
}

TEST(Show, ShortDescriptionsAndControlCharactersInJson)
{
    // The model name as the file holds it, and the text that JSON must give back. Control
    // characters are escaped, never dropped; strings of no or one byte are strings too.
    struct Case {
        const char* Name;
        std::string ModelName;
        std::string Description;
        std::string Escaped;  // found in the JSON text as it stands
    };
    const Case cases[] = {
        {"empty", "\"\"", "", "\"description\": \"\""},
        {"one byte", "\"x\"", "x", "\"description\": \"x\""},
        {"0x01",
         "\"a\x01"
         "b\"",
         "a\x01"
         "b",
         "a\\u0001b"},
        {"0x1F at the end", "\"a\x1F\"", "a\x1F", "\\u001"},
        {"0x01 alone", "\"\x01\"", "\x01", "\"\\u0001\""},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        std::string file = BaseFile();
        file.replace(file.find("Model_Name = \"Test\""), 19, "Model_Name = " + c.ModelName);
        WriteFile(program.Work("short.gsd"), file);
        const RunResult result = program.Run({"show", "--json", "short.gsd"});
        ASSERT_EQ(result.Status, 0) << c.Name << ": " << result.Err;
        EXPECT_NE(result.Out.find(c.Escaped), std::string::npos) << c.Name << ": " << result.Out;
        const std::optional<Json> json = ParseJson(result.Out);
        ASSERT_TRUE(json) << c.Name << ": " << result.Out;
        EXPECT_EQ((*json)["description"].Text, c.Description) << c.Name;
        EXPECT_EQ((*json)["input"].Items.size(), 3u) << c.Name;
    }
}

TEST(Show, OutputThatCannotBeWrittenFails)
{
    // A full disk behind standard output: the command reports it and does not exit 0.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    RunOptions full;
    full.StandardOutput = "/dev/full";
    const std::vector<std::vector<std::string>> commands = {
        {"show", "base.gsd"}, {"show", "--json", "base.gsd"}, {"list"}, {"check", "base.gsd"}};
    for (const std::vector<std::string>& command : commands) {
        const RunResult result = program.Run(command, full);
        EXPECT_EQ(result.Status, 1) << command.front() << ": " << result.Err;
        EXPECT_EQ(result.Err, "quorvel-gsd: cannot write to standard output\n") << command.front();
    }
    // The same commands write normally.
    for (const std::vector<std::string>& command : commands)
        EXPECT_EQ(program.Run(command).Status, 0) << command.front();
}

TEST(Show, DescriptionAsTheEditorRestoresIt)
{
    // The reader keeps quotes that a value holds inside; the window's field removes them, and
    // show prints what the window shows.
    struct Case {
        const char* Name;
        const char* ModelName;
        const char* Shown;
    };
    const Case cases[] = {
        {"doubled quotes inside", "\"Te\"\"st\"", "Test"},
        {"no closing quote", "\"Te\"\"st", "Test"},
        {"unquoted with quotes", "Te\"st\"", "Test"},
        {"plain", "\"Test\"", "Test"},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        std::string file = BaseFile();
        const std::string line = "Model_Name = \"Test\"";
        file.replace(file.find(line), line.size(), std::string("Model_Name = ") + c.ModelName);
        WriteFile(program.Work("quoted.gsd"), file);
        const RunResult plain = program.Run({"show", "quoted.gsd"});
        ASSERT_EQ(plain.Status, 0) << c.Name << ": " << plain.Err;
        EXPECT_EQ(plain.Out.substr(0, plain.Out.find('\n')), std::string("Description: ") + c.Shown)
            << c.Name;
        const std::optional<Json> json =
            ParseJson(program.Run({"show", "--json", "quoted.gsd"}).Out);
        ASSERT_TRUE(json) << c.Name;
        EXPECT_EQ((*json)["description"].Text, c.Shown) << c.Name;
    }
}

TEST(Show, InvalidOrUnreadableFileGivesItsReasonOnStandardError)
{
    struct Case {
        const char* Name;
        const char* Args[3];
        const char* Err;
    };
    ProgramFolder program;
    std::string bad = BaseFile();
    bad.replace(bad.find("Max_Output_Len=15"), 17, "Max_Output_Len=161");
    WriteFile(program.Work("bad.gsd"), bad);
    WriteFile(program.Work("empty.gsd"), "");
    const Case cases[] = {
        // The reason of one line gives that line, as check does.
        {"invalid", {"show", "bad.gsd", nullptr}, "bad.gsd:53: Max_Output_Len exceeds 160.\n"},
        {"invalid json",
         {"show", "--json", "bad.gsd"},
         "bad.gsd:53: Max_Output_Len exceeds 160.\n"},
        {"japanese",
         {"--japanese", "show", "bad.gsd"},
         "bad.gsd:53: Max_Output_Len が 160 を超えています。\n"},
        {"key not found", {"show", "empty.gsd", nullptr}, "empty.gsd: Vendor_Name not found.\n"},
        {"missing",
         {"show", "missing.gsd", nullptr},
         "missing.gsd: Cannot Open File !! (No such file or directory)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const char* arg : c.Args)
            if (arg) args.push_back(arg);
        const RunResult result = program.Run(args);
        EXPECT_EQ(result.Status, 1) << c.Name;
        EXPECT_EQ(result.Out, "") << c.Name;
        EXPECT_EQ(result.Err, c.Err) << c.Name;
    }
}

TEST(Show, CodePageSettingConvertsTextsAtTheEdges)
{
    // The program's ini file sets CP932: function list files and GSD files hold CP932 bytes,
    // the terminal and JSON get UTF-8.
    ProgramFolder program("cli/cp932", "[Settings]\nCodePage=CP932\n");
    const RunResult written = program.Run(
        {"write", "kanji.gsd", "--description", "温度\"計\"", "--input", "J1", "--output", "J2"});
    ASSERT_EQ(written.Status, 0) << written.Err;
    const std::string file = ReadFile(program.Work("kanji.gsd"));
    EXPECT_NE(file.find("Model_Name = \"\x89\xb7\x93\x78\x8c\x76\"\r\n"), std::string::npos);

    const RunResult plain = program.Run({"show", "kanji.gsd"});
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out.substr(0, plain.Out.find('\n')), "Description: 温度計");
    EXPECT_NE(plain.Out.find("  J1  温度\n"), std::string::npos) << plain.Out;
    EXPECT_NE(plain.Out.find("  J2  設定値\n"), std::string::npos) << plain.Out;

    const std::optional<Json> json = ParseJson(program.Run({"show", "--json", "kanji.gsd"}).Out);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["description"].Text, "温度計");
    EXPECT_EQ((*json)["input"].Items[0]["name"].Text, "温度");

    // A description that CP932 cannot hold is refused, and nothing is written.
    const RunResult refused =
        program.Run({"write", "emoji.gsd", "--description", "\xF0\x9F\x98\x80"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "emoji.gsd: The description cannot be written in the code page CP932\n");
    EXPECT_FALSE(fs::exists(program.Work("emoji.gsd")));

    const RunResult japanese = program.Run({"--japanese", "check", "missing.gsd"});
    EXPECT_EQ(japanese.Out,
              "missing.gsd: ファイルが開けません。（ファイルまたはフォルダが存在しません）\n");
}

// The code page follows the editor's rule: the setting, else CP932 with --japanese, else the
// locale's; a function list in the other of UTF-8 and CP932 still shows its names right.
TEST(Show, CodePageFollowsTheEditorsRule)
{
    ProgramFolder program("cli/cp932");
    WriteFile(program.Folder() / "Utf8_Unit.fnl", "\"U1\" \"流量\" 0 0 0\n");
    const std::string listed = "Kanji Unit\n  J1  温度\n  J2  設定値\n";
    const RunResult english = program.Run({"list"});
    EXPECT_EQ(english.Err, "");
    EXPECT_EQ(english.Out, listed +
                               "  x0x1  Controller Status\n\nUtf8 Unit\n  U1  流量\n"
                               "  x0x1  Controller Status\n");
    const RunResult japanese = program.Run({"--japanese", "list"});
    EXPECT_EQ(japanese.Err, "");
    EXPECT_EQ(japanese.Out, listed +
                                "  x0x1  コントローラステータス\n\nUtf8 Unit\n  U1  流量\n"
                                "  x0x1  コントローラステータス\n");

    // The description as written: CP932 bytes in a Japanese run, the locale's (UTF-8) otherwise.
    ASSERT_EQ(program.Run({"--japanese", "write", "ja.gsd", "--description", "温度"}).Status, 0);
    EXPECT_NE(ReadFile(program.Work("ja.gsd")).find("Model_Name = \"\x89\xb7\x93\x78\"\r\n"),
              std::string::npos);
    ASSERT_EQ(program.Run({"write", "en.gsd", "--description", "温度"}).Status, 0);
    EXPECT_NE(ReadFile(program.Work("en.gsd")).find("Model_Name = \"温度\"\r\n"),
              std::string::npos);
    // Each reads back in the other run.
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    EXPECT_EQ(firstLine(program.Run({"show", "ja.gsd"}).Out), "Description: 温度");
    EXPECT_EQ(firstLine(program.Run({"--japanese", "show", "en.gsd"}).Out), "説明：温度");

    // The setting decides, blanks at its ends aside; a name no code page answers to is told
    // once, and the run goes on with the rule's own choice.
    WriteFile(program.Folder() / "Quorvel.ini", "[Settings]\nCodePage = UTF-8 \t\n");
    ASSERT_EQ(program.Run({"--japanese", "write", "set.gsd", "--description", "温度"}).Status, 0);
    EXPECT_NE(ReadFile(program.Work("set.gsd")).find("Model_Name = \"温度\"\r\n"),
              std::string::npos);
    WriteFile(program.Folder() / "Quorvel.ini", "[Settings]\nCodePage=Klingon\n");
    const RunResult unknown = program.Run({"list"});
    EXPECT_EQ(unknown.Status, 0);
    EXPECT_EQ(unknown.Err,
              "quorvel-gsd: Quorvel.ini: the CodePage setting \"Klingon\" names no known "
              "code page; UTF-8 is used instead.\n");
    const RunResult unknownJapanese = program.Run({"--japanese", "check", "ja.gsd"});
    EXPECT_EQ(unknownJapanese.Out, "ja.gsd: OK\n");
    const std::string beyondAscii =
        "\" があります：一部の構成ツールはモデル名とモジュール名を"
        "読み飛ばします。ファイルを別の文字コードで読むツールでは"
        "別の文字になります\n";
    EXPECT_EQ(unknownJapanese.Err,
              "quorvel-gsd: Quorvel.ini: CodePage の設定 \"Klingon\" は既知の"
              "コードページではありません。代わりに CP932 を使います。\n"
              "ja.gsd:4: 警告：説明に \"温\"、\"度" +
                  beyondAscii);
}

TEST(List, PagesInFileOrderWithTheirFunctions)
{
    // Broken.fnl has a line that is no function line: it gives no page, silently.
    ProgramFolder program;
    const RunResult result = program.Run({"list"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out,
              "Alpha Unit\n"
              "  M1  Measured value\n"
              "  S1  Set value\n"
              "  A1  Alarm 1, high\n"
              "  x0x1  Controller Status\n"
              "\n"
              "Beta\n"
              "  S2  Run/Stop\n"
              "  B1  Beta alarm\n"
              "  M1  Beta measured value\n"
              "  x0x1  Controller Status\n");

    // Another folder; a .fnl that cannot be read is reported as the editor reports it.
    fs::create_directory(program.Work("other"));
    WriteFile(program.Work("other/Gamma.fnl"), "\"G1\" \"Gamma\" 0 0 0\n");
    fs::create_directory(program.Work("other/Folder.fnl"));
    // The other pages are still listed; the run fails.
    const RunResult other = program.Run({"--japanese", "list", "--fnl-dir", program.Work("other")});
    EXPECT_EQ(other.Status, 1);
    EXPECT_EQ(other.Out, "Gamma\n  G1  Gamma\n  x0x1  コントローラステータス\n");
    EXPECT_EQ(other.Err,
              program.Work("other/Folder.fnl") + ": ファイルが開けません。（フォルダです）\n");
}

// A function list that cannot be read, or a --fnl-dir folder that cannot, fails the commands
// that read the lists, with the reason on standard error; what could be read is still given.
TEST(List, UnreadableListsAndFoldersFailWithTheirReason)
{
    ProgramFolder program;
    WriteFile(program.Work("base.gsd"), BaseFile());
    fs::create_directory(program.Work("lists"));
    WriteFile(program.Work("lists/Alpha_Unit.fnl"), ReadFile(program.Folder() / "Alpha_Unit.fnl"));
    fs::create_directory(program.Work("lists/Folder.fnl"));
    const std::string unreadable =
        program.Work("lists/Folder.fnl") + ": Cannot Open File !! (Is a directory)\n";
    const std::string missing = program.Work("missing");
    const std::string noFolder =
        missing + ": cannot read the folder of function list files (No such file or directory)\n";

    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        const char* OutStart;  // what standard output begins with
        std::string Err;
        int Status = 1;  // diff's 1 is its answer "different": trouble is 2
    };
    const Case cases[] = {
        {"list, one list unreadable",
         {"list", "--fnl-dir", program.Work("lists")},
         "Alpha Unit\n  M1  Measured value\n",
         unreadable},
        {"show, one list unreadable",
         {"show", "--fnl-dir", program.Work("lists"), "base.gsd"},
         "Description: Test\n",
         unreadable},
        {"list, no such folder", {"list", "--fnl-dir", missing}, "", noFolder},
        {"show, no such folder",
         {"show", "--fnl-dir", missing, "base.gsd"},
         "Description: Test\n",
         noFolder},
        {"report, one list unreadable",
         {"report", "--fnl-dir", program.Work("lists"), "base.gsd"},
         "<!DOCTYPE html>\n",
         unreadable},
        {"report, no such folder",
         {"report", "--fnl-dir", missing, "base.gsd"},
         "<!DOCTYPE html>\n",
         noFolder},
        {"diff, one list unreadable",
         {"diff", "--json", "--fnl-dir", program.Work("lists"), "base.gsd", "base.gsd"},
         "{\"before\": \"base.gsd\"",
         unreadable,
         2},
        {"diff, no such folder",
         {"diff", "--json", "--fnl-dir", missing, "base.gsd", "base.gsd"},
         "{\"before\": \"base.gsd\"",
         noFolder,
         2},
    };
    for (const Case& c : cases) {
        const RunResult result = program.Run(c.Args);
        EXPECT_EQ(result.Status, c.Status) << c.Name;
        EXPECT_EQ(result.Out.rfind(c.OutStart, 0), 0u) << c.Name << ": " << result.Out;
        EXPECT_EQ(result.Err, c.Err) << c.Name;
    }
    // The names of the readable list still name the functions of the shown file.
    const RunResult shown = program.Run({"show", "--fnl-dir", program.Work("lists"), "base.gsd"});
    EXPECT_NE(shown.Out.find("  M1  Measured value\n"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("  B1  Unknown Function Number...\n"), std::string::npos) << shown.Out;
}

TEST(List, PageCaptionsAreTheFileNamesWhateverTheCodePage)
{
    // Under CP932 a file named in UTF-8 (as the desktop names it) and one named in CP932 bytes
    // (温度 = 89 B7 93 78, copied from an old machine) both read right.
    ProgramFolder program("cli/cp932", "[Settings]\nCodePage=CP932\n");
    const std::string functions = ReadFile(program.Folder() / "Kanji_Unit.fnl");
    fs::remove(program.Folder() / "Kanji_Unit.fnl");
    WriteFile(program.Folder() / "温度_設定.fnl", functions);
    WriteFile(program.Folder() / "\x89\xb7\x93\x78_2.fnl", functions);
    const RunResult result = program.Run({"list"});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    const std::string page = "  J1  温度\n  J2  設定値\n  x0x1  Controller Status\n";
    EXPECT_EQ(result.Out, "温度 2\n" + page + "\n温度 設定\n" + page);  // 0x89 before 0xE6
}

TEST(List, PageCaptionsFromFoldersNamedInCp932)
{
    // The folder's name is read in the run's code page up to the last delimiter: a double-byte
    // character whose trail byte is a backslash (ソ = 83 5C, 表 = 95 5C), one with a trail byte
    // above 0x7F (ア = 83 41, 示 = 8E A6), half-width katakana (ｱ = B1, ｲ = B2, one byte each), and
    // underscores and dots of the folder, which the caption never shows.
    ProgramFolder program("");
    const std::string functions = "\"G1\" \"Gamma\" 0 0 0\n";
    const char* const folders[] = {"\x83\x5C", "\x95\x5C\x8E\xA6", "\x83\x41\xB1",
                                   "\xB1",     "a_\x83\x5C.b",     "\x83\x5C\xB1_\x95\x5C\xB2"};
    for (const char* folder : folders) {
        const std::string path = program.Work(folder);
        fs::create_directory(path);
        WriteFile(path + "/Model_A.v2.fnl", functions);
        const RunResult result = program.Run({"--japanese", "--fnl-dir", path, "list"});
        EXPECT_EQ(result.Status, 0) << path;
        EXPECT_EQ(result.Err, "") << path;
        EXPECT_EQ(result.Out, "Model A.v2\n  G1  Gamma\n  x0x1  コントローラステータス\n") << path;
    }
}

// Identifiers with bytes outside visible ASCII are listed as "\xHH", names and descriptions with
// their control bytes escaped, so that every function stays on one line and nothing steers the
// terminal; what list prints is taken back by --input.
TEST(List, EscapedIdentifiersAreTakenBackByInput)
{
    ProgramFolder program("");
    WriteFile(program.Folder() / "Odd.fnl",
              "\"\xC3\xA9\" \"e acute\" 0 0 0\n"
              "\"\x1B"
              "1\" \"Red\x1B[31m\" 0 0 0\n"
              "\" Z\" \"Blank first\" 0 0 0\n"
              "\"\\\\\" \"Backslashes\" 0 0 0\n"
              "\"!A\" \"Visible from the first\" 0 0 0\n"
              "\"~\x7F\" \"Visible to the last\" 0 0 0\n");
    const RunResult list = program.Run({"list"});
    EXPECT_EQ(list.Status, 0);
    EXPECT_EQ(list.Out,
              "Odd\n"
              "  \\xC3\\xA9  e acute\n"
              "  \\x1B1  Red\\x1B[31m\n"
              "  \\x20Z  Blank first\n"
              "  \\x5C\\x5C  Backslashes\n"
              "  !A  Visible from the first\n"
              "  ~\\x7F  Visible to the last\n"
              "  x0x1  Controller Status\n");

    // Every identifier as listed, given back.
    std::vector<std::string> args = {"write", "odd.gsd"};
    for (std::size_t at = list.Out.find("\n  "); at != std::string::npos;
         at = list.Out.find("\n  ", at + 1)) {
        const std::size_t start = at + 3;
        args.push_back("--input");
        args.push_back(list.Out.substr(start, list.Out.find("  ", start) - start));
    }
    ASSERT_EQ(args.size(), 16u);
    const RunResult written = program.Run(args);
    ASSERT_EQ(written.Status, 0) << written.Err;
    const RunResult shown = program.Run({"show", "odd.gsd"});
    EXPECT_NE(shown.Out.find("Statically:\n"
                             "  \\xC3\\xA9  e acute\n"
                             "  \\x1B1  Red\\x1B[31m\n"
                             "  \\x20Z  Blank first\n"
                             "  \\x5C\\x5C  Backslashes\n"
                             "  !A  Visible from the first\n"
                             "  ~\\x7F  Visible to the last\n"
                             "  x0x1  Controller Status\n"),
              std::string::npos)
        << shown.Out;

    const RunResult malformed = program.Run({"write", "bad.gsd", "--input", "\\x4"});
    EXPECT_EQ(malformed.Status, 2);
    EXPECT_NE(malformed.Err.find("an ID is two identifier characters"), std::string::npos);
}

TEST(Show, ControlBytesOfTheDescriptionAreEscapedAsInJson)
{
    ProgramFolder program;
    std::string file = BaseFile();
    file.replace(file.find("\"Test\""), 6, "\"a\x1B[31mb\x07\"");
    WriteFile(program.Work("esc.gsd"), file);
    const RunResult plain = program.Run({"show", "esc.gsd"});
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out.substr(0, plain.Out.find('\n')), "Description: a\\x1B[31mb\\x07");
    EXPECT_EQ(plain.Out.find('\x1B'), std::string::npos);
    const std::optional<Json> json = ParseJson(program.Run({"show", "--json", "esc.gsd"}).Out);
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["description"].Text, "a\x1B[31mb\x07");
}

}  // namespace
}  // namespace clitest
