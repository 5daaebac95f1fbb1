#pragma once

// Small helpers shared by the fuzz targets: the two runs every input goes through, a check
// that stops with a readable message, and a small catalogue of two pages.

#include "catalogue/FunctionID.h"
#include "text/Language.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::fuzz {

// An English run in UTF-8 and a Japanese run in CP932, so that both the ASCII and the
// double-byte scans see every input.
inline const std::vector<Language>& Languages()
{
    static const std::vector<Language> languages = [] {
        Language english;
        english.UseEnglish = true;
        english.Page = CodePage::FromName("UTF-8");
        Language japanese;
        japanese.UseEnglish = false;
        japanese.Page = CodePage::FromName("CP932");
        return std::vector<Language>{english, japanese};
    }();
    return languages;
}

// A property of the code under test failed: say which, and abort so that libFuzzer keeps the
// input as a crash.
[[noreturn]] inline void Fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "property failed: %s%s%s\n", what, detail.empty() ? "" : ": ",
                 detail.c_str());
    std::abort();
}

inline void Check(bool condition, const char* what, const std::string& detail = {})
{
    if (!condition) Fail(what, detail);
}

// Runs `check` on the whole input once per language; the body of a target's entry point.
inline int EachLanguage(const std::uint8_t* data, std::size_t size,
                        void (*check)(std::string_view input, const Language& language))
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const Language& language : Languages()) check(input, language);
    return 0;
}

// The two identifier bytes of every record, in order.
inline std::vector<std::string> IdentifierPairs(const DequeFunctionID& functions)
{
    std::vector<std::string> pairs;
    for (const FunctionID_t& f : functions) pairs.emplace_back(f.ID, 2);
    return pairs;
}

// Two pages as the function list files would give them, each ended by the Controller Status
// entry; "S1" stands on both pages, so the lookup's page order matters. Made once per language.
inline Catalogue_t MakeSmallCatalogue(const Language& language)
{
    auto record = [](char a, char b, const char* name, bool flag) {
        FunctionID_t r =
            MakeFunctionID(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
        r.Name = name;
        r.Flag1 = flag;
        return r;
    };
    DequeFunctionID first{record('M', '1', "Measured value", true),
                          record('S', '1', "Set point", false), record('A', '1', "Alarm", true),
                          ControllerStatusEntry(language)};
    DequeFunctionID second{
        record('S', '1', "Second set point", true), record('B', '1', "Bias", false),
        record('\x8A', '\xFF', "High bytes", true), ControllerStatusEntry(language)};
    return Catalogue_t{first, second};
}

inline const Catalogue_t& SmallCatalogue(const Language& language)
{
    static const Catalogue_t english = MakeSmallCatalogue(Languages()[0]);
    static const Catalogue_t japanese = MakeSmallCatalogue(Languages()[1]);
    return language.UseEnglish ? english : japanese;
}

}  // namespace quorvel::fuzz
