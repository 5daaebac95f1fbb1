// The main window's side of the history and the modified state: every command of the user that
// changes the document is one step of the document's history, named here; the Edit menu takes
// steps back and makes them again; the unmodified state shows in the caption and is asked
// about before a command discards a changed document.
#include "app/frmMain_Src.h"

#include "app/EditorDocument.h"
#include "app/Utf8.h"
#include "gsd/SaveMessages.h"
#include "text/SharedTexts.h"
#include "text/WindowTexts.h"

#include <QCloseEvent>
#include <QUndoStack>

void TfrmMain::CreateHistory()
{
    connect(document_->history(), &QUndoStack::indexChanged, this, [this] { UpdateEditMenu(); });
    connect(document_, &TEditorDocument::modifiedChanged, this, [this](bool modified) {
        setWindowModified(modified);
        SetCaption(windowTitle());
    });
    // Undo and Redo put a state back as an open does.
    connect(document_, &TEditorDocument::changed, this, [this] { ShowDocument(); });
    UpdateEditMenu();
}

void TfrmMain::RecordStep(StepKind kind, bool typed)
{
    if (settingByProgram_ > 0) {
        return;
    }
    const quorvel::GsdDocument& now = document_->content();
    const quorvel::GsdDocument& recorded = document_->recorded();
    if (now == recorded) {
        return;
    }
    namespace T = quorvel::window_text;
    const bool english = language_.UseEnglish;
    QString name;
    int typingId = -1;  // typing merges only with the typing before it in the same field
    switch (kind) {
    case StepKind::Add:
        name = U8(T::StepAdd.In(english));
        break;
    case StepKind::Delete:
        name = U8(T::StepDelete.In(english));
        break;
    case StepKind::Clear:
        name = U8(T::StepClear.In(english));
        break;
    case StepKind::Drop:
        name = U8(T::StepDrop.In(english));
        break;
    case StepKind::Field:
        // A field changes one part of the document: the step is named after it.
        if (now.NumberOfDemandData != recorded.NumberOfDemandData) {
            name = U8(T::StepDemandData.In(english));
            typingId = typed ? 2 : -1;
        } else if (now.ConnectedControllers != recorded.ConnectedControllers) {
            name = U8(T::StepControllers.In(english));
            typingId = typed ? 3 : -1;
        } else {
            name = U8(T::StepDescription.In(english));
            typingId = typed ? 1 : -1;
        }
        break;
    }
    document_->Record(name, typingId);
}

void TfrmMain::StartHistory()
{
    document_->StartHistory();
    UpdateEditMenu();
}

void TfrmMain::mnuEditUndoClick() { document_->history()->undo(); }

void TfrmMain::mnuEditRedoClick() { document_->history()->redo(); }

void TfrmMain::UpdateEditMenu()
{
    const QUndoStack* history = document_->history();
    const bool canUndo = history->canUndo();
    const bool canRedo = history->canRedo();
    ui_->ShowHistorySteps(canUndo ? history->undoText() : QString(), canUndo,
                          canRedo ? history->redoText() : QString(), canRedo);
}

bool TfrmMain::MaySaveChanges()
{
    if (!document_->isModified()) {
        return true;
    }
    switch (platform_.MessageBox(this, ToQt(quorvel::DocumentChangedQuestion(language_)),
                                 U8(quorvel::ApplicationTitle), Platform::Icon::Warning,
                                 Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes:
        return SaveDocument();
    case Platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::SetCaption(const QString& designed)
{
    QString caption = designed;
    if (!caption.endsWith("[*]")) {
        caption += "[*]";
    }
    setWindowTitle(caption);
    // A screen reader reads the caption as shown: the placeholder gives way to the mark.
    QString shown = caption;
    shown.chop(3);
    setAccessibleName(isWindowModified() ? shown + "*" : shown);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (MaySaveChanges()) {
        StorePlace();
        event->accept();
    } else {
        event->ignore();
    }
}
