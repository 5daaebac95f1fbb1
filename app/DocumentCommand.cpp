/*
 * Steps through history by handing a whole stored document to restore_. done_ tells redo() whether
 * the later state is already in place: undo() clears it, so a redo restores only after an undo.
 */
#include "app/DocumentCommand.h"

#include <utility>

TDocumentCommand::TDocumentCommand(const QString& text, quorvel::GsdDocument before,
                                   quorvel::GsdDocument after, Restore restore, int typingId,
                                   bool followsOn)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      restore_(std::move(restore)),
      typingId_(typingId),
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

// The undo stack asks mergeWith only of a step whose id equals the new one's.
int TDocumentCommand::id() const { return typingId_; }

bool TDocumentCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TDocumentCommand*>(other);
    if (next == nullptr || typingId_ <= 0 || next->typingId_ != typingId_ || !next->followsOn_) {
        return false;
    }
    // before_ stays and only the end moves: "a" to "ab", then "ab" to "abc", becomes one step from
    // "a" to "abc". If typing then returns to "a", both ends are equal.
    after_ = next->after_;
    setObsolete(after_ == before_);
    return true;
}
