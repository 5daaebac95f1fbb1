#pragma once

#include "platform/Platform.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// A platform double for the GUI tests: it records every box, dialog and opened document and
// answers from a script, so that no test ever blocks on a modal window.
class RecordingPlatform : public Platform {
public:
    struct Box {
        QString Text;
        QString Caption;
        Icon BoxIcon;
        Buttons BoxButtons;
    };

    explicit RecordingPlatform(QString programFolder = {});

    // Scripted answers, taken front first; without one a question is answered Yes, a notice
    // Ok, and a dialog is cancelled.
    std::deque<Answer> Answers;
    std::deque<QString> OpenFileNames;
    std::deque<QString> SaveFileNames;
    // The print dialog: each answer is a print into the PDF file `File` on pages of `Size`;
    // without one the dialog is cancelled.
    struct PrintAnswer {
        QString File;
        QPageSize::PageSizeId Size = QPageSize::A4;
    };
    std::deque<PrintAnswer> PrintAnswers;
    int OpenDocumentResult = 42;
    bool OpenUrlResult = true;

    // What happened.
    std::vector<Box> Boxes;
    QStringList OpenedDocuments;
    QStringList OpenedUrls;
    int OpenDialogs = 0;
    int SaveDialogs = 0;
    QStringList LastFilters;
    QStringList DialogFolders;  // the folder each open or save dialog started in
    int ForegroundRequests = 0;
    int PrintDialogs = 0;
    QString LastPrintDocumentName;  // the name the printer was given for the print queue
    QString Folder;

    Answer MessageBox(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                      Buttons buttons) override;
    QString GetOpenFileName(QWidget* parent, const QStringList& filters,
                            const QString& folder) override;
    QString GetSaveFileName(QWidget* parent, const QStringList& filters,
                            const QString& folder) override;
    bool PrintDialog(QWidget* parent, QPrinter& printer) override;
    int OpenDocument(const QString& path) override;
    bool OpenUrl(const QString& url) override;
    bool BringToFront(QWidget* window) override;
    QString ProgramFolder() override;
};
