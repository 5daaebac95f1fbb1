/*
 * Sends each Qt event through RunGuarded and puts the text of an escaped exception in a message
 * box or, failing that, on stderr.
 */
#include "app/Application.h"

#include "platform/Platform.h"

#include <QWidget>

#include <cstdio>

namespace {

bool showingException = false;

void ToStandardError(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded(platform_, [&] { return QApplication::notify(receiver, event); });
}

void TApplication::ShowException(Platform* platform, const QString& message)
{
    if (showingException || platform == nullptr) {
        ToStandardError(message);
        return;
    }
    showingException = true;
    // The catch keeps a failing box from skipping the reset below: with showingException left
    // true, later messages would go to stderr only.
    try {
        platform->MessageBox(QApplication::activeWindow(), message, applicationName(),
                             Platform::Icon::Error, Platform::Buttons::Ok);
    } catch (...) {
        ToStandardError(message);
    }
    showingException = false;
}
