// The Qt implementation of the platform layer: Qt's message boxes and file dialogs, xdg-open for
// documents and addresses, the window system's activation for the foreground.
#include "platform/Platform.h"

#include "mru/Places.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <future>

namespace {

constexpr int OpenedCode = 42;         // any value above 32 means success
constexpr int FileNotFoundCode = 2;    // SE_ERR_FNF
constexpr int NoAssociationCode = 31;  // SE_ERR_NOASSOC
constexpr int CannotStartCode = 0;     // the shell could not start anything
constexpr int QueryTimeoutMs = 5000;

QMessageBox::Icon ToQtIcon(Platform::Icon icon)
{
    switch (icon) {
    case Platform::Icon::Information:
        return QMessageBox::Information;
    case Platform::Icon::Warning:
        return QMessageBox::Warning;
    case Platform::Icon::Error:
        return QMessageBox::Critical;
    case Platform::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The first line that `program arguments` prints, trimmed; empty when it cannot be run, fails or
// takes too long. Runs on a worker thread: QProcess waits never block the user interface.
QString FirstOutputLine(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(QueryTimeoutMs) || !process.waitForFinished(QueryTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return output.section('\n', 0, 0).trimmed();
}

// The dialogs' filters as the dialog gets them. The filters are written as on Windows, where the
// pattern *.* ("All files (*.*)") matches every file; here it would match only names with a
// dot. Each filter keeps its whole text as shown and gets this platform's patterns behind it
// (*.* becoming *), which the dialog hides (HideNameFilterDetails shows the text before the last
// pair of brackets).
QStringList PlatformFilters(const QStringList& filters)
{
    static const QRegularExpression withPatterns(QStringLiteral(R"(^(.*)\(([^()]*)\)\s*$)"));
    QStringList result;
    for (const QString& filter : filters) {
        const QRegularExpressionMatch match = withPatterns.match(filter);
        QStringList patterns =
            (match.hasMatch() ? match.captured(2) : filter).split(' ', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        result << filter.simplified() + " (" + patterns.join(' ') + ")";
    }
    return result;
}

// False only when the desktop positively knows no program for the file's type: the mime type was
// found but no default application is registered for it. Without xdg-mime nothing is known.
bool HasAssociation(const QString& xdgMime, const QString& absolutePath)
{
    if (xdgMime.isEmpty()) {
        return true;
    }
    const QString type = FirstOutputLine(xdgMime, {"query", "filetype", absolutePath});
    if (type.isEmpty()) {
        return true;
    }
    return !FirstOutputLine(xdgMime, {"query", "default", type}).isEmpty();
}

// Runs `work` on a worker thread while the user interface keeps painting (user input is held back
// so that no second command starts meanwhile).
template <typename Result, typename Work>
Result RunOffGuiThread(Work work)
{
    std::future<Result> result = std::async(std::launch::async, work);
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    return result.get();
}

class TDesktopPlatform final : public Platform {
public:
    Answer MessageBox(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                      Buttons buttons) override
    {
        // Without a caption of its own the box shows the application's name, the title this
        // desktop gives a window that has none.
        const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
        QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, parent);
        box.setTextFormat(Qt::PlainText);
        if (buttons == Buttons::Ok) {
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
        } else {
            QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No;
            if (buttons == Buttons::YesNoCancel) {
                shown |= QMessageBox::Cancel;
            }
            box.setStandardButtons(shown);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(buttons == Buttons::YesNoCancel ? QMessageBox::Cancel
                                                                : QMessageBox::No);
        }
        const int chosen = box.exec();
        switch (chosen) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            break;
        }
        if (buttons == Buttons::YesNo) {
            return Answer::No;
        }
        if (buttons == Buttons::YesNoCancel) {
            return Answer::Cancel;
        }
        return Answer::Ok;
    }

    QString GetOpenFileName(QWidget* parent, const QStringList& filters,
                            const QString& folder) override
    {
        QFileDialog dialog(parent, QString(), folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return RunFileDialog(dialog, filters);
    }

    QString GetSaveFileName(QWidget* parent, const QStringList& filters,
                            const QString& folder) override
    {
        QFileDialog dialog(parent, QString(), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        return RunFileDialog(dialog, filters);
    }

    bool PrintDialog(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    int OpenDocument(const QString& path) override
    {
        const QFileInfo info(path);
        if (!info.exists()) {
            return FileNotFoundCode;
        }
        const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
        if (xdgOpen.isEmpty()) {
            return NoAssociationCode;
        }
        const QString absolutePath = info.absoluteFilePath();
        const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
        if (!RunOffGuiThread<bool>([&] { return HasAssociation(xdgMime, absolutePath); })) {
            return NoAssociationCode;
        }
        // xdg-open may wait for the viewer to close: it is started, never waited for.
        if (!QProcess::startDetached(xdgOpen, {absolutePath}, info.absolutePath())) {
            return CannotStartCode;
        }
        return OpenedCode;
    }

    bool OpenUrl(const QString& url) override
    {
        const QUrl address(url, QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        if (!address.isValid() || (scheme != "http" && scheme != "https") ||
            address.host().isEmpty()) {
            return false;
        }
        const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
        if (xdgOpen.isEmpty()) {
            return false;
        }
        // xdg-open reports nothing once it is detached: a desktop that names no program for the
        // scheme is known to fail, so the address is not handed over.
        const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
        if (!xdgMime.isEmpty() &&
            RunOffGuiThread<QString>([&] {
                return FirstOutputLine(xdgMime, {"query", "default", "x-scheme-handler/" + scheme});
            }).isEmpty()) {
            return false;
        }
        return QProcess::startDetached(xdgOpen, {address.toString(QUrl::FullyEncoded)});
    }

    bool BringToFront(QWidget* window) override
    {
        if (window == nullptr) {
            return false;
        }
        window->raise();
        window->activateWindow();
        return window->isActiveWindow();
    }

    QString ProgramFolder() override
    {
        // The folder's own bytes: applicationDirPath() would lose those that are not UTF-8.
        return FileNameFromBytes(quorvel::ProgramFolder());
    }

private:
    // The extension of the first pattern of the first filter: "gsd" for "GSD File (*.gsd)".
    static QString DefaultSuffix(const QStringList& filters)
    {
        static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
        const QRegularExpressionMatch match =
            pattern.match(filters.isEmpty() ? QString() : filters.first());
        return match.hasMatch() ? match.captured(1) : QStringLiteral("gsd");
    }

    static QString RunFileDialog(QFileDialog& dialog, const QStringList& filters)
    {
        dialog.setDefaultSuffix(DefaultSuffix(filters));
        const QStringList shown = PlatformFilters(filters);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters(shown);
        if (!shown.isEmpty()) {
            dialog.selectNameFilter(shown.first());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return {};
        }
        // Names that are not UTF-8: a desktop's own dialog (the portal) hands over their bytes in
        // the URL; another (GTK's) gives U+FFFD in their place, which RecoverFileName undoes. Qt's
        // own dialog does not list them at all.
        const QList<QUrl> urls = dialog.selectedUrls();
        const QString fromUrl = urls.isEmpty() ? QString() : FileNameFromUrl(urls.first());
        return RecoverFileName(fromUrl.isEmpty() ? dialog.selectedFiles().first() : fromUrl);
    }
};

}  // namespace

Platform& DesktopPlatform()
{
    static TDesktopPlatform platform;
    return platform;
}
