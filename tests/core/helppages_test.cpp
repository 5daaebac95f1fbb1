// The sources of the help file: every page exists in both languages, is compiled into the help
// file and listed in its contents, every link between pages leads to a page, and the Japanese
// pages break no text across source lines (a viewer shows each such break as a blank in the
// middle of a Japanese sentence).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Help = fs::path(QUORVEL_SOURCE_DIR) / "help";

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Pages(const std::string& language)
{
    std::set<std::string> pages;
    for (const auto& entry : fs::directory_iterator(Help / language))
        if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
    return pages;
}

TEST(HelpPages, BothLanguagesCompiledListedAndLinked)
{
    const std::set<std::string> english = Pages("en");
    EXPECT_EQ(Pages("ja"), english);
    for (const char* page : {"index.html", "first.html", "messages.html", "install.html"})
        EXPECT_EQ(english.count(page), 1u) << page;

    const std::string project = Read(Help / "Quorvel.hhp");
    const std::string contents = Read(Help / "Quorvel.hhc");
    const std::regex link("href=\"([^\"#:]+)(#[^\"]*)?\"");
    for (const char* language : {"en", "ja"}) {
        for (const std::string& page : english) {
            const std::string name = std::string(language) + "/" + page;
            EXPECT_NE(project.find("\n" + name + "\n"), std::string::npos)
                << name << " is not compiled";
            EXPECT_NE(contents.find("value=\"" + name + "\""), std::string::npos)
                << name << " is not in the contents";
            const std::string text = Read(Help / language / page);
            for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
                const fs::path target = Help / language / (*it)[1].str();
                EXPECT_TRUE(fs::exists(target)) << name << " links to " << (*it)[1].str();
            }
        }
    }
}

TEST(HelpPages, JapaneseTextIsNotBrokenAcrossLines)
{
    for (const std::string& page : Pages("ja")) {
        std::string text = Read(Help / "ja" / page);
        // Preformatted text keeps its lines.
        text = std::regex_replace(text, std::regex("<pre>[^]*?</pre>"), "<pre></pre>");
        std::size_t line = 1;
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1)) {
            ++line;
            if (at == 0 || at + 1 >= text.size()) continue;
            // A line may end only after a tag and the next begin only with one.
            const bool betweenTags = text[at - 1] == '>' && text[at + 1] == '<';
            EXPECT_TRUE(betweenTags || text[at + 1] == '\n' || text[at - 1] == '\n')
                << "ja/" << page << ":" << line - 1 << " breaks text across lines";
        }
    }
}

}  // namespace
