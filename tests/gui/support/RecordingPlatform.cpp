/*
 * Stands in for the desktop in GUI tests by writing down requests and answering at once. Boxes and
 * file dialogs take the next scripted reply from the front of a queue, or a fixed default when the
 * queue is empty, while opened documents and links get preset results. Tests fill the queues
 * before acting and read the records afterwards.
 */
#include "RecordingPlatform.h"

#include <utility>

RecordingPlatform::RecordingPlatform(QString programFolder) : Folder(std::move(programFolder))
{
    // WindowDriver::load appends a file name straight to Folder, so "/tmp/a" becomes "/tmp/a/". An
    // empty folder stays empty, since a slash alone would name the root.
    if (!Folder.isEmpty() && !Folder.endsWith('/')) {
        Folder += '/';
    }
}

Platform::Answer RecordingPlatform::MessageBox(QWidget*, const QString& text,
                                               const QString& caption, Icon icon, Buttons buttons)
{
    Boxes.push_back({text, caption, icon, buttons});
    if (!Answers.empty()) {
        // Copied out first, because pop_front destroys the element.
        Answer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
}

QString RecordingPlatform::GetOpenFileName(QWidget*, const QStringList& filters,
                                           const QString& folder)
{
    ++OpenDialogs;
    LastFilters = filters;
    DialogFolders << folder;
    if (OpenFileNames.empty()) {
        return {};
    }
    QString name = OpenFileNames.front();
    OpenFileNames.pop_front();
    return name;
}

QString RecordingPlatform::GetSaveFileName(QWidget*, const QStringList& filters,
                                           const QString& folder)
{
    ++SaveDialogs;
    LastFilters = filters;
    DialogFolders << folder;
    if (SaveFileNames.empty()) {
        return {};
    }
    QString name = SaveFileNames.front();
    SaveFileNames.pop_front();
    return name;
}

int RecordingPlatform::OpenDocument(const QString& path)
{
    OpenedDocuments << path;
    return OpenDocumentResult;
}

bool RecordingPlatform::OpenUrl(const QString& url)
{
    OpenedUrls << url;
    return OpenUrlResult;
}

bool RecordingPlatform::BringToFront(QWidget*)
{
    ++ForegroundRequests;
    return true;
}

QString RecordingPlatform::ProgramFolder() { return Folder; }
