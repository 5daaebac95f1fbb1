// The references of the start-up figures: a Qt program that shows one main window of the
// editor's size and ends after its first paint, at the same point as the editor under
// QUORVEL_EXIT_AFTER_SHOW. Without arguments the window is empty; with "--text" it shows one line
// of text, which makes Qt set up its fonts as every window with text must.

#include "app/ExitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    if (application.arguments().contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("One line of text")));
    // The editor's window: its designed client area of 612 x 434 pixels under its menu bar.
    window.resize(612, 457);
    TExitAfterFirstPaint::Install(window);
    window.show();
    return application.exec();
}
