/*
 * Turns a document, the facts of its file and the editor's pages into a report of titled sections
 * made of fact lists, notes and tables. BuildReport calls one builder per section in reading
 * order, and each works from the document alone or with the file facts or pages it needs.
 * FileFactsOf prepares the facts of a saved file beforehand. The module and parameter sections
 * walk the bytes given by ModuleIdentifierBytes and UserPrmDataBytes and explain each by its
 * position, so they depend on the order in which those functions emit them. All text is brought to
 * UTF-8 on the way in: literals through Text, document texts through FromPage.
 */
#include "gsd/Report.h"

#include "gsd/Portability.h"
#include "gsd/Writer.h"
#include "selection/ByteRule.h"
#include "text/CodePage.h"
#include "text/Escape.h"
#include "text/Sha256.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace quorvel {

namespace {

// A text of the report in the language: both variants are UTF-8 already.
std::string Text(const Language& language, std::string_view english, std::string_view japanese)
{
    return std::string(language.UseEnglish ? english : japanese);
}

// A text of the run's code page (a description, a function name) in UTF-8.
std::string FromPage(const Language& language, std::string_view text)
{
    return language.Page.ToUtf8(text);
}

// A file name as UTF-8: kept when it is UTF-8, else every byte beyond visible ASCII as "\xHH".
std::string NameAsUtf8(std::string_view name)
{
    return IsValidUtf8(name) ? EscapeControlBytes(name) : EscapeOutsideVisibleAscii(name);
}

// The mask keeps the result at two digits, so it fits the buffer: 5 gives "0x05", and a value
// widened from a negative char still gives its low byte.
std::string Hex(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value & 0xFFu);
    return buffer;
}

std::string Number(long long value) { return std::to_string(value); }

// "1 word", "2 words": an English count with its noun.
std::string Count(long long value, std::string_view noun)
{
    // Only exactly 1 takes the singular, so zero reads "0 words". The plural is a plain "s", which
    // suits the nouns passed here: word, controller and function.
    return Number(value) + " " + std::string(noun) + (value == 1 ? "" : "s");
}

// The identifier bytes of one group of `words` words of `kind` (5, 6, 7), as the writer writes
// them: one byte per sixteen words, then one for the rest.
ReportBlock Facts(std::vector<std::vector<std::string>> rows)
{
    // Each row is a label followed by its value; unlike the tables, a facts block gets no header.
    ReportBlock block;
    block.BlockKind = ReportBlock::Kind::Facts;
    block.Rows = std::move(rows);
    return block;
}

ReportBlock Note(std::string text, bool warning = false)
{
    ReportBlock block;
    block.BlockKind = ReportBlock::Kind::Note;
    block.Text = std::move(text);
    block.Warning = warning;
    return block;
}

// An unsaved document yields the warning alone, and the other fields of `file` are not read. A
// saved one lists its facts, with a second warning when the editor's content has moved on from
// what the name, time and hash describe.
ReportSection FileSection(const ReportFileFacts& file, const Language& lang)
{
    ReportSection section{Text(lang, "File", "ファイル"), {}};
    if (!file.Saved) {
        section.Blocks.push_back(
            Note(Text(lang,
                      "Not saved: the document has not been saved to a file; this report "
                      "shows it as it stands in the editor.",
                      "未保存：この内容はまだファイルに保存されていません。エディタ上の内容を"
                      "示します。"),
                 true));
        return section;
    }
    section.Blocks.push_back(Facts({
        {Text(lang, "Name", "ファイル名"), file.Name},
        {Text(lang, "Full path", "フルパス"), file.FullPath},
        {Text(lang, "Modified", "更新日時"), file.ModificationTime},
        {"SHA-256", file.Sha256},
    }));
    if (file.ChangedSinceSaved)
        section.Blocks.push_back(
            Note(Text(lang,
                      "Changed since it was saved: the file above holds the document as "
                      "last saved; this report shows it as it stands in the editor.",
                      "保存後に変更されています。上のファイルは最後に保存した内容で、この"
                      "レポートはエディタ上の内容を示します。"),
                 true));
    return section;
}

