// A function list file through the line reader and the function list parser.

#include "FuzzSupport.h"

#include "catalogue/FunctionList.h"
#include "catalogue/LineReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace quorvel;

void CheckOne(std::string_view content, const Language& language)
{
    Lines lines;
    ReadLines(content, lines, language.Page);
    std::size_t total = 0;
    for (const std::string& line : lines) {
        fuzz::Check(line.find('\n') == std::string::npos, "a logical line holds no line feed");
        total += line.size();
    }
    fuzz::Check(total <= content.size(), "the lines hold no more bytes than the file");

    // One line at a time, the views kept until the end: the same lines, none spoilt by a later
    // one (joined lines live in the reader's arena).
    LineReader reader(content, language.Page);
    std::vector<std::string_view> views;
    for (std::string_view line; reader.Next(line);) views.push_back(line);
    fuzz::Check(
        views.size() == lines.size() && std::equal(views.begin(), views.end(), lines.begin()),
        "Next gives the lines that ReadLines gives");

    DequeFunctionID functions;
    if (!ParseFunctionList(lines, functions, language)) return;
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
