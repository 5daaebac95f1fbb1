// The main window's history and modified state: every command of the user that changes the
// document is one step on an undo stack (the whole document before and after it), the Edit
// menu takes steps back and makes them again, and the stack's clean state is the document's
// unmodified state, shown in the caption and asked about before a command discards it.
#include "app/frmMain_Src.h"

#include "app/DescriptionWarning.h"
#include "app/DocumentCommand.h"
#include "app/Utf8.h"
#include "gsd/SaveMessages.h"
#include "text/SharedTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QUndoStack>

#include <tuple>

void TfrmMain::CreateHistory()
{
    history_ = new QUndoStack(this);
    history_->setObjectName("History");
    connect(history_, &QUndoStack::indexChanged, this, [this] { UpdateEditMenu(); });
    connect(history_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        setWindowModified(!clean);
        SetCaption(windowTitle());
    });
    UpdateEditMenu();
}

quorvel::GsdDocument TfrmMain::HistoryState() const
{
    quorvel::GsdDocument state = DocumentWithoutDescription();
    state.Description = txtDescription->text().toStdString();
    return state;
}

void TfrmMain::RecordStep(StepKind kind, bool typed)
{
    if (history_ == nullptr || settingByProgram_ > 0) {
        return;
    }
    quorvel::GsdDocument now = HistoryState();
    if (now == recorded_) {
        return;
    }
    const bool english = language_.UseEnglish;
    QString name;
    int typingId = -1;  // typing merges only with the typing before it in the same field
    switch (kind) {
    case StepKind::Add:
        name = english ? "Add" : U8("追加");
        break;
    case StepKind::Delete:
        name = english ? "Delete" : U8("削除");
        break;
    case StepKind::Clear:
        name = english ? "Clear" : U8("消去");
        break;
    case StepKind::Drop:
        name = english ? "Drop" : U8("ドロップ");
        break;
    case StepKind::Field:
        // A field changes one part of the document: the step is named after it.
        if (now.NumberOfDemandData != recorded_.NumberOfDemandData) {
            name = english ? "Number of Dynamic Data" : U8("動的データ要求の個数");
            typingId = typed ? 2 : -1;
        } else if (now.ConnectedControllers != recorded_.ConnectedControllers) {
            name = english ? "Connected Controllers" : U8("接続コントローラ台数");
            typingId = typed ? 3 : -1;
        } else {
            name = english ? "Description" : U8("説明");
            typingId = typed ? 1 : -1;
        }
        break;
    }
    const bool followsOn = typingId > 0 && typingId == lastTypingId_;
    quorvel::GsdDocument before = std::move(recorded_);
    recorded_ = now;
    lastTypingId_ = typingId;
    history_->push(new TDocumentCommand(
        name, std::move(before), std::move(now),
        [this](const quorvel::GsdDocument& state) { RestoreHistoryState(state); }, typingId,
        followsOn));
}

void TfrmMain::RestoreHistoryState(const quorvel::GsdDocument& state)
{
    RestoreDocument(state, QString::fromStdString(state.Description));
    recorded_ = HistoryState();
    lastTypingId_ = -1;
}

void TfrmMain::StartHistory()
{
    if (history_ == nullptr) {
        return;
    }
    history_->clear();
    history_->setClean();
    recorded_ = HistoryState();
    lastTypingId_ = -1;
    descriptionWarning_->StartDocument();
    UpdateEditMenu();
}

void TfrmMain::mnuEditUndoClick()
{
    if (history_ != nullptr) {
        history_->undo();
    }
}

void TfrmMain::mnuEditRedoClick()
{
    if (history_ != nullptr) {
        history_->redo();
    }
}

void TfrmMain::UpdateEditMenu()
{
    const bool canUndo = history_ != nullptr && history_->canUndo();
    const bool canRedo = history_ != nullptr && history_->canRedo();
    const QString undoStep = canUndo ? history_->undoText() : QString();
    const QString redoStep = canRedo ? history_->redoText() : QString();
    // English: "&Undo Clear"; Japanese: "元に戻す(&U): 消去".
    const auto english = [](const char* item, const QString& step) {
        return step.isEmpty() ? QString(item) : QString(item) + " " + step;
    };
    const auto japanese = [](const char* item, const QString& step) {
        return step.isEmpty() ? U8(item) : U8(item) + ": " + step;
    };
    for (auto [action, text, enabled] :
         {std::tuple{mnuEditUndo, japanese("元に戻す(&U)", undoStep), canUndo},
          std::tuple{mnuEditRedo, japanese("やり直し(&R)", redoStep), canRedo},
          std::tuple{mnuEditUndo_Eng, english("&Undo", undoStep), canUndo},
          std::tuple{mnuEditRedo_Eng, english("&Redo", redoStep), canRedo}}) {
        if (action != nullptr) {
            action->setText(text);
            action->setEnabled(enabled);
        }
    }
}

bool TfrmMain::MaySaveChanges()
{
    if (history_ == nullptr || history_->isClean()) {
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
        event->accept();
    } else {
        event->ignore();
    }
}
