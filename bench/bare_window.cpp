// The reference of the start-up figures: a Qt program that shows one empty main window and
// ends right after that first show, as the editor does under QUORVEL_EXIT_AFTER_SHOW.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
