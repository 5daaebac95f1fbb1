#pragma once

// The hook behind start-up measurements, shared by the editor and the reference programs of the
// start-up benchmark so that both end at the same point. With QUORVEL_EXIT_AFTER_SHOW set, the
// run ends once the window has painted its first expose and the event loop has nothing left to
// do (it is about to wait):
//   1  quit there;
//   2  first stop the process (SIGSTOP) there, so that the measuring parent can read its
//      resident memory at idle, and quit once it is continued.
// Unset or 0: nothing happens.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <csignal>

class TExitAfterFirstPaint : public QObject {
public:
    static void Install(QWidget& window)
    {
        const int mode = qEnvironmentVariableIntValue("QUORVEL_EXIT_AFTER_SHOW");
        if (mode != 0) {
            window.installEventFilter(new TExitAfterFirstPaint(window, mode));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's own paint event starts the painting of the expose; the rest of it (the
        // children, the flush) runs before control returns to the event loop.
        if (watched == parent() && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
                disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
#ifdef SIGSTOP
                if (mode_ == 2) {
                    std::raise(SIGSTOP);
                }
#endif
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            });
        }
        return false;
    }

private:
    TExitAfterFirstPaint(QWidget& window, int mode) : QObject(&window), mode_(mode) {}

    int mode_;
    bool painted_ = false;
};
