// The selection editor of the main window: the byte counts, Add, Delete and Clear of either
// selection group, drag and drop between lists, the current page, and the settings fields. Every
// rule lives in the core; these handlers read the controls, change the document through the
// core and show the result.
#include "app/frmMain_Src.h"

#include "app/EditorDocument.h"
#include "app/ListBox.h"
#include "app/SelectionGroup.h"
#include "app/UpDown.h"
#include "platform/FileNames.h"
#include "selection/ByteRule.h"
#include "selection/ListOps.h"
#include "selection/SettingsFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// A validation settles after at most three rounds (the text it sets validates to itself); the
// bound only guarantees that no unforeseen state can make the chain endless.
constexpr int MaxValidationRounds = 8;

}  // namespace

// --- Document and byte counts ---

quorvel::DocumentView TfrmMain::document() const
{
    const quorvel::GsdDocument& content = document_->content();
    quorvel::DocumentView view;
    view.InputParams = content.InputParams;
    view.OutputParams = content.OutputParams;
    view.NumberOfDemandData = content.NumberOfDemandData;
    view.ConnectedControllers = content.ConnectedControllers;
    view.Description = content.Description;
    view.FileName = FileNameToStdString(document_->fileName());
    view.Bytes = document_->bytes();
    return view;
}

void TfrmMain::UpdateByteCounts()
{
    const TListBox* pageList = CurrentPageList();
    const int selectedOnPage = pageList != nullptr ? pageList->SelectedCount() : 0;
    const quorvel::ByteState& state = document_->Refresh(selectedOnPage);
    const quorvel::GsdDocument& content = document_->content();
    // The Add button's tool tip: why it is off, empty while it is on.
    const auto inUse =
        static_cast<std::int64_t>(content.InputParams.size() + content.OutputParams.size());
    const auto refusal = [&](std::int64_t bytes) {
        return ToQt(quorvel::AddRefusalText(bytes, content.ConnectedControllers, selectedOnPage,
                                            inUse, language_));
    };
    ui_->Input->ShowBytes(state.InputBytes, state.AddToInputEnabled, refusal(state.InputBytes),
                          language_.UseEnglish);
    ui_->Output->ShowBytes(state.OutputBytes, state.AddToOutputEnabled, refusal(state.OutputBytes),
                           language_.UseEnglish);
}

void TfrmMain::ResetDocument()
{
    // The description stays as it is: a new document keeps the field's text.
    const ProgramChange guard{settingByProgram_};
    quorvel::GsdDocument& content = document_->edit();
    document_->setFile(QString());
    SetCaption(BareWindowTitle());
    content.NumberOfDemandData = 0;
    content.ConnectedControllers = 1;
    ui_->txtNumberOfDemandData->setText("0");
    ui_->txtConnectedControllers->setText("1");
    content.InputParams.clear();
    content.OutputParams.clear();
    ShowFunctions(ui_->Input->List, content.InputParams);
    ShowFunctions(ui_->Output->List, content.OutputParams);
    UpdateByteCounts();
    StartHistory();
}

void TfrmMain::ShowFunctions(TListBox* list, const quorvel::DequeFunctionID& functions)
{
    const quorvel::CodePage page = language_.Page;
    list->Show(&functions, [page](const quorvel::FunctionID_t& record) {
        return QString::fromStdString(page.ToUtf8(quorvel::ItemText(record)));
    });
}

TSelectionGroup* TfrmMain::GroupOf(const QObject* control) const
{
    for (TSelectionGroup* group : {ui_->Input, ui_->Output}) {
        if (group->Owns(control)) {
            return group;
        }
    }
    return nullptr;
}

quorvel::DequeFunctionID& TfrmMain::ParamsOf(const TSelectionGroup* group)
{
    return group->direction() == TSelectionGroup::Direction::Input ? document_->edit().InputParams
                                                                   : document_->edit().OutputParams;
}

QPushButton* TfrmMain::ButtonToList(QObject* sender, TListBox*& list,
                                    quorvel::DequeFunctionID*& params)
{
    TSelectionGroup* group = GroupOf(sender);
    auto* button = qobject_cast<QPushButton*>(sender);
    if (group == nullptr || button == nullptr) {
        return nullptr;
    }
    list = group->List;
    params = &ParamsOf(group);
    return button;
}

bool TfrmMain::ListToParams(QObject* control, quorvel::DequeFunctionID*& params)
{
    TSelectionGroup* group = GroupOf(control);
    if (group == nullptr || control != group->List) {
        return false;
    }
    params = &ParamsOf(group);
    return true;
}

