// quorvel-gsd write: the editor's file for a document given on the command line, the refusals
// of what the editor could not open again, and the safe save.

#include "MiniJson.h"
#include "ToolRun.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace clitest {
namespace {

// Returns a flat argument list in which each identifier follows its own option:
// Repeated("--input", "M1", 2) gives "--input", "M1", "--input", "M1". A count of zero gives an
// empty list.
std::vector<std::string> Repeated(const std::string& option, const std::string& id, int times)
{
    std::vector<std::string> args;
    for (int i = 0; i < times; ++i) {
        args.push_back(option);
        args.push_back(id);
    }
    return args;
}

// Takes `head` by value, so a braced list or the result of another call can be passed and the
// caller's own vector stays as it was. Order is kept, which puts the subcommand and the file name
// ahead of a case's options and lets calls nest.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// `count` functions "A0", "A1", ... given in the hexadecimal form (the second byte runs on past
// the digits), as the writer's golden files hold them.
std::vector<std::string> Functions(const std::string& option, int count, char first = 'A')
{
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) {
        char id[16];
        // With 'A' (0x41) the identifiers run from "0x4130" for i = 0 through "0x413A" for i = 10.
        // `first` has to be an ASCII character: where char is signed, a negative one would widen
        // to eight hexadecimal digits instead of two.
        std::snprintf(id, sizeof id, "0x%02X%02X", static_cast<unsigned>(first), 0x30u + i);
        args.push_back(option);
        args.push_back(id);
    }
    return args;
}

TEST(Write, WritesTheWritersGoldenFilesByteForByte)
{
    struct Case {
        const char* Golden;
        std::vector<std::string> Args;
    };
    // Sixteen inputs 0x4130 to 0x413F and sixteen outputs 0x4230 to 0x423F, shared by the two
    // description cases so that these differ in the description alone.
    const std::vector<std::string> sixteenBoth = Joined(
        Joined({"--controllers", "4"}, Functions("--input", 16)), Functions("--output", 16, 'B'));
    const Case cases[] = {
        {"empty", {}},
        {"three_in_two_out",
         {"--controllers", "2", "--dynamic-data", "1", "--input", "M1", "--input", "S1", "--input",
          "A1", "--output", "S2", "--output", "B1"}},
        {"twelve_functions", Joined(Functions("--input", 7), Functions("--output", 5, 'B'))},
        {"sixteen_words", Joined({"--controllers", "2"}, Functions("--input", 8))},
        {"seventeen_words", Functions("--input", 17)},
        {"ten_requests", {"--dynamic-data", "10"}},
        {"description_10", Joined({"--description", "ABCDEFGHIJ"}, sixteenBoth)},
        {"description_32",
         Joined({"--description", "0123456789ABCDEFGHIJKLMNOPQRSTUV"}, sixteenBoth)},
        {"high_identifier_byte", {"--input", "0x8AFF", "--input", "0x807f"}},
        {"controller_status", {"--controllers", "31", "--input", "0x0001"}},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        const std::string golden = Golden(std::string(c.Golden) + ".gsd");
        // An empty golden text ends the test here, because an empty result would otherwise compare
        // equal to it.
        ASSERT_FALSE(golden.empty()) << c.Golden;
        // The stem "golden" stays within eight characters, so no long-name warning is due and the
        // error output can be required to be empty.
        const RunResult toFile = program.Run(Joined({"write", "golden.gsd"}, c.Args));
        EXPECT_EQ(toFile.Status, 0) << c.Golden << toFile.Err;
        EXPECT_EQ(toFile.Err, "") << c.Golden;
        // All cases write the same file name. A write that left the file alone would leave the
        // previous case's document, which then differs from this golden text.
        EXPECT_EQ(ReadFile(program.Work("golden.gsd")), golden) << c.Golden;
        // The same arguments go through the "-" route as well, so both destinations are held to
        // one golden text.
        const RunResult toOutput = program.Run(Joined({"write", "-"}, c.Args));
        EXPECT_EQ(toOutput.Out, golden) << c.Golden;
    }
}

