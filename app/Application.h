#pragma once

#include <QApplication>

class Platform;

// The application object. Every event passes through notify(), which is the one guard of the
// program: an exception that escapes a handler is shown in an error box captioned with the
// application's name, through the platform, and the program goes on. No exception crosses Qt's
// event loop.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The platform that shows the exception box; without one the message goes to stderr.
    void setPlatform(Platform* platform) { platform_ = platform; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows `message` as the application's exception display.
    void ShowException(const QString& message);

private:
    Platform* platform_ = nullptr;
    bool showing_ = false;
};
