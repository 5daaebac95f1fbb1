#include "app/DocumentCommand.h"

#include <utility>

TDocumentCommand::TDocumentCommand(const QString& text, quorvel::GsdDocument before,
                                   quorvel::GsdDocument after, Restore restore, bool typing,
                                   bool followsOn)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      restore_(std::move(restore)),
      typing_(typing),
      followsOn_(followsOn)
{
}

void TDocumentCommand::undo()
{
    restore_(before_);
    done_ = false;
}

void TDocumentCommand::redo()
{
    if (done_) {
        return;
    }
    restore_(after_);
    done_ = true;
}

int TDocumentCommand::id() const { return typing_ ? TypingId : -1; }

bool TDocumentCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TDocumentCommand*>(other);
    if (next == nullptr || !typing_ || !next->typing_ || !next->followsOn_) {
        return false;
    }
    after_ = next->after_;
    setObsolete(after_ == before_);
    return true;
}
