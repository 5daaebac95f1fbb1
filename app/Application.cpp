#include "app/Application.h"

#include "platform/Platform.h"

#include <QWidget>

#include <cstdio>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception."));
    }
    return false;
}

void TApplication::ShowException(const QString& message) {
    // A second exception while the box is up (its own events pass through notify) is not shown
    // on top of the first.
    if (showing_ || platform_ == nullptr) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    showing_ = true;
    try {
        platform_->MessageBox(activeWindow(), message, applicationName(), Platform::Icon::Error,
                              Platform::Buttons::Ok);
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    showing_ = false;
}