// A refusal means exit status 1, nothing on standard output, one message that starts with the file
// name, and the old file untouched. Each case is run in both languages.
TEST(Write, RefusesWhatTheEditorCouldNotOpenAgain)
{
    // The byte counts follow one sum: two bytes for each function and controller, six for each
    // dynamic data request, plus two on the input side or one on the output side. The controller
    // count is 1 unless given.
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        const char* English;
        const char* Japanese;
    };
    // Each case breaks one limit alone, so the expected message is the only one that can apply.
    // The output bytes case, for example, has exactly 50 functions, which is still allowed, and
    // its input side needs only 6*10 + 2 = 62 bytes.
    const Case cases[] = {
        // 26 + 25 functions: only 2*26+2 = 54 and 2*25+1 = 51 bytes, but more than 50 functions.
        {"functions", Joined(Repeated("--input", "M1", 26), Repeated("--output", "S1", 25)),
         "The two selections hold 51 functions; a GSD file of this editor holds at most 50. "
         "Remove functions, then save again.",
         "選択された機能が 51 個あります。保存できるのは 50 個までです。機能を減らしてから保存"
         "してください。"},
        // 2*31*3 + 2 = 188 input bytes.
        {"input bytes", Joined({"--controllers", "31"}, Repeated("--input", "M1", 3)),
         "The data to be read from the controllers needs 188 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラから読み出すデータが 188 バイトあります。保存できるのは 160 バイトまで"
         "です。機能またはコントローラ台数を減らしてから保存してください。"},
        // 2*1*50 + 6*10 + 1 = 161 output bytes.
        {"output bytes", Joined({"--dynamic-data", "10"}, Repeated("--output", "S1", 50)),
         "The data to be written into the controllers needs 161 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラに書き込むデータが 161 バイトあります。保存できるのは 160 バイトまで"
         "です。機能またはコントローラ台数を減らしてから保存してください。"},
        {"description length",
         {"--description", std::string(33, 'd')},
         "The description is longer than 32 bytes.",
         "説明が 32 バイトを超えています。"},
        {"description control",
         {"--description", "tab\there"},
         "The description contains a control character.",
         "説明に制御文字が含まれています。"},
        {"description 0x1F",
         {"--description",
          "unit\x1F"
          "separator"},
         "The description contains a control character.",
         "説明に制御文字が含まれています。"},
    };
    ProgramFolder program;
    const std::string old = "the old file\n";
    for (const Case& c : cases) {
        for (const bool japanese : {false, true}) {
            // Written anew before every run, so that a run which wrongly replaced the file cannot
            // affect the check of the next one.
            WriteFile(program.Work("doc.gsd"), old);
            std::vector<std::string> args = Joined({"write", "doc.gsd"}, c.Args);
            // Here the language option comes after the subcommand and its options; other tests put
            // it before `write`, so both positions are covered.
            if (japanese) args.push_back("--japanese");
            const RunResult result = program.Run(args);
            EXPECT_EQ(result.Status, 1) << c.Name;
            EXPECT_EQ(result.Out, "") << c.Name;
            // The whole error text is compared, so a second message or an added warning would fail
            // the case too.
            EXPECT_EQ(result.Err,
                      std::string("doc.gsd: ") + (japanese ? c.Japanese : c.English) + "\n")
                << c.Name;
            EXPECT_EQ(ReadFile(program.Work("doc.gsd")), old) << c.Name;
        }
    }
}

