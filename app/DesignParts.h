#pragma once

#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// The makers of the window's designed controls, shared by the design and its selection groups.
namespace design {

// A font of the design: the Japanese gothic family (as the face that stands in for it,
// ResolvedFamily), its height in pixels.
QFont DesignFont(int pixels, bool bold = false);
// A plain-text label with its designed (UTF-8) caption and place.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect place);
// A push button that is never the default button.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place);
// The label as wide as its text, keeping its place and height: a longer English caption grows
// to the right instead of being cut.
void FitLabel(QLabel* label);
// Text without the access-key marks, for accessible names.
QString Plain(QString text);

}  // namespace design
