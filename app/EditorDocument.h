#pragma once

#include "gsd/Document.h"
#include "gsd/Report.h"
#include "selection/ByteRule.h"
#include "text/FileIdentity.h"

#include <QObject>
#include <QString>

class QUndoStack;

// The document the window edits, in one place: its content as the core holds it (the
// selections, the settings, the description in bytes of the run's code page), the file it was
// last opened from or saved to and that file's identity on disk at that moment, the byte rule's
// state of the last refresh, and its history (an undo stack whose clean state is the unmodified
// document). What is modified, what Save writes
// and what Undo restores are all this one content.
//
// The window changes the content through edit() and then records the step; a state put back
// by Undo or Redo replaces the content and is announced by changed(), after which the window
// shows it.
class TEditorDocument : public QObject {
    Q_OBJECT

public:
    explicit TEditorDocument(QObject* parent = nullptr);

    const quorvel::GsdDocument& content() const { return content_; }
    // The content to change; a change becomes a step with Record.
    quorvel::GsdDocument& edit() { return content_; }

    // The file of the document (as the file system names it); empty for a new document.
    const QString& fileName() const { return fileName_; }
    // The identity of that file on disk as it was at the last open or save (none for a new
    // document).
    const quorvel::FileIdentity& fileIdentity() const { return fileIdentity_; }
    // After an open or a save (or New, with an empty path): the document's file is `path`, and
    // its identity as it is now is what this editor last read or wrote. Announced by
    // fileChanged, also when the name stays the same.
    void setFile(const QString& path);
    // Whether another program changed or replaced the file since the last open or save (a file
    // that is gone counts as unchanged: Save simply writes it again).
    bool ChangedOnDisk() const;

    // The byte rule's state for the content as it stands, with `selectedOnPage` functions
    // chosen on the current page; bytes() keeps it until the next refresh.
    const quorvel::ByteState& Refresh(int selectedOnPage);
    const quorvel::ByteState& bytes() const { return bytes_; }

    QUndoStack* history() const { return history_; }
    bool isModified() const;
    // The content stands as it was, but no longer matches the file (the file changed or went
    // behind the editor's back): modified until the next save, New or open.
    void MarkModified();
    // The content as the history's current step left it: what a new step starts from.
    const quorvel::GsdDocument& recorded() const { return recorded_; }
    // One step named `name` from the recorded content to the content as it stands, when they
    // differ. `typingId` above 0 marks typing in one field: typing that follows on in the same
    // field merges into the step before. False when nothing changed.
    bool Record(const QString& name, int typingId = -1);
    // An empty history at the content as it stands, unmodified (New, open).
    void StartHistory();
    // The content as Save writes it: an empty description becomes the default.
    quorvel::GsdDocument ForSave() const;
    // After a save: the content is what was written (ForSave, the default description filled in
    // without a step), unmodified, and the history's current step ends in it.
    void MarkSaved();

    // What a report tells of the document's file: the facts of the file as it is on disk now
    // (none for a new document or a file that cannot be read), marked changed since it was
    // saved while the document is modified.
    quorvel::ReportFileFacts FileFacts() const;

    // Whether the first save of a description that other tools misread was told for this
    // document; StartHistory (New, an open, a restore) makes it untold again.
    bool descriptionWarningTold() const { return descriptionWarningTold_; }
    void MarkDescriptionWarningTold() { descriptionWarningTold_ = true; }

signals:
    // Undo or Redo put a state back into the content.
    void changed();
    void modifiedChanged(bool modified);
    // The history moved: a step recorded or merged into the one before, undone or redone, or
    // the history started again.
    void stepped();
    // setFile: the document's file and its remembered identity are new.
    void fileChanged(const QString& path, const quorvel::FileIdentity& identity);

private:
    void Restore(const quorvel::GsdDocument& state);

    quorvel::GsdDocument content_;
    quorvel::GsdDocument recorded_;  // the state the history's current step ends in
    QString fileName_;
    quorvel::FileIdentity fileIdentity_;  // of fileName_, at the last open or save
    quorvel::ByteState bytes_;
    QUndoStack* history_ = nullptr;
    int lastTypingId_ = -1;  // the merge id of the last step when it was typing, else -1
    bool descriptionWarningTold_ = false;
};