// Counterpart of the refusal test: the largest values still allowed must be written without any
// message and must pass `check`.
TEST(Write, LimitsThemselvesAreAccepted)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        // The expected text includes the line ending, so that "Max_Input_Len=2" cannot match a
        // longer number that merely begins with 2.
        const char* InputBytes;
    };
    // By the same sum, 31 controllers with one input give 2*31*1 + 2 = 64, 25 inputs with one
    // controller give 2*25 + 2 = 52, and a document without inputs keeps the two fixed bytes.
    const Case cases[] = {
        // 2*1*49 + 6*10 + 2 = 160 input bytes: exactly the limit.
        {"160 input bytes", Joined({"--dynamic-data", "10"}, Repeated("--input", "M1", 49)),
         "Max_Input_Len=160\r\n"},
        {"31 controllers", {"--controllers", "31", "--input", "M1"}, "Max_Input_Len=64\r\n"},
        {"50 functions", Joined(Repeated("--input", "M1", 25), Repeated("--output", "S1", 25)),
         "Max_Input_Len=52\r\n"},
        {"32-byte description", {"--description", std::string(32, 'd')}, "Max_Input_Len=2\r\n"},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        const RunResult result = program.Run(Joined({"write", "doc.gsd"}, c.Args));
        EXPECT_EQ(result.Status, 0) << c.Name << result.Err;
        EXPECT_EQ(result.Err, "") << c.Name;
        EXPECT_NE(ReadFile(program.Work("doc.gsd")).find(c.InputBytes), std::string::npos)
            << c.Name;
        // Reading the file back with the program itself shows that what was accepted at the limit
        // can also be opened again.
        EXPECT_EQ(program.Run({"check", "doc.gsd"}).Out, "doc.gsd: OK\n") << c.Name;
    }
}

// Round trip: the options go in through `write`, and the values come back from the JSON that
// `show` prints. The expected values are therefore in the form `show` uses, not the form typed on
// the command line.
TEST(Write, WrittenDocumentsReadBackThroughCheckAndShow)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        // What is read back can differ from what was given: a missing or empty description returns
        // as "ZEL-K", and double quotes are dropped.
        std::string Description;
        int Controllers;
        int DynamicData;
        // Inputs and outputs are compared as separate ordered lists. Their options may be mixed on
        // the command line, but each list keeps its own order. The hexadecimal form returns as
        // text: 0x4D31 is 'M' and '1', so "M1", while 0x0001 has a zero first byte and is shown as
        // "x0x1".
        std::vector<std::string> Inputs;
        std::vector<std::string> Outputs;
    };
    const Case cases[] = {
        {"defaults", {}, "ZEL-K", 1, 0, {}, {}},
        {"empty description", {"--description", ""}, "ZEL-K", 1, 0, {}, {}},
        {"quotes removed", {"--description", "\"Line\" 3"}, "Line 3", 1, 0, {}, {}},
        {"full",
         {"--description", "Plant 7", "--controllers", "2", "--dynamic-data", "1", "--input", "M1",
          "--input", "S1", "--input", "A1", "--output", "S2", "--output", "B1"},
         "Plant 7",
         2,
         1,
         {"M1", "S1", "A1"},
         {"S2", "B1"}},
        {"hex and order kept",
         {"--output", "0x0001", "--input=S1", "--output", "M1", "--input", "0x4D31",
          "--controllers=3"},
         "ZEL-K",
         3,
         0,
         {"S1", "M1"},
         {"x0x1", "M1"}},
        // The second byte 0x00 ends the identifier text, and is a byte like any other.
        {"second identifier byte zero",
         {"--input", "0x4100", "--output", "0x4D00"},
         "ZEL-K",
         1,
         0,
         {"A"},
         {"M"}},
        // 16 input words and 17 output words: the module statement takes several bytes a kind.
        {"many", Joined(Repeated("--input", "A1", 16), Repeated("--output", "S2", 17)), "ZEL-K", 1,
         0, std::vector<std::string>(16, "A1"), std::vector<std::string>(17, "S2")},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        const RunResult written = program.Run(Joined({"write", "doc.gsd"}, c.Args));
        // Stops the test on a failed write, since the steps below would otherwise read the
        // document left by the case before.
        ASSERT_EQ(written.Status, 0) << c.Name << written.Err;
        EXPECT_EQ(program.Run({"check", "doc.gsd"}).Out, "doc.gsd: OK\n") << c.Name;

        const RunResult shown = program.Run({"show", "--json", "doc.gsd"});
        const std::optional<Json> json = ParseJson(shown.Out);
        // Must stop here when the output is no valid JSON, because the lines below dereference the
        // optional.
        ASSERT_TRUE(json) << c.Name << shown.Out;
        EXPECT_EQ((*json)["description"].Text, c.Description) << c.Name;
        EXPECT_EQ((*json)["connected_controllers"].Number, c.Controllers) << c.Name;
        EXPECT_EQ((*json)["dynamic_data"].Number, c.DynamicData) << c.Name;
        // Reduces a list of function objects to their identifiers in file order, so that one
        // vector comparison covers count, order and content.
        const auto ids = [](const Json& list) {
            std::vector<std::string> out;
            for (const Json& item : list.Items) out.push_back(item["id"].Text);
            return out;
        };
        EXPECT_EQ(ids((*json)["input"]), c.Inputs) << c.Name;
        EXPECT_EQ(ids((*json)["output"]), c.Outputs) << c.Name;
    }
}