ReportSection DeviceSection(const GsdDocument& document, const Language& lang)
{
    std::string vendor = VendorNameValue;
    // Drops the first and last character, the quotes the value carries in file form; a value
    // shorter than two characters is left as it is.
    if (vendor.size() >= 2) vendor = vendor.substr(1, vendor.size() - 2);
    ReportSection section{Text(lang, "Device", "デバイス"), {}};
    section.Blocks.push_back(Facts({
        {Text(lang, "Vendor", "ベンダ"), vendor},
        {Text(lang, "Model name (description)", "モデル名（説明）"),
         FromPage(lang, document.Description)},
        {Text(lang, "Identity number", "識別番号"), IdentNumberValue},
        {Text(lang, "Revision", "リビジョン"), "1.0"},
    }));
    // The warning lines as sentences of their own.
    for (std::string warning : DescriptionPortabilityWarnings(document.Description, lang)) {
        // Converted before the first letter is touched: in UTF-8 every byte of a non-ASCII
        // character is 0x80 or above, so the test for 'a' to 'z' cannot match part of one, and
        // Japanese warnings pass unchanged.
        warning = FromPage(lang, warning);
        if (!warning.empty() && warning.front() >= 'a' && warning.front() <= 'z')
            warning.front() = static_cast<char>(warning.front() - 'a' + 'A');
        section.Blocks.push_back(Note(warning + Text(lang, ".", "。"), true));
    }
    return section;
}

ReportSection StationSection(const GsdDocument& document, const Language& lang)
{
    ReportSection section{Text(lang, "Station", "局の設定"), {}};
    section.Blocks.push_back(Facts({
        {Text(lang, "Connected controllers", "接続コントローラ台数"),
         Number(document.ConnectedControllers)},
        {Text(lang, "Dynamic data requests", "動的データ要求の個数"),
         Number(document.NumberOfDemandData)},
    }));
    return section;
}

ReportSection LengthsSection(const GsdDocument& document, const Language& lang)
{
    // Everything is widened to long long first, so the products and sums below are not computed in
    // int.
    const long long nIn = static_cast<long long>(document.InputParams.size());
    const long long nOut = static_cast<long long>(document.OutputParams.size());
    const long long C = document.ConnectedControllers;
    const long long D = document.NumberOfDemandData;
    const long long input = InputByteCount(nIn, C, D);
    const long long output = OutputByteCount(nOut, C, D);
    // Spells out the calculation for the reader with the document's numbers. With 2 controllers, 3
    // input functions and 1 request it gives "2 × 2 × 3 + 6 × 1 + 2", which is 20 bytes. The text
    // is built apart from InputByteCount and OutputByteCount, so a change to their formula must be
    // repeated here.
    const auto rule = [&](long long n, long long fixed) {
        return "2 × " + Number(C) + " × " + Number(n) + " + 6 × " + Number(D) + " + " +
               Number(fixed);
    };

    ReportSection section{Text(lang, "Lengths", "データ長"), {}};
    ReportBlock table;
    table.BlockKind = ReportBlock::Kind::Table;
    table.Header = {Text(lang, "Length", "項目"), Text(lang, "Value", "値"),
                    Text(lang, "Limit", "上限"),
                    Text(lang, "Computed as", "計算（2 × 台数 × 機能数 + 6 × 要求数 + 固定）")};
    // The fixed part is 2 for input and 1 for output because the module statement starts with one
    // input byte and then one byte in each direction.
    table.Rows = {
        {Text(lang, "Input length (Max_Input_Len)", "入力長（Max_Input_Len）"), Number(input),
         Number(MaxBytesPerDirection), rule(nIn, 2)},
        {Text(lang, "Output length (Max_Output_Len)", "出力長（Max_Output_Len）"), Number(output),
         Number(MaxBytesPerDirection), rule(nOut, 1)},
        {Text(lang, "Data length (Max_Data_Len)", "データ長（Max_Data_Len）"),
         Number(input + output), Number(2 * MaxBytesPerDirection),
         Text(lang, "input length + output length", "入力長 + 出力長")},
        {Text(lang, "Functions in both directions", "両方向の機能の数"), Number(nIn + nOut),
         Number(MaxSelectedFunctions), Number(nIn) + " + " + Number(nOut)},
    };
    section.Blocks.push_back(std::move(table));
    // The data length needs no test of its own: its limit is twice the limit per direction, so it
    // cannot be passed unless one direction is past its own.
    if (input > MaxBytesPerDirection || output > MaxBytesPerDirection ||
        nIn + nOut > MaxSelectedFunctions)
        section.Blocks.push_back(
            Note(Text(lang, "Past its limit: the editor refuses to open such a file.",
                      "上限を超えています。エディタはこのようなファイルを開けません。"),
                 true));
    return section;
}

