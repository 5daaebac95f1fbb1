// Starts as the editor starts (the run's start around the application object) and prints, one
// "key=value" a line, what the run's locale gives: the default and system locales, the date and
// size that the file dialog's model shows for the file named by the second argument, LC_ALL and
// the C library's LC_CTYPE afterwards. The first argument is "english" or "japanese".
#include "app/RunStart.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const bool english = std::strcmp(argv[1], "english") == 0;
    const QString file = QString::fromLocal8Bit(argv[2]);
    TRunStart start(english);
    QApplication application(argc, argv);
    start.Started();

    QFileSystemModel model;
    const QString folder = QFileInfo(file).absolutePath();
    model.setRootPath(folder);
    QEventLoop loop;
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QModelIndex index = model.index(QFileInfo(file).absoluteFilePath());
    const char* all = std::getenv("LC_ALL");
    std::printf("default=%s\nsystem=%s\nsize=%s\ndate=%s\nLC_ALL=%s\nctype=%s\n",
                qPrintable(QLocale().name()), qPrintable(QLocale::system().name()),
                qPrintable(model.data(index.siblingAtColumn(1)).toString()),
                qPrintable(model.data(index.siblingAtColumn(3)).toString()),
                all != nullptr ? all : "(unset)", std::setlocale(LC_CTYPE, nullptr));
    return 0;
}