TEST(Write, StandardOutputGetsTheSameBytesAsAFile)
{
    ProgramFolder program;
    const std::vector<std::string> document = {"--controllers", "2", "--input", "M1",
                                               "--output",      "S2"};
    // The file is the reference for the comparison below, so the test ends if it was not written.
    ASSERT_EQ(program.Run(Joined({"write", "doc.gsd"}, document)).Status, 0);
    const RunResult out = program.Run(Joined({"write", "-"}, document));
    EXPECT_EQ(out.Status, 0);
    EXPECT_EQ(out.Err, "");
    EXPECT_EQ(out.Out, ReadFile(program.Work("doc.gsd")));
    // "-" has to mean standard output alone and must not also be taken as a file name in the
    // working folder.
    EXPECT_FALSE(fs::exists(program.Work("-")));
}

// Names written with `write`, and whether the long-name warning is expected for each.
struct LongNameCase {
    const char* Name;
    // Serves as the argument, as the start of the expected warning and as the path looked up
    // afterwards, so it is relative to the working folder.
    const char* File;
    bool Warned;
};

// Each case is written (the warning never stops the write) with the English warning or none.
void ExpectLongNameWarnings(const ProgramFolder& program, std::span<const LongNameCase> cases)
{
    for (const LongNameCase& c : cases) {
        const RunResult result = program.Run({"write", c.File});
        EXPECT_EQ(result.Status, 0) << c.Name << ": " << result.Err;
        // Built for every case but expected only where `Warned` is set; otherwise the error output
        // must be empty.
        const std::string warning =
            std::string(c.File) +
            ": warning: a long file name; GSD files should be named within 8 characters before "
            "the first dot and without blanks.\n";
        EXPECT_EQ(result.Err, c.Warned ? warning : "") << c.Name;
        EXPECT_TRUE(fs::exists(program.Work(c.File))) << c.Name;
    }
}

TEST(Write, LongFileNameIsAWarningNotAQuestion)
{
    // Only the part of the last path component before the first dot is judged. A blank after the
    // dot or in a folder name does not count, and "abcdefghij" without a dot is judged as a whole,
    // ten characters.
    const LongNameCase cases[] = {
        {"eight characters", "abcdefgh.gsd", false},
        {"nine characters", "abcdefghi.gsd", true},
        {"blank in the stem", "a b.gsd", true},
        {"blank after the dot", "ab.g sd", false},
        {"long folder", "long folder name/ab.gsd", false},
        {"no dot", "abcdefghij", true},
    };
    ProgramFolder program;
    // The folder has to exist first, since `write` fails on a missing folder instead of creating
    // it.
    fs::create_directory(program.Work("long folder name"));
    ExpectLongNameWarnings(program, cases);
    const RunResult japanese = program.Run({"--japanese", "write", "abcdefghi.gsd"});
    EXPECT_EQ(japanese.Err,
              "abcdefghi.gsd: 警告：ファイル名が長すぎます。GSD ファイルの名前は、"
              "最初のドットの前を ８文字以内とし、スペースを含めないでください。\n");
}

TEST(Write, LongFileNameIsJudgedInTheCodePage)
{
    // With CP932 "ああああ" is eight bytes, as the editor counts, though twelve in UTF-8 at the
    // terminal.
    const LongNameCase cases[] = {
        {"four double-byte characters", "ああああ.gsd", false},
        {"five double-byte characters", "あああああ.gsd", true},
        {"four and one ASCII character", "ああああa.gsd", true},
        {"three and two ASCII characters", "あああab.gsd", false},
    };
    // The settings text selects CP932 for this program folder; the test above uses the default
    // settings.
    ProgramFolder program("cli/cp932", "[Settings]\nCodePage=CP932\n");
    ExpectLongNameWarnings(program, cases);
}

