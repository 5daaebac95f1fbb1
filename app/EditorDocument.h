#pragma once

#include "gsd/Document.h"
#include "selection/ByteRule.h"

#include <QObject>
#include <QString>

class QUndoStack;

// The document the window edits, in one place: its content as the core holds it (the
// selections, the settings, the description in bytes of the run's code page), the file it was
// last opened from or saved to, the byte rule's state of the last refresh, and its history (an
// undo stack whose clean state is the unmodified document). What is modified, what Save writes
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
    void setFileName(const QString& path) { fileName_ = path; }

    // The byte rule's state for the content as it stands, with `selectedOnPage` functions
    // chosen on the current page; bytes() keeps it until the next refresh.
    const quorvel::ByteState& Refresh(int selectedOnPage);
    const quorvel::ByteState& bytes() const { return bytes_; }

    QUndoStack* history() const { return history_; }
    bool isModified() const;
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

signals:
    // Undo or Redo put a state back into the content.
    void changed();
    void modifiedChanged(bool modified);

private:
    void Restore(const quorvel::GsdDocument& state);

    quorvel::GsdDocument content_;
    quorvel::GsdDocument recorded_;  // the state the history's current step ends in
    QString fileName_;
    quorvel::ByteState bytes_;
    QUndoStack* history_ = nullptr;
    int lastTypingId_ = -1;  // the merge id of the last step when it was typing, else -1
};
