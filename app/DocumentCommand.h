#pragma once

#include "gsd/Document.h"

#include <QUndoCommand>

#include <functional>

// One step of the document's history: the whole document before and after one command of the
// user (as the document holds it, the description in bytes of the run's code page), each put
// back through `restore`, so that a step restores both selections in their order, both settings
// and the description exactly.
//
// The command is pushed after its work is done: the first redo, which the undo stack runs on
// push, restores nothing. A step of typing in a field merges into the typing step before it when
// `followsOn` says that it is the same field and nothing else (no other step, no undo or redo)
// came in between; a merged step that ends where it began is obsolete and leaves the history.
class TDocumentCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const quorvel::GsdDocument&)>;

    // `typingId`: above 0 for a step of typing, one number per field, so that only typing in
    // the same field merges; -1 for a step that stands alone.
    TDocumentCommand(const QString& text, quorvel::GsdDocument before, quorvel::GsdDocument after,
                     Restore restore, int typingId = -1, bool followsOn = false);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const quorvel::GsdDocument& before() const { return before_; }
    const quorvel::GsdDocument& after() const { return after_; }

private:
    quorvel::GsdDocument before_;
    quorvel::GsdDocument after_;
    Restore restore_;
    int typingId_ = -1;
    bool followsOn_ = false;
    bool done_ = true;  // pushed after the work: the first redo has nothing to do
};
