#include "app/RunStart.h"

#include "text/CodePage.h"
#include "text/CommandLine.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message of Qt held back while the application object is made.
struct HeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QByteArray File;
    QByteArray Function;
    int Line = 0;
    QString Text;
};

bool gUseEnglish = true;
std::vector<HeldMessage>* gHeld = nullptr;

// The window system's reason: the first message of the platform plugins ("could not connect to
// display :98"), else the first line of the fatal message. Empty when no display of any kind is
// named, the usual case, which the line names by itself.
std::string DisplayReason(const QString& fatal)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    for (const HeldMessage& message : *gHeld)
        if (message.Category.startsWith("qt.qpa.")) return message.Text.toStdString();
    return fatal.section(QLatin1Char('\n'), 0, 0).toStdString();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt would abort() after this: the run ends here, with one line that says why.
        const std::string line = quorvel::NoDisplayText(gUseEnglish, DisplayReason(text));
        const std::string shown = quorvel::CodePage::FromLocale().FromUtf8OrKeep(line);
        std::fwrite(shown.data(), 1, shown.size(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    gHeld->push_back({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

TRunStart::TRunStart(bool useEnglish) : useEnglish_(useEnglish)
{
    gUseEnglish = useEnglish;
    gHeld = new std::vector<HeldMessage>;
    qInstallMessageHandler(HoldMessage);
    if (!useEnglish) {
        if (const char* all = std::getenv("LC_ALL")) lcAll_ = all;
        // Qt reads its system locale from LC_ALL before the other variables.
        qputenv("LC_ALL", "ja_JP.UTF-8");
    }
}

TRunStart::~TRunStart() { Started(); }

void TRunStart::Started()
{
    if (started_) return;
    started_ = true;
    if (!useEnglish_) {
        // Read now, while LC_ALL says Japanese; Qt keeps it for the run.
        (void)QLocale::system();
        if (lcAll_)
            qputenv("LC_ALL", QByteArray::fromStdString(*lcAll_));
        else
            qunsetenv("LC_ALL");
        // The application object set the C library's locale from the changed variable; this sets
        // it from the user's again.
        std::setlocale(LC_ALL, "");
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }
    qInstallMessageHandler(nullptr);
    std::vector<HeldMessage>* held = gHeld;
    gHeld = nullptr;
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(message.File.constData(), message.Line,
                                         message.Function.constData(),
                                         message.Category.constData());
        qt_message_output(message.Type, context, message.Text);
    }
    delete held;
}
