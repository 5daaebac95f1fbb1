#include "app/DocumentCommand.h"

#include <utility>

TDocumentCommand::TDocumentCommand(const QString& text, quorvel::GsdDocument before,
                                   quorvel::GsdDocument after, Restore restore, bool typing,
                                   bool followsOn)
    : QUndoCommand(text),
      Before_(std::move(before)),
      After_(std::move(after)),
      Restore_(std::move(restore)),
      Typing_(typing),
      FollowsOn_(followsOn) {}

void TDocumentCommand::undo() {
    Restore_(Before_);
    Done_ = false;
}

void TDocumentCommand::redo() {
    if (Done_) {
        return;
    }
    Restore_(After_);
    Done_ = true;
}

int TDocumentCommand::id() const { return Typing_ ? TypingId : -1; }

bool TDocumentCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const TDocumentCommand*>(other);
    if (next == nullptr || !Typing_ || !next->Typing_ || !next->FollowsOn_) {
        return false;
    }
    After_ = next->After_;
    setObsolete(After_ == Before_);
    return true;
}
