// The main window against other programs, crashes and lost sessions: the document's file is
// watched (a change by another program is asked about, at once for an unmodified document, at
// the next Save for a modified one), and an unsaved document is kept in a recovery file that the
// next start offers to restore. The watcher follows the document's file, the keeper its steps
// and modified state; the questions are the window's.
#include "app/frmMain_Src.h"

#include "app/EditorDocument.h"
#include "app/FileWatcher.h"
#include "app/ProgramPlaces.h"
#include "app/RecoveryKeeper.h"
#include "app/Utf8.h"
#include "gsd/Reader.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "platform/FileNames.h"
#include "text/SharedTexts.h"

#include <QDateTime>

#include <ctime>

void TfrmMain::CreateDiskGuards()
{
    fileWatcher_ = new TFileWatcher(this);
    connect(document_, &TEditorDocument::fileChanged, fileWatcher_, &TFileWatcher::Watch);
    connect(fileWatcher_, &TFileWatcher::changedByAnotherProgram, this,
            [this](bool removed) { FileChangedElsewhere(removed); });
    recoveryKeeper_ = new TRecoveryKeeper(
        quorvel::PlacesFor(FileNameToStdString(programFolder_)).RecoveryFolder,
        [this] { return RecoveryRecordNow(); }, this);
    const auto changed = [this] { recoveryKeeper_->DocumentChanged(document_->isModified()); };
    connect(document_, &TEditorDocument::stepped, recoveryKeeper_, changed);
    connect(document_, &TEditorDocument::modifiedChanged, recoveryKeeper_, changed);
}

quorvel::RecoveryRecord TfrmMain::RecoveryRecordNow() const
{
    return {FileNameToStdString(document_->fileName()), static_cast<long long>(std::time(nullptr)),
            quorvel::GSDContent(document_->ForSave())};
}

void TfrmMain::FileChangedElsewhere(bool removed)
{
    const QString file = document_->fileName();
    if (askingAboutDisk_ || file.isEmpty() || document_->isModified()) {
        return;  // a modified document is asked about at its next Save
    }
    if (removed) {
        // The window now holds the only copy: closing it must not lose it without a question.
        document_->MarkModified();
        return;
    }
    askingAboutDisk_ = true;
    const QString question = WithShownName(ShownFileName(file), [this](const std::string& name) {
        return quorvel::ChangedOnDiskQuestion(name, language_);
    });
    const Platform::Answer answer =
        platform_.MessageBox(this, question, U8(quorvel::ApplicationTitle),
                             Platform::Icon::Question, Platform::Buttons::YesNo);
    askingAboutDisk_ = false;
    if (answer != Platform::Answer::Yes || !OpenGSDFile(file)) {
        document_->MarkModified();
    }
}

bool TfrmMain::MayOverwrite()
{
    if (!document_->ChangedOnDisk()) {
        return true;
    }
    const QString question =
        WithShownName(ShownFileName(document_->fileName()), [this](const std::string& name) {
            return quorvel::OverwriteChangedQuestion(name, language_);
        });
    return platform_.MessageBox(this, question, U8(quorvel::ApplicationTitle),
                                Platform::Icon::Warning,
                                Platform::Buttons::YesNo) == Platform::Answer::Yes;
}

bool TfrmMain::OfferRecovery()
{
    for (const auto& found : recoveryKeeper_->FindUnowned()) {
        const quorvel::RecoveryRecord& record = found->Record();
        const QString file = FileNameFromBytes(record.FileName);
        const QString name =
            file.isEmpty() ? ToQt(quorvel::UntitledName(language_)) : ShownFileName(file);
        const std::string time = QDateTime::fromSecsSinceEpoch(record.Time)
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
        const QString question = WithShownName(name, [this, &time](const std::string& shown) {
            return quorvel::RestoreRecoveryQuestion(shown, time, language_);
        });
        const Platform::Answer answer =
            platform_.MessageBox(this, question, U8(quorvel::ApplicationTitle),
                                 Platform::Icon::Question, Platform::Buttons::YesNoCancel);
        if (answer == Platform::Answer::No) {
            found->Delete();
            continue;
        }
        if (answer != Platform::Answer::Yes) {
            continue;  // kept for a later start
        }
        const quorvel::GsdReadResult read = quorvel::ReadGSDContent(
            record.Content, CatalogueIndex(), language_, quorvel::GsdReading::BeyondLimits);
        if (read.Status != quorvel::GsdReadResult::Status::Ok) {
            platform_.MessageBox(
                this, ToQt(quorvel::NotWrittenByThisEditorMessage(read.Reason, language_)),
                ShownFileName(FileNameFromBytes(found->Path())), Platform::Icon::Error,
                Platform::Buttons::Ok);
            continue;
        }
        document_->edit() = read.Document;
        ShowDocument();
        StartHistory();
        if (!file.isEmpty()) {
            SetCurrentFile(file);
        }
        document_->MarkModified();
        // The found file goes once this copy keeps the document in its own.
        if (recoveryKeeper_->WriteNow()) {
            found->Delete();
        }
        return true;
    }
    return false;
}
