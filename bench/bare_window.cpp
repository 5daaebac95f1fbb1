// The reference of the start-up figures: a Qt program that shows one empty main window and
// ends right after that first show, as the editor does under QUORVEL_EXIT_AFTER_SHOW. With
// the argument "--text" the window shows one line of text, which makes Qt set up its fonts
// as every window with text must.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    if (application.arguments().contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("One line of text")));
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