TEST(Write, DescriptionMustBeWellFormedText)
{
    // The terminal and the code page are UTF-8: malformed bytes are refused before anything is
    // written, well-formed characters go into the file as they are.
    struct Case {
        const char* Name;
        // Begins with one ASCII letter, followed by the bytes under test. The expected warning
        // relies on this when it cuts off the first byte to get the character it quotes.
        std::string Description;
        bool Written;
    };
    // The refused cases each break one rule of UTF-8: after E0 the second byte starts at A0, after
    // F0 at 90, F5 would lie beyond U+10FFFF, and C3 needs one byte from 80 to BF after it. The
    // accepted ones sit at edges, for example E1 9F BF, which is U+17FF.
    const Case cases[] = {
        {"overlong E0 80", "a\xE0\x80\x80", false},
        {"overlong F0 80", "a\xF0\x80\x80\x80", false},
        {"lead byte F5", "a\xF5\x80\x80\x80", false},
        {"lead byte alone at the end", "ab\xC3", false},
        {"second byte outside 80 to BF", "a\xC3\x28", false},
        {"U+1000", "a\xE1\x80\x80", true},
        {"U+17FF", "a\xE1\x9F\xBF", true},
        {"U+10FFFF", "a\xF4\x8F\xBF\xBF", true},
    };
    ProgramFolder program;
    for (const Case& c : cases) {
        // Removed before each run, so that the file found or missing afterwards is the work of
        // this run. Removing a file that does not exist is no error.
        fs::remove(program.Work("text.gsd"));
        const RunResult result = program.Run({"write", "text.gsd", "--description", c.Description});
        EXPECT_EQ(result.Status, c.Written ? 0 : 1) << c.Name << ": " << result.Err;
        if (c.Written) {
            // Written, and told as a character that some configuration tools misread.
            EXPECT_EQ(result.Err, "text.gsd:4: warning: the description holds \"" +
                                      c.Description.substr(1) +
                                      "\": some configuration tools drop the model name and the "
                                      "module name; tools that read the file in another "
                                      "character encoding show other characters\n")
                << c.Name;
            // The bytes must stand in the file unchanged, between the quotes and followed by the
            // line ending.
            EXPECT_NE(ReadFile(program.Work("text.gsd"))
                          .find("Model_Name = \"" + c.Description + "\"\r\n"),
                      std::string::npos)
                << c.Name;
        } else {
            EXPECT_EQ(result.Err,
                      "text.gsd: The description cannot be written in the code page UTF-8\n")
                << c.Name;
            EXPECT_FALSE(fs::exists(program.Work("text.gsd"))) << c.Name;
        }
    }
}

TEST(Write, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    ProgramFolder program;
    const std::string old = "the old file, which must survive\n";
    WriteFile(program.Work("doc.gsd"), old);
    // Gives the last case a path whose folder part exists but is a regular file.
    WriteFile(program.Work("plain"), "a regular file, not a folder\n");

    struct Case {
        const char* Name;
        std::string File;
        RunOptions Options;
    };
    // Only the first case gets this limit. The other two fail because of their path, so they run
    // with the default options.
    RunOptions tiny;
    tiny.FileSizeLimit = 100;  // the content is some 1 KiB: the write itself fails
    const Case cases[] = {
        {"write fails", "doc.gsd", tiny},
        {"missing folder", "missing/doc.gsd", {}},
        {"folder is a file", "plain/doc.gsd", {}},
    };
    for (const Case& c : cases) {
        const RunResult result = program.Run({"write", c.File, "--input", "M1"}, c.Options);
        EXPECT_EQ(result.Status, 1) << c.Name;
        // rfind with position 0 tests for a prefix. The text in the parentheses is left open; only
        // the fixed start of the message is compared.
        EXPECT_EQ(result.Err.rfind(c.File + ": Cannot Save File !! (", 0), 0u)
            << c.Name << result.Err;
        EXPECT_EQ(result.Err.back(), '\n') << c.Name;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << c.Name;
    }
    // Checked once after the loop, since only the first case names this file.
    EXPECT_EQ(ReadFile(program.Work("doc.gsd")), old);
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program.Folder() / "work"))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with the exact list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"doc.gsd", "plain"}));

    const RunResult japanese = program.Run({"--japanese", "write", "missing/doc.gsd"});
    EXPECT_EQ(japanese.Err.rfind("missing/doc.gsd: ファイルを保存できません。 (", 0), 0u)
        << japanese.Err;
}

