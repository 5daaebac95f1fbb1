#include "ui/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace {

// Each family with its substitutes, the best first.
struct Substitution {
    const char* Family;
    const char* Substitutes[2];
};

constexpr Substitution Substitutions[] = {
    {JapaneseGothicFamily, {"IPAGothic", "IPAPGothic"}},
    {JapanesePGothicFamily, {"IPAPGothic", "IPAGothic"}},
    {EnglishFamily, {"Liberation Sans", nullptr}},
    {ListFamily, {"Terminus", nullptr}},
};

}  // namespace

void InstallFontSubstitutions() {
    for (const Substitution& s : Substitutions) {
        const QString family = QString::fromUtf8(s.Family);
        for (const char* name : s.Substitutes) {
            const QString substitute = name != nullptr ? QString::fromUtf8(name) : QString();
            // insertSubstitution appends; checking first keeps repeated calls from growing the list.
            if (!substitute.isEmpty() && !QFont::substitutes(family).contains(substitute)) {
                QFont::insertSubstitution(family, substitute);
            }
        }
    }
}
