// A function list file through the line reader and the function list parser.

#include "FuzzSupport.h"
#include "ReferenceReader.h"

#include "catalogue/FunctionList.h"
#include "catalogue/LineReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel;

void CheckOne(std::string_view content, const Language& language)
{
    // Each line copied as it is handed out, and its view kept until the end: the same text, none
    // spoilt by a later line (joined lines live in the reader's arena).
    std::vector<std::string> lines;
    std::vector<std::string_view> views;
    std::size_t lastNumber = 0;
    LineReader reader(content, language.Page);
    reader.ForEach([&](std::string_view line, std::size_t number) {
        fuzz::Check(number > lastNumber, "each line begins on a later line of the file");
        lastNumber = number;
        lines.emplace_back(line);
        views.push_back(line);
        return true;
    });
    std::size_t total = 0;
    for (const std::string& line : lines) {
        fuzz::Check(line.find('\n') == std::string::npos, "a logical line holds no line feed");
        total += line.size();
    }
    fuzz::Check(total <= content.size(), "the lines hold no more bytes than the file");
    fuzz::Check(
        views.size() == lines.size() && std::equal(views.begin(), views.end(), lines.begin()),
        "the views kept give the lines handed out");
    // In UTF-8 every delimiter is a whole character: the plain second reading agrees.
    if (language.Page == CodePage::FromName("UTF-8"))
        fuzz::Check(lines == fuzz::ReferenceLines(content),
                    "the lines of the plain second reading");

    LineReader again(content, language.Page);
    DequeFunctionID functions;
    if (!ParseFunctionList(again, functions, language)) return;
    fuzz::Check(functions.size() == lines.size() + 1, "one record per line and the status entry");
    const FunctionID_t status = ControllerStatusEntry(language);
    fuzz::Check(SameFunction(functions.back(), status) && functions.back().Name == status.Name,
                "the list ends in the Controller Status entry");
    for (const FunctionID_t& f : functions)
        fuzz::Check(f.ID[2] == 0, "identifiers end in a zero byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::EachLanguage(data, size, CheckOne);
}
