#include "ui/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace {

// Each family with its substitutes, the best first.
struct Substitution {
    const char* Family;
    // Best first; nullptr fills an unused place, and both loops over the table skip it.
    const char* Substitutes[2];
};

// The list face is not here because its substitute depends on the pixel ratio.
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
    // The list face keeps exactly one substitute. Appending after a change of ratio from 1 to 2
    // would leave Terminus ahead of Liberation Mono, so the old list is removed first.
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

QString ResolvedFamily(const char* family)
{
    const QString name = QString::fromUtf8(family);
    // The installed families do not change while the program runs; the list face's choice
    // follows the pixel ratio, which is part of the key.
    static QHash<QString, QString> resolved;
    const QString key = name + QLatin1Char('@') + QString::number(qGuiApp->devicePixelRatio());
    const auto found = resolved.constFind(key);
    if (found != resolved.constEnd()) {
        return *found;
    }
    QStringList candidates;
    if (name == QLatin1String(ListFamily)) {
        candidates << QString::fromUtf8(ListFamilySubstitute(qGuiApp->devicePixelRatio()));
    }
    for (const Substitution& s : Substitutions) {
        if (name == QString::fromUtf8(s.Family)) {
            for (const char* substitute : s.Substitutes) {
                if (substitute != nullptr) {
                    candidates << QString::fromUtf8(substitute);
                }
            }
        }
    }
    QString result = name;
    if (!candidates.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate : candidates) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                result = candidate;
                break;
            }
        }
    }
    // A name that found no installed candidate is remembered too, as itself.
    resolved.insert(key, result);
    return result;
}

void SetEnglishFont(QWidget* control, int points, const char* family)
{
    // Changing a copy of the control's own font keeps its other attributes.
    QFont font = control->font();
    font.setPointSize(points);
    font.setFamily(ResolvedFamily(family));
    control->setFont(font);
}
