// The main window's history and modified state: every command of the user that changes the
// document is one step on an undo stack (the whole document before and after it), the Edit
// menu takes steps back and makes them again, and the stack's clean state is the document's
// unmodified state, shown in the caption and asked about before a command discards it.
#include "app/frmMain_Src.h"

#include "app/DocumentCommand.h"
#include "app/SharedTexts.h"
#include "gsd/SaveMessages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QUndoStack>

#include <tuple>

namespace {

QString U8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void TfrmMain::CreateHistory() {
    History_ = new QUndoStack(this);
    History_->setObjectName("History");
    connect(History_, &QUndoStack::indexChanged, this, [this] { UpdateEditMenu(); });
    connect(History_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        setWindowModified(!clean);
        SetCaption(windowTitle());
    });
    UpdateEditMenu();
}

quorvel::GsdDocument TfrmMain::HistoryState() const {
    quorvel::GsdDocument state;
    state.InputParams = InputParams;
    state.OutputParams = OutputParams;
    state.NumberOfDemandData = NumberOfDemandData;
    state.ConnectedControllers = ConnectedControllers;
    state.Description = txtDescription->text().toStdString();
    return state;
}

void TfrmMain::RecordStep(StepKind kind) {
    if (History_ == nullptr || SettingByProgram_ > 0) {
        return;
    }
    quorvel::GsdDocument now = HistoryState();
    if (now == Recorded_) {
        return;
    }
    const bool english = Language_.UseEnglish;
    QString name;
    bool typing = false;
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
        if (now.NumberOfDemandData != Recorded_.NumberOfDemandData) {
            name = english ? "Number of Dynamic Data" : U8("動的データ要求の個数");
        } else if (now.ConnectedControllers != Recorded_.ConnectedControllers) {
            name = english ? "Connected Controllers" : U8("接続コントローラ台数");
        } else {
            name = english ? "Description" : U8("説明");
            typing = true;
        }
        break;
    }
    const bool followsOn = typing && TypingFollowsOn_;
    quorvel::GsdDocument before = std::move(Recorded_);
    Recorded_ = now;
    TypingFollowsOn_ = typing;
    History_->push(new TDocumentCommand(
        name, std::move(before), std::move(now),
        [this](const quorvel::GsdDocument& state) { RestoreHistoryState(state); }, typing, followsOn));
}

void TfrmMain::RestoreHistoryState(const quorvel::GsdDocument& state) {
    RestoreDocument(state, QString::fromStdString(state.Description));
    Recorded_ = HistoryState();
    TypingFollowsOn_ = false;
}

void TfrmMain::StartHistory() {
    if (History_ == nullptr) {
        return;
    }
    History_->clear();
    History_->setClean();
    Recorded_ = HistoryState();
    TypingFollowsOn_ = false;
    UpdateEditMenu();
}

void TfrmMain::mnuEditUndoClick() {
    if (History_ != nullptr) {
        History_->undo();
    }
}

void TfrmMain::mnuEditRedoClick() {
    if (History_ != nullptr) {
        History_->redo();
    }
}

void TfrmMain::UpdateEditMenu() {
    const bool canUndo = History_ != nullptr && History_->canUndo();
    const bool canRedo = History_ != nullptr && History_->canRedo();
    const QString undoStep = canUndo ? History_->undoText() : QString();
    const QString redoStep = canRedo ? History_->redoText() : QString();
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

bool TfrmMain::MaySaveChanges() {
    if (History_ == nullptr || History_->isClean()) {
        return true;
    }
    switch (platform.MessageBox(this, ToQt(quorvel::DocumentChangedQuestion(Language_)),
                                U8(ApplicationTitleText), Platform::Icon::Warning,
                                Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes:
        return SaveDocument();
    case Platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::SetCaption(const QString& designed) {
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

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (MaySaveChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}