// An identifier in the form the lists print must stand in one of them: a typo is refused
// before anything is written. "0x" and four digits give the bytes on purpose.
TEST(Write, IdentifiersNoListHoldsAreRefused)
{
    ProgramFolder program;
    // The messages name every list searched, with full path and in this order, so the expected
    // text is built from the folder of this run.
    const std::string lists = (program.Folder() / "Alpha_Unit.fnl").string() + ", " +
                              (program.Folder() / "Beta.fnl").string();
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        std::string Err;  // empty: written
    };
    // The message offers the identifier's own bytes in hexadecimal: "ZZ" is 5A 5A, "S3" is 53 33,
    // and "x0x2" stands for the bytes 00 02. The escaped form \x5A\x5A names the same bytes as
    // "ZZ" and gets the same suggestion, but is quoted as typed.
    const Case cases[] = {
        {"a typo",
         {"--input", "M1", "--input", "ZZ"},
         "quorvel-gsd: ZZ: no function list holds this identifier (lists searched: " + lists +
             "); 0x5A5A writes it as it is\n"},
        {"on the output side",
         {"--output", "S3"},
         "quorvel-gsd: S3: no function list holds this identifier (lists searched: " + lists +
             "); 0x5333 writes it as it is\n"},
        {"the escaped form",
         {"--input", "\\x5A\\x5A"},
         "quorvel-gsd: \\x5A\\x5A: no function list holds this identifier (lists searched: " +
             lists + "); 0x5A5A writes it as it is\n"},
        {"the zero first byte form",
         {"--input", "x0x2"},
         "quorvel-gsd: x0x2: no function list holds this identifier (lists searched: " + lists +
             "); 0x0002 writes it as it is\n"},
        {"listed on the second page only", {"--input", "B1"}, ""},
        {"the Controller Status of every page", {"--input", "x0x1"}, ""},
        {"on purpose", {"--input", "0x5A5A", "--output", "0x0002"}, ""},
    };
    for (const Case& c : cases) {
        WriteFile(program.Work("doc.gsd"), "old\n");
        const RunResult result = program.Run(Joined({"write", "doc.gsd"}, c.Args));
        // An unknown identifier ends with status 2, unlike the status 1 of a document over its
        // limits or a failed save.
        EXPECT_EQ(result.Status, c.Err.empty() ? 0 : 2) << c.Name;
        EXPECT_EQ(result.Err, c.Err) << c.Name;
        // Holds in both directions: the old content must remain when an error is expected and must
        // be gone when none is.
        EXPECT_EQ(ReadFile(program.Work("doc.gsd")) == "old\n", !c.Err.empty()) << c.Name;
    }

    // Without any list even a listed-looking identifier is refused, in Japanese too.
    fs::create_directory(program.Work("none"));
    // "M1" is accepted with the default lists above, so the refusal comes from the empty folder
    // given with --fnl-dir. Writing to "-" lets the check of standard output show that no part of
    // the document was sent.
    const RunResult japanese = program.Run(
        {"--japanese", "write", "-", "--fnl-dir", program.Work("none"), "--input", "M1"});
    EXPECT_EQ(japanese.Status, 2);
    EXPECT_EQ(japanese.Out, "");
    EXPECT_EQ(japanese.Err,
              "quorvel-gsd: M1: この識別子を持つ機能リストはありません（探した機能リスト：なし）。"
              "0x4D31 と指定すればそのまま書き込みます\n");
}

}  // namespace
}  // namespace clitest
