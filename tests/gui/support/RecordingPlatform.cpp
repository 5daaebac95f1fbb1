/*
 * Stands in for the desktop during tests: message boxes, file dialogs and the print dialog are
 * noted in public fields and then answered from queues the test filled beforehand, or from a
 * default once a queue is empty. Answers go front first and unused ones stay for later calls, so a
 * test must queue them before the action that asks.
 */
#include "RecordingPlatform.h"

#include <QPrinter>

#include <utility>

RecordingPlatform::RecordingPlatform(QString programFolder) : Folder(std::move(programFolder))
{
    // An empty folder stays empty, because a lone slash would name the root; "/tmp/x" becomes
    // "/tmp/x/", so file names can be appended directly.
    if (!Folder.isEmpty() && !Folder.endsWith('/')) {
        Folder += '/';
    }
}

Platform::Answer RecordingPlatform::MessageBox(QWidget*, const QString& text,
                                               const QString& caption, Icon icon, Buttons buttons)
{
    Boxes.push_back({text, caption, icon, buttons});
    if (!Answers.empty()) {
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

bool RecordingPlatform::PrintDialog(QWidget*, QPrinter& printer)
{
    ++PrintDialogs;
    LastPrintDocumentName = printer.docName();
    // The count and document name are already recorded here, so a cancelled dialog leaves its
    // trace too.
    if (PrintAnswers.empty()) {
        return false;
    }
    const PrintAnswer answer = PrintAnswers.front();
    PrintAnswers.pop_front();
    // Output goes to the scripted PDF file, so a caller that prints after the true result needs no
    // real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.File);
    printer.setPageSize(QPageSize(answer.Size));
    return true;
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
