#pragma once

// The font names of the window's design and where they are found on this desktop: the Japanese
// gothic face, Arial and the fixed system face have no files of those names here, so each is
// substituted by faces that fontconfig knows (IPAGothic and IPAPGothic, Liberation Sans,
// Terminus or Liberation Mono). The main window and the About dialog share them.

// The family names the design uses.
inline constexpr const char* JapaneseGothicFamily = "ＭＳ ゴシック";
inline constexpr const char* JapanesePGothicFamily = "ＭＳ Ｐゴシック";
inline constexpr const char* EnglishFamily = "Arial";
inline constexpr const char* ListFamily = "FixedSys";

class QString;
class QWidget;

// The English font of a control as the English design sets it: first the size in points, then
// the family; the style (bold) stays. The family asked for is the face that stands in for
// `family` (ResolvedFamily): the same pixels as asking for the design's name, without the font
// system sorting its fallbacks for a name it does not hold.
void SetEnglishFont(QWidget* control, int points, const char* family = EnglishFamily);

// The face that the substitutions give `family` on this desktop: its first substitute that the
// font database holds (for the list face, the one of the application's pixel ratio); `family`
// itself when it has no substitute or none is installed. Needs a QGuiApplication.
QString ResolvedFamily(const char* family);

// The face that stands in for the fixed system face at `devicePixelRatio`: the bitmap Terminus at
// 1, where it is sharpest; above 1 a bitmap face does not scale, so the scalable Liberation Mono.
const char* ListFamilySubstitute(double devicePixelRatio);

// Registers the substitutions with Qt's font database (the list face by the application's device
// pixel ratio). Safe to call any number of times, before or after widgets exist (fonts resolved
// later use the substitutes); needs a QGuiApplication.
void InstallFontSubstitutions();
