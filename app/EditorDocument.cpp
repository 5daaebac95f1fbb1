// The editor's document: its content, file and its identity on disk, byte state and history.
#include "app/EditorDocument.h"

#include "app/DocumentCommand.h"
#include "gsd/Compose.h"
#include "platform/FileNames.h"
#include "text/ReadFile.h"

#include <QUndoStack>

#include <cstdint>
#include <utility>

// Works with two copies of the content: content_, which callers change through edit(), and
// recorded_, the state the next step starts from. Record compares the two and pushes the
// difference as a command; undo and redo come back through Restore. Whether the document is
// modified is read from the undo stack's clean state alone. New content must be in place before
// StartHistory, which takes it as the starting state.
TEditorDocument::TEditorDocument(QObject* parent) : QObject(parent)
{
    setObjectName("Document");
    history_ = new QUndoStack(this);
    history_->setObjectName("History");
    connect(history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    connect(history_, &QUndoStack::indexChanged, this, [this] { emit stepped(); });
}

void TEditorDocument::setFile(const QString& path)
{
    fileName_ = path;
    fileIdentity_ =
        path.isEmpty() ? quorvel::FileIdentity{} : quorvel::IdentityOf(FileNameToStdString(path));
    emit fileChanged(fileName_, fileIdentity_);
}

bool TEditorDocument::ChangedOnDisk() const
{
    if (fileName_.isEmpty()) {
        return false;
    }
    const quorvel::FileIdentity now = quorvel::IdentityOf(FileNameToStdString(fileName_));
    return now.Exists && now != fileIdentity_;
}

const quorvel::ByteState& TEditorDocument::Refresh(int selectedOnPage)
{
    bytes_ = quorvel::ComputeByteState(static_cast<std::int64_t>(content_.InputParams.size()),
                                       static_cast<std::int64_t>(content_.OutputParams.size()),
                                       content_.ConnectedControllers, content_.NumberOfDemandData,
                                       selectedOnPage);
    return bytes_;
}

bool TEditorDocument::isModified() const { return !history_->isClean(); }

void TEditorDocument::MarkModified() { history_->resetClean(); }

bool TEditorDocument::Record(const QString& name, int typingId)
{
    if (content_ == recorded_) {
        return false;
    }
    // Ids 3, 3 follow on and may merge; in 3, 5, 3 the last does not, as lastTypingId_ is 5 by
    // then. A step with -1 breaks the chain too.
    const bool followsOn = typingId > 0 && typingId == lastTypingId_;
    quorvel::GsdDocument before = std::move(recorded_);
    // Filled again before the push, since push emits stepped and a listener may read recorded().
    recorded_ = content_;
    lastTypingId_ = typingId;
    history_->push(new TDocumentCommand(
        name, std::move(before), content_,
        [this](const quorvel::GsdDocument& state) { Restore(state); }, typingId, followsOn));
    return true;
}

void TEditorDocument::Restore(const quorvel::GsdDocument& state)
{
    content_ = state;
    // Set before changed() too: a listener that calls Record on unchanged content then gets false,
    // and nothing is pushed in the middle of an undo.
    recorded_ = state;
    lastTypingId_ = -1;
    emit changed();
    // What the window shows of it is what the next step starts from.
    recorded_ = content_;
}

void TEditorDocument::StartHistory()
{
    history_->clear();
    history_->setClean();
    recorded_ = content_;
    lastTypingId_ = -1;
    descriptionWarningTold_ = false;
}

quorvel::GsdDocument TEditorDocument::ForSave() const
{
    quorvel::GsdDocument document = content_;
    if (document.Description.empty()) {
        document.Description = quorvel::DefaultDescription;
    }
    return document;
}

void TEditorDocument::MarkSaved()
{
    content_ = ForSave();
    // Without this the next Record would take the filled-in default description for a change of
    // the user.
    recorded_ = content_;
    // QUndoStack does not merge into the command at its clean index, so typing that goes on after
    // a save starts a new step although lastTypingId_ stands.
    history_->setClean();
}

quorvel::ReportFileFacts TEditorDocument::FileFacts() const
{
    quorvel::ReportFileFacts file;
    if (fileName_.isEmpty()) {
        return file;
    }
    const std::string path = FileNameToStdString(fileName_);
    std::string content;
    int errorNumber = 0;
    if (quorvel::ReadFileContent(path, content, errorNumber)) {
        file = quorvel::FileFactsOf(path, content);
        file.ChangedSinceSaved = isModified();
    }
    return file;
}
