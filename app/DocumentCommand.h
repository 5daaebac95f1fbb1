#pragma once

#include "gsd/Document.h"

#include <QUndoCommand>

#include <functional>

// One step of the document's history: the whole document before and after one command of the
// user, each put back through the window's restore (the path an open takes), so that a step
// restores both selections in their order, both settings and the description exactly. The
// description is held as the field's text in UTF-8, whatever the run's code page.
//
// The command is pushed after its work is done: the first redo, which the undo stack runs on
// push, restores nothing. A step of typing in the description merges into the typing step before
// it when `followsOn` says that nothing else (no other step, no undo or redo) came in between; a
// merged step that ends where it began is obsolete and leaves the history.
class TDocumentCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const quorvel::GsdDocument&)>;

    // Steps of this id merge (typing in the description); every other step stands alone.
    static constexpr int TypingId = 1;

    TDocumentCommand(const QString& text, quorvel::GsdDocument before, quorvel::GsdDocument after,
                     Restore restore, bool typing, bool followsOn = false);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const quorvel::GsdDocument& before() const { return Before_; }
    const quorvel::GsdDocument& after() const { return After_; }

private:
    quorvel::GsdDocument Before_;
    quorvel::GsdDocument After_;
    Restore Restore_;
    bool Typing_ = false;
    bool FollowsOn_ = false;
    bool Done_ = true;  // pushed after the work: the first redo has nothing to do
};