// --- Add, delete, clear and the keys of the selection lists ---

void TfrmMain::cmdAddClick(QObject* sender)
{
    TListBox* list = nullptr;
    quorvel::DequeFunctionID* params = nullptr;
    if (ButtonToList(sender, list, params) == nullptr) {
        return;
    }
    if (const TListBox* pageList = CurrentPageList()) {
        quorvel::Selected selected = pageList->SelectedFlags();
        selected.resize(static_cast<std::size_t>(std::max(0, CurrentPageCount)), false);
        quorvel::AppendSelected(*CurrentPage, selected, *params);
    }
    list->Changed();
    UpdateByteCounts();
    RecordStep(StepKind::Add);
}

void TfrmMain::cmdDeleteFromClick(QObject* sender)
{
    TListBox* list = nullptr;
    quorvel::DequeFunctionID* params = nullptr;
    if (ButtonToList(sender, list, params) == nullptr || list->count() == 0) {
        return;
    }
    const quorvel::Selected selected = list->SelectedFlags();
    quorvel::EraseSelected(*params, selected);
    list->Changed();
    UpdateByteCounts();
    RecordStep(StepKind::Delete);
}

void TfrmMain::cmdClearClick(QObject* sender)
{
    TListBox* list = nullptr;
    quorvel::DequeFunctionID* params = nullptr;
    if (ButtonToList(sender, list, params) == nullptr) {
        return;
    }
    params->clear();
    list->Changed();
    UpdateByteCounts();
    RecordStep(StepKind::Clear);
}

// --- Drag and drop ---

void TfrmMain::listParamsEndDrag(QObject* sender, QObject* target, int x, int y)
{
    auto* source = qobject_cast<TListBox*>(sender);
    quorvel::DequeFunctionID* targetParams = nullptr;
    auto* targetList = qobject_cast<TListBox*>(target);
    if (source == nullptr || targetList == nullptr || !ListToParams(targetList, targetParams)) {
        return;
    }
    quorvel::DequeFunctionID* sourceParams = nullptr;
    const bool fromSelection = ListToParams(source, sourceParams);
    // A list that is neither a selection list nor the page shown is no source of this window.
    if (!fromSelection && (source != CurrentPageList() || CurrentPage == nullptr)) {
        return;
    }

    const QSize client = source->viewport()->size();
    const quorvel::Point point =
        quorvel::BoundToClientArea({x, y}, client.width(), client.height());
    const QPoint at(point.X, point.Y);
    const int dropIndex =
        quorvel::DropIndex(targetList->ItemAtPoint(at), targetList->viewport()->rect().contains(at),
                           targetList->count());
    const quorvel::Selected selected = source->SelectedFlags();
    if (source == targetList) {
        quorvel::MoveSelectedWithin(*targetParams, selected, dropIndex);
    } else {
        const quorvel::DequeFunctionID& from = fromSelection ? *sourceParams : *CurrentPage;
        quorvel::CopySelectedInto(from, selected, *targetParams, dropIndex);
    }
    targetList->Changed();
    UpdateByteCounts();
    RecordStep(StepKind::Drop);
}

// --- The current page ---

void TfrmMain::pageDevParamsChange()
{
    const int index = ui_->pageDevParams->currentIndex();
    if (index < 0) {
        return;
    }
    TListBox* list = FindPageList(ui_->pageDevParams->widget(index));
    if (list == nullptr) {
        return;
    }
    CurrentPage = &Catalogue.at(static_cast<std::size_t>(index));
    CurrentPageCount = static_cast<int>(CurrentPage->size());
    UpdateByteCounts();
}

void TfrmMain::listDevParamsClick() { UpdateByteCounts(); }

// --- Settings fields ---

void TfrmMain::ValidateNumberOfDemandData()
{
    ValidateSettingField(ui_->txtNumberOfDemandData, document_->edit().NumberOfDemandData, 0,
                         &quorvel::ByteState::MaxNumberOfDemandData,
                         &quorvel::ByteState::CanIncreaseDemandData);
}

void TfrmMain::ValidateConnectedControllers()
{
    ValidateSettingField(ui_->txtConnectedControllers, document_->edit().ConnectedControllers,
                         quorvel::MinConnectedControllers,
                         &quorvel::ByteState::MaxConnectedControllers,
                         &quorvel::ByteState::CanIncreaseControllers);
}

