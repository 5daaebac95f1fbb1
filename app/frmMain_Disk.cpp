// The main window against other programs, crashes and lost sessions: the open file is watched
// (a change by another program is asked about, at once for an unmodified document, at the next
// Save for a modified one), and an unsaved document is kept in a recovery file that the next
// start offers to restore.
#include "app/FileWatcher.h"
#include "app/ProgramPlaces.h"
#include "app/RecoveryKeeper.h"
#include "app/Utf8.h"
#include "app/frmMain_Src.h"
#include "gsd/Reader.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "platform/FileNames.h"
#include "text/SharedTexts.h"

#include <QDateTime>
#include <QUndoStack>

#include <ctime>

namespace {

// A text of the core with `shown` in place of its name: the name is put in as the user sees it,
// whatever the run's code page holds.
template <typename MakeText>
QString WithName(const QString& shown, MakeText makeText,
                 const std::function<QString(const std::string&)>& toQt,
                 const std::function<std::string(const QString&)>& fromQt)
{
    const QString marker = QStringLiteral("\x01");
    return toQt(makeText(fromQt(marker))).replace(marker, shown);
}

}  // namespace

void TfrmMain::CreateDiskGuards()
{
    fileWatcher_ = new TFileWatcher(this);
    connect(fileWatcher_, &TFileWatcher::changedByAnotherProgram, this,
            [this](bool removed) { FileChangedElsewhere(removed); });
    recoveryKeeper_ = new TRecoveryKeeper(
        quorvel::PlacesFor(FileNameToStdString(programFolder_)).RecoveryFolder,
        [this] { return RecoveryRecordNow(); }, this);
    const auto changed = [this] { recoveryKeeper_->DocumentChanged(!history_->isClean()); };
    connect(history_, &QUndoStack::indexChanged, this, changed);
    connect(history_, &QUndoStack::cleanChanged, this, changed);
}

quorvel::RecoveryRecord TfrmMain::RecoveryRecordNow() const
{
    return {FileNameToStdString(CurrentFileName), static_cast<long long>(std::time(nullptr)),
            quorvel::GSDContent(DocumentForSave())};
}

void TfrmMain::FileChangedElsewhere(bool removed)
{
    if (askingAboutDisk_ || CurrentFileName.isEmpty() || !history_->isClean()) {
        return;  // a modified document is asked about at its next Save
    }
    if (removed) {
        // The window now holds the only copy: closing it must not lose it without a question.
        history_->resetClean();
        return;
    }
    askingAboutDisk_ = true;
    const QString question = WithName(
        ShownFileName(CurrentFileName),
        [this](const std::string& name) { return quorvel::ChangedOnDiskQuestion(name, language_); },
        [this](const std::string& text) { return ToQt(text); },
        [this](const QString& text) { return FromQt(text); });
    const Platform::Answer answer =
        platform_.MessageBox(this, question, U8(quorvel::ApplicationTitle),
                             Platform::Icon::Question, Platform::Buttons::YesNo);
    askingAboutDisk_ = false;
    if (answer != Platform::Answer::Yes || !OpenGSDFile(CurrentFileName)) {
        history_->resetClean();
    }
}

bool TfrmMain::MayOverwrite()
{
    if (!fileWatcher_->ChangedOnDisk()) {
        return true;
    }
    const QString question = WithName(
        ShownFileName(CurrentFileName),
        [this](const std::string& name) {
            return quorvel::OverwriteChangedQuestion(name, language_);
        },
        [this](const std::string& text) { return ToQt(text); },
        [this](const QString& text) { return FromQt(text); });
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
        const QString question = WithName(
            name,
            [this, &time](const std::string& shown) {
                return quorvel::RestoreRecoveryQuestion(shown, time, language_);
            },
            [this](const std::string& text) { return ToQt(text); },
            [this](const QString& text) { return FromQt(text); });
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
            record.Content, Catalogue, language_, quorvel::GsdReading::BeyondLimits);
        if (read.Status != quorvel::GsdReadResult::Status::Ok) {
            platform_.MessageBox(
                this, ToQt(quorvel::NotWrittenByThisEditorMessage(read.Reason, language_)),
                ShownFileName(FileNameFromBytes(found->Path())), Platform::Icon::Error,
                Platform::Buttons::Ok);
            continue;
        }
        RestoreDocument(read.Document, ToQt(read.Document.Description));
        StartHistory();
        if (!file.isEmpty()) {
            SetCurrentFile(file);
        }
        history_->resetClean();
        // The found file goes once this copy keeps the document in its own.
        if (recoveryKeeper_->WriteNow()) {
            found->Delete();
        }
        return true;
    }
    return false;
}