// The caption of the first page that lists `function`; "every page" for the Controller Status
// pair that ends each page; empty when none does.
std::string PageOf(const FunctionID_t& function, const std::vector<ReportPage>& pages,
                   const Language& lang)
{
    // Pages are searched in the order given, and a function listed on several is credited to the
    // first. Pages without a function list are skipped.
    for (const ReportPage& page : pages) {
        if (page.Functions == nullptr) continue;
        for (const FunctionID_t& listed : *page.Functions) {
            if (!SameFunction(listed, function)) continue;
            // Tested only after a match, so the pair 0, 1 gives "every page" when at least one
            // page lists it and an empty text otherwise.
            if (function.ID[0] == 0 && function.ID[1] == 1)
                return Text(lang, "every page", "全ページ");
            return page.Caption;
        }
    }
    return "";
}

// Shows the two raw identifier bytes in order, for example "0x00 0x01" for the pair 0, 1.
std::string PairText(const FunctionID_t& function)
{
    return Hex(static_cast<unsigned char>(function.ID[0])) + " " +
           Hex(static_cast<unsigned char>(function.ID[1]));
}

// `input` only selects the title; the caller must pass the matching list. An empty list gives a
// "None." note instead of a table with no rows.
ReportSection FunctionsSection(const DequeFunctionID& functions, bool input,
                               const std::vector<ReportPage>& pages, const Language& lang)
{
    ReportSection section{input ? Text(lang, "Input functions (read from every controller)",
                                       "入力機能（各コントローラから静的に読み出すデータ）")
                                : Text(lang, "Output functions (written into every controller)",
                                       "出力機能（各コントローラに静的に書き込むデータ）"),
                          {}};
    if (functions.empty()) {
        section.Blocks.push_back(Note(Text(lang, "None.", "なし。")));
        return section;
    }
    ReportBlock table;
    table.BlockKind = ReportBlock::Kind::Table;
    table.Header = {Text(lang, "Position", "位置"), Text(lang, "Identifier", "識別子"),
                    Text(lang, "Bytes", "バイト"), Text(lang, "Name", "名前"),
                    Text(lang, "Page", "ページ")};
    // Marks Identifier and Bytes as code; Name and Page, the last two columns, have no entry.
    table.CodeColumns = {false, true, true};
    long long position = 0;
    for (const FunctionID_t& function : functions)
        table.Rows.push_back({Number(++position), EscapedIdentifierText(function),
                              PairText(function), FromPage(lang, function.Name),
                              PageOf(function, pages, lang)});
    section.Blocks.push_back(std::move(table));
    return section;
}

// "words 17 to 32 of 33" for a byte that is not its group's only one.
std::string WordRange(long long first, long long count, long long total, const Language& lang)
{
    // A byte that covers its whole group needs no range. Otherwise `first` counts from 1 and the
    // end is inclusive: first 17, count 16 and total 33 give ", words 17 to 32 of 33". The leading
    // comma lets the caller append the result directly.
    if (count == total) return "";
    return Text(lang, ", words ", "、全 ") +
           (lang.UseEnglish
                ? Number(first) + " to " + Number(first + count - 1) + " of " + Number(total)
                : Number(total) + " ワード中 " + Number(first) + "〜" + Number(first + count - 1));
}

