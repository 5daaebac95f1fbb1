// Loaded into the built editor (LD_PRELOAD) by the picture test, so that the program runs as its
// own main() sets it up. Once the event loop runs, it triggers the action named by
// QUORVEL_PROBE_ACTION on the main window, as a click on the Help menu's entry does. From inside
// the modal loop of the dialog that opens, it writes into the folder QUORVEL_PROBE_OUT:
//   dialog.txt  the dialog's title, then one line "<object name> <width>x<height>" for each of
//               its labels that shows a picture;
//   dialog.png  the dialog as it is painted;
// then closes the dialog and ends the run. Without a dialog dialog.txt holds "no dialog".
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

QString OutPath(const char* name)
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_PROBE_OUT")) + '/' + QLatin1String(name);
}

void Report(const QByteArray& text)
{
    QFile file(OutPath("dialog.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
}

void LookAtTheDialog()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        Report("no dialog\n");
        return;
    }
    QByteArray text = dialog->windowTitle().toUtf8() + '\n';
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        const QPixmap picture = label->pixmap();
        if (!picture.isNull()) {
            text += label->objectName().toUtf8() + ' ' + QByteArray::number(picture.width()) + 'x' +
                    QByteArray::number(picture.height()) + '\n';
        }
    }
    dialog->grab().save(OutPath("dialog.png"), "PNG");
    Report(text);
    dialog->accept();
}

void OpenTheDialog()
{
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("TfrmMain")) {
            window = top;
        }
    }
    QAction* action =
        window == nullptr
            ? nullptr
            : window->findChild<QAction*>(QString::fromLatin1(qgetenv("QUORVEL_PROBE_ACTION")));
    if (action == nullptr) {
        Report("no action\n");
        QCoreApplication::exit(3);
        return;
    }
    // Runs inside the dialog's modal loop, or finds no dialog when none opened.
    QTimer::singleShot(100, &LookAtTheDialog);
    action->trigger();
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
}

void Install() { QTimer::singleShot(0, &OpenTheDialog); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
