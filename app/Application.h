#pragma once

#include <QApplication>

#include <exception>
#include <utility>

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
    void ShowException(const QString& message) { ShowException(platform_, message); }

    // The guard: runs `deliver` and returns its result; an exception escaping it is shown with
    // ShowException and false is returned. A template, as every event passes here: no wrapper
    // object is built for each.
    template <typename Deliver>
    static bool RunGuarded(Platform* platform, Deliver&& deliver)
    {
        try {
            return std::forward<Deliver>(deliver)();
        } catch (const std::exception& e) {
            ShowException(platform, QString::fromUtf8(e.what()));
        } catch (...) {
            ShowException(platform, QStringLiteral("Unknown exception."));
        }
        return false;
    }

    // An error box with `message`, captioned with the application's name. While one is shown, a
    // further message (from the events of the box itself) goes to stderr instead, as it does
    // without a platform.
    static void ShowException(Platform* platform, const QString& message);

private:
    Platform* platform_ = nullptr;
};