// Explains each identifier byte of the module statement. The first two are fixed and described by
// position; the rest belong to the input, output and request groups, and their word ranges come
// from running counts.
ReportSection ModuleSection(const GsdDocument& document, const Language& lang)
{
    const long long C = document.ConnectedControllers;
    // Words per group, indexed by kind minus 5: input functions, output functions, then dynamic
    // requests at three words each. Each function takes one word per controller, so 3 controllers
    // with 11 input functions make 33 words.
    const long long totals[3] = {C * static_cast<long long>(document.InputParams.size()),
                                 C * static_cast<long long>(document.OutputParams.size()),
                                 3LL * document.NumberOfDemandData};
    // Words of each group already covered by earlier bytes, which is what allows a group to spread
    // over several bytes.
    long long done[3] = {0, 0, 0};

    ReportSection section{
        Text(lang, "Module statement: identifier bytes", "Module 節：識別子バイト"), {}};
    ReportBlock table;
    table.BlockKind = ReportBlock::Kind::Table;
    table.Header = {Text(lang, "Position", "位置"), Text(lang, "Byte", "バイト"),
                    Text(lang, "Meaning", "意味")};
    table.CodeColumns = {false, true};
    long long position = 0;
    for (const unsigned char byte : ModuleIdentifierBytes(document)) {
        // The high four bits are the kind and the low four the length minus one, so 0x5F is kind 5
        // with 16 words and 0x50 is kind 5 with 1 word.
        const unsigned kind = byte >> 4;
        const long long count = (byte & 0x0F) + 1;
        std::string meaning;
        // `position` is still zero-based here, as it is raised only when the row is added. The two
        // fixed bytes must be caught before the group index is formed, because their kinds lie
        // below 5.
        if (position == 0) {
            meaning = Text(lang, "1 byte of input: fixed", "入力 1 バイト：固定");
        } else if (position == 1) {
            meaning = Text(lang, "1 byte of input and 1 byte of output: fixed",
                           "入力 1 バイトと出力 1 バイト：固定");
        } else {
            // Relies on every byte after the first two having kind 5, 6 or 7; another kind would
            // index outside the three-element arrays.
            const std::size_t group = kind - 5;
            const std::string words = Number(count);
            // The range is taken before the count is added. For 33 input words sent as 0x5F, 0x5F,
            // 0x50 the ranges are 1 to 16, 17 to 32 and 33 to 33, and `done` ends at 33.
            const std::string range = WordRange(done[group] + 1, count, totals[group], lang);
            done[group] += count;
            const long long n = static_cast<long long>(kind == 5 ? document.InputParams.size()
                                                                 : document.OutputParams.size());
            const std::string D = Number(document.NumberOfDemandData);
            // Kinds 5 and 6 are explained as controllers times functions, with `n` from the
            // matching list. The remaining kind carries its words in both directions and is
            // explained by the number of requests, so `n` plays no part in it.
            if (kind == 5)
                meaning = Text(lang,
                               Count(count, "word") + " of input: the input functions (" +
                                   Count(C, "controller") + " × " + Count(n, "function") + ")",
                               "入力 " + words + " ワード：入力機能（" + Number(C) + " 台 × " +
                                   Number(n) + " 機能）");
            else if (kind == 6)
                meaning = Text(lang,
                               Count(count, "word") + " of output: the output functions (" +
                                   Count(C, "controller") + " × " + Count(n, "function") + ")",
                               "出力 " + words + " ワード：出力機能（" + Number(C) + " 台 × " +
                                   Number(n) + " 機能）");
            else
                meaning = Text(lang,
                               Count(count, "word") +
                                   " of input and of output: the dynamic data requests (" + D +
                                   " × 3 words)",
                               "入力と出力 各 " + words + " ワード：動的データ要求（" + D +
                                   " 個 × 3 ワード）");
            meaning += range;
        }
        table.Rows.push_back({Number(++position), Hex(byte), meaning});
    }
    section.Blocks.push_back(std::move(table));
    return section;
}

// Explains the parameter bytes by offset: four leading bytes, then two per function, all input
// functions before all output functions. This must stay the order in which UserPrmDataBytes emits
// them, since the meanings are assigned by counting and not read from the bytes.
ReportSection UserPrmSection(const GsdDocument& document, const Language& lang)
{
    const std::vector<unsigned char> bytes = UserPrmDataBytes(document);
    ReportSection section{Text(lang, "User parameter data", "ユーザパラメータデータ"), {}};
    section.Blocks.push_back(
        Facts({{Text(lang, "Length (User_Prm_Data_Len)", "長さ（User_Prm_Data_Len）"),
                Number(static_cast<long long>(bytes.size()))}}));
    ReportBlock table;
    table.BlockKind = ReportBlock::Kind::Table;
    table.Header = {Text(lang, "Offset", "オフセット"), Text(lang, "Byte", "バイト"),
                    Text(lang, "Meaning", "意味")};
    table.CodeColumns = {false, true};
    const std::string controllers = Number(document.ConnectedControllers);
    // Only the low byte's text shows the controller count; a count of at most 31, the most the
    // reader accepts, fits in that byte alone.
    const std::string fixedMeanings[4] = {
        Text(lang, "fixed", "固定"),
        Text(lang, "fixed", "固定"),
        Text(lang, "number of connected controllers, high byte",
             "接続コントローラ台数（上位バイト）"),
        Text(lang, "number of connected controllers, low byte: " + controllers,
             "接続コントローラ台数（下位バイト）：" + controllers + " 台"),
    };
    // Bounded by the real size too, so a shorter byte list gives fewer rows instead of a read past
    // its end.
    for (std::size_t offset = 0; offset < 4 && offset < bytes.size(); ++offset)
        table.Rows.push_back(
            {Number(static_cast<long long>(offset)), Hex(bytes[offset]), fixedMeanings[offset]});
    // Continues across both lists without a reset. With 2 input functions and 1 output function,
    // the inputs take offsets 4 to 7 and the output takes 8 and 9.
    std::size_t offset = 4;
    for (const bool input : {true, false}) {
        const DequeFunctionID& functions = input ? document.InputParams : document.OutputParams;
        // Numbering starts again at 1 for each direction, matching the positions in the two
        // function tables.
        long long position = 0;
        for (const FunctionID_t& function : functions) {
            ++position;
            // Built once per function and shared by its two rows. The blank before the name is
            // left out when the name is empty, so the bracket closes right after the identifier.
            const std::string which = (input ? Text(lang, "input function ", "入力機能 ")
                                             : Text(lang, "output function ", "出力機能 ")) +
                                      Number(position) + Text(lang, " (", "（") +
                                      EscapedIdentifierText(function) +
                                      (function.Name.empty() ? "" : " ") +
                                      FromPage(lang, function.Name) + Text(lang, ")", "）");
            for (const bool firstByte : {true, false}) {
                // Stops before reading past the bytes. It leaves only the inner loop, but `offset`
                // no longer moves, so later functions add no rows either.
                if (offset >= bytes.size()) break;
                table.Rows.push_back({Number(static_cast<long long>(offset)), Hex(bytes[offset]),
                                      which + (firstByte ? Text(lang, ": first identifier byte",
                                                                "：識別子の第1バイト")
                                                         : Text(lang, ": second identifier byte",
                                                                "：識別子の第2バイト"))});
                ++offset;
            }
        }
    }
    section.Blocks.push_back(std::move(table));
    return section;
}

}  // namespace

