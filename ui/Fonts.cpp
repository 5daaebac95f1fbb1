/*
 * Maps the font family names the interface asks for to substitute fonts through Qt's
 * application-wide table, and sets family and size on single widgets. The list family keeps one
 * substitute, chosen by pixel ratio and replaced when it differs, while the other families only
 * gain entries they lack, so the installation can be repeated.
 */
#include "ui/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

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
};

}  // namespace

const char* ListFamilySubstitute(double devicePixelRatio)
{
    return devicePixelRatio > 1.0 ? "Liberation Mono" : "Terminus";
}

void InstallFontSubstitutions()
{
    const QString list = QString::fromUtf8(ListFamily);
    const QString listSubstitute =
        QString::fromUtf8(ListFamilySubstitute(qGuiApp->devicePixelRatio()));
    // The old entry is removed first because insertSubstitution appends: a name chosen for another
    // pixel ratio would otherwise stay ahead of the new one.
    if (QFont::substitutes(list) != QStringList{listSubstitute}) {
        QFont::removeSubstitutions(list);
        QFont::insertSubstitution(list, listSubstitute);
    }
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

void SetEnglishFont(QWidget* control, int points, const char* family)
{
    // Starting from the control's own font keeps its weight and style; setPointSize also replaces
    // a size given in pixels.
    QFont font = control->font();
    font.setPointSize(points);
    font.setFamily(QString::fromUtf8(family));
    control->setFont(font);
}