// The limits are read after the first refresh, so they describe the document as it stands.
void TfrmMain::ValidateSettingField(QLineEdit* field, int& stored, int lower,
                                    int quorvel::ByteState::*maximum,
                                    bool quorvel::ByteState::*canIncrease)
{
    UpdateByteCounts();
    const quorvel::ByteState& limits = document_->bytes();
    const quorvel::FieldDecision decision = quorvel::ValidateField(
        FromQt(field->text()), stored, {lower, limits.*maximum, limits.*canIncrease});
    if (!decision.Value) {
        field->setText(ToQt(decision.Text));
        return;
    }
    stored = *decision.Value;
    field->setText(ToQt(decision.Text));
    UpdateByteCounts();
}

void TfrmMain::txtNumberOfDemandDataChange()
{
    RunFieldChange(demandDataField_, &TfrmMain::ValidateNumberOfDemandData);
}

void TfrmMain::txtNumberOfDemandDataExit()
{
    RunFieldChange(demandDataField_, &TfrmMain::ValidateNumberOfDemandData);
}

void TfrmMain::txtConnectedControllersChange()
{
    RunFieldChange(controllersField_, &TfrmMain::ValidateConnectedControllers);
}

void TfrmMain::txtConnectedControllersExit()
{
    RunFieldChange(controllersField_, &TfrmMain::ValidateConnectedControllers);
}

void TfrmMain::txtDescriptionChange()
{
    const QString text = ui_->txtDescription->text();
    // A double quote is one byte in UTF-8 and never part of another character.
    const QString cleaned = QString::fromStdString(quorvel::RemoveDoubleQuotes(text.toStdString()));
    if (cleaned == text) {
        return;
    }
    const int cursor = ui_->txtDescription->cursorPosition();
    const int quotesBeforeCursor = static_cast<int>(text.left(cursor).count('"'));
    ui_->txtDescription->setText(cleaned);  // the change that this raises finds no quote left
    ui_->txtDescription->setCursorPosition(cursor - quotesBeforeCursor);
}

void TfrmMain::RunFieldChange(FieldChange& field, void (TfrmMain::*validate)())
{
    // A text set while validating changes the field again: it is validated in the next round
    // of this loop rather than inside the validation that set it.
    if (field.Running) {
        field.Again = true;
        return;
    }
    struct Guard {
        FieldChange& Field;
        ~Guard() { Field.Running = false; }
    } guard{field};
    field.Running = true;
    int rounds = 0;
    do {
        field.Again = false;
        (this->*validate)();
    } while (field.Again && ++rounds < MaxValidationRounds);
    field.Again = false;
}

void TfrmMain::TrackEditState(QLineEdit* edit, FieldChange& field)
{
    // The edit announces its cursor and selection after its text: at a text change the values
    // held here still describe the moment before it.
    const auto follow = [edit, &field] {
        field.Cursor = edit->cursorPosition();
        field.SelectionStart = edit->selectionStart();
        field.SelectionLength = static_cast<int>(edit->selectedText().size());
    };
    connect(edit, &QLineEdit::cursorPositionChanged, this, follow);
    connect(edit, &QLineEdit::selectionChanged, this, follow);
    field.Previous = edit->text();
    follow();
}

bool TfrmMain::EnforceTypingLimit(QLineEdit* edit, FieldChange& field, int maxBytes)
{
    const QString previous = field.Previous;
    field.Previous = edit->text();
    if (!edit->isModified()) {
        return false;
    }
    // The field counts in UTF-16 units, the rule in UTF-8 bytes; an index outside the old text
    // is handed on as one, so that the rule falls back on comparing the texts.
    const std::string before = previous.toStdString();
    const auto offset = [&](int index) {
        return index < 0 || index > previous.size()
                   ? before.size() + 1
                   : static_cast<std::size_t>(previous.left(index).toUtf8().size());
    };
    const std::string after = field.Previous.toStdString();
    quorvel::FieldEdit change{before, after, offset(field.Cursor)};
    if (field.SelectionLength > 0) {
        change.SelectionStart = offset(field.SelectionStart);
        change.SelectionLength =
            offset(field.SelectionStart + field.SelectionLength) - change.SelectionStart;
    }
    const std::optional<quorvel::LimitedEdit> limited =
        quorvel::LimitTypedEdit(change, static_cast<std::size_t>(maxBytes), language_.Page);
    if (!limited) {
        return false;
    }
    field.Previous = QString::fromStdString(limited->Text);
    edit->setText(field.Previous);
    const auto caret = static_cast<qsizetype>(limited->Caret);
    edit->setCursorPosition(
        static_cast<int>(QString::fromUtf8(limited->Text.data(), caret).size()));
    return true;
}