// The hash is taken from the `content` passed in, while the name, path and time come from `path`.
// The caller must therefore pass the bytes that belong to that file, or the facts describe two
// different states.
ReportFileFacts FileFactsOf(const std::string& path, std::string_view content)
{
    ReportFileFacts facts;
    facts.Saved = true;
    std::error_code error;
    const std::filesystem::path given(path);
    // The error_code overloads report a failure instead of throwing. If no absolute path can be
    // formed, the path is shown as given.
    std::filesystem::path absolute = std::filesystem::absolute(given, error);
    if (error) absolute = given;
    facts.Name = NameAsUtf8(given.filename().native());
    // lexically_normal works on the text alone: it resolves "." and ".." without looking at the
    // disk or following links.
    facts.FullPath = NameAsUtf8(absolute.lexically_normal().native());
    facts.Sha256 = Sha256Hex(content);
    // `error` is used again here; the call clears it on success, so an earlier failure does not
    // suppress the time. When the time cannot be read, ModificationTime stays empty and the other
    // facts still stand.
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(given, error);
    if (!error) {
        // The file clock may count from another epoch than the system clock, so the time is
        // converted before it becomes a time_t, which drops the fraction of a second.
        const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(modified));
        const std::time_t when = std::chrono::system_clock::to_time_t(system);
        const std::tm* local = std::localtime(&when);  // one thread: its static result is safe
        char buffer[64];
        // strftime returns 0 when the text does not fit, and the buffer's content is then
        // unspecified, so it is used only after a positive result. %z adds the offset from UTC,
        // which keeps the local time unambiguous.
        if (local != nullptr &&
            std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S %z", local) > 0)
            facts.ModificationTime = buffer;
    }
    return facts;
}

// The lists behind the pages' Functions pointers must stay alive during the call, as both function
// sections search them. The order of the calls below is the order of the sections in the report.
Report BuildReport(const GsdDocument& document, const ReportFileFacts& file,
                   const std::vector<ReportPage>& pages, const Language& language)
{
    Report report;
    report.Language = language.UseEnglish ? "en" : "ja";
    // The description is converted because it is held in the run's code page, while the literal in
    // front of it is UTF-8 already; joining them unconverted could mix two encodings in one title.
    report.Title = Text(language, "Configuration report: ", "構成レポート：") +
                   FromPage(language, document.Description);
    report.Sections.push_back(FileSection(file, language));
    report.Sections.push_back(DeviceSection(document, language));
    report.Sections.push_back(StationSection(document, language));
    report.Sections.push_back(LengthsSection(document, language));
    report.Sections.push_back(FunctionsSection(document.InputParams, true, pages, language));
    report.Sections.push_back(FunctionsSection(document.OutputParams, false, pages, language));
    report.Sections.push_back(ModuleSection(document, language));
    report.Sections.push_back(UserPrmSection(document, language));
    return report;
}

}  // namespace quorvel
