// The selection editor of the main window: the document, the byte counts, Add, Delete and
// Clear, the keys of the selection lists, drag and drop between lists, the current page, and the
// settings fields. Every rule lives in the core; these handlers read the widgets, call it and
// write the widgets back.
#include "app/frmMain_Src.h"

#include "app/FileWatcher.h"

#include "app/ListBox.h"
#include "app/UpDown.h"
#include "platform/FileNames.h"
#include "selection/ByteRule.h"
#include "selection/ListOps.h"
#include "selection/SettingsFields.h"

#include <QColor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// A validation settles after at most three rounds (the text it sets validates to itself); the
// bound only guarantees that no unforeseen state can make the chain endless.
constexpr int MaxValidationRounds = 8;

// The error colour for texts on `palette`.
QColor ErrorTextColour(const QPalette& palette)
{
    // Qt's palette has no role for errors: the red of the desktop's error texts, lighter on a
    // dark background so that it stays readable.
    return palette.color(QPalette::Button).lightness() < 128 ? QColor(0xff, 0x7b, 0x72)
                                                             : QColor(0xc0, 0x1c, 0x28);
}

// A count past its limit shows in the error colour; back within the limit it takes its
// parent's colours again.
void ShowCountLimit(QLabel* count, bool over)
{
    // The role the label draws its text in: on the window's button-face background that is the
    // button text, not the window text.
    QPalette palette = count->parentWidget()->palette();
    if (over) {
        palette.setColor(count->foregroundRole(), ErrorTextColour(palette));
    }
    count->setPalette(palette);
}

}  // namespace

// --- Document and byte counts ---

quorvel::GsdDocument TfrmMain::DocumentWithoutDescription() const
{
    quorvel::GsdDocument document;
    document.InputParams = InputParams;
    document.OutputParams = OutputParams;
    document.NumberOfDemandData = NumberOfDemandData;
    document.ConnectedControllers = ConnectedControllers;
    return document;
}

quorvel::DocumentView TfrmMain::document() const
{
    quorvel::DocumentView view;
    view.InputParams = InputParams;
    view.OutputParams = OutputParams;
    view.NumberOfDemandData = NumberOfDemandData;
    view.ConnectedControllers = ConnectedControllers;
    view.Description = FromQt(txtDescription->text());
    view.FileName = FileNameToStdString(CurrentFileName);
    view.Bytes = lastBytes_;
    return view;
}

void TfrmMain::UpdateByteCounts()
{
    const int selectedOnPage = CurrentPageList != nullptr ? CurrentPageList->SelectedCount() : 0;
    const quorvel::ByteState state =
        quorvel::ComputeByteState(static_cast<std::int64_t>(InputParams.size()),
                                  static_cast<std::int64_t>(OutputParams.size()),
                                  ConnectedControllers, NumberOfDemandData, selectedOnPage);
    lastBytes_ = state;
    cmdAddToInput->setEnabled(state.AddToInputEnabled);
    cmdAddToOutput->setEnabled(state.AddToOutputEnabled);
    CanIncreaseDemandData = state.CanIncreaseDemandData;
    CanIncreaseControllers = state.CanIncreaseControllers;
    lblInputBytes->setText(QString::number(state.InputBytes));
    lblOutputBytes->setText(QString::number(state.OutputBytes));
    ShowCountLimit(lblInputBytes, state.InputBytes > quorvel::MaxBytesPerDirection);
    ShowCountLimit(lblOutputBytes, state.OutputBytes > quorvel::MaxBytesPerDirection);
    FitLabels();
    NameByteCounts();
    ExplainAddButtons(selectedOnPage);
    MaxNumberOfDemandData = state.MaxNumberOfDemandData;
    MaxConnectedControllers = state.MaxConnectedControllers;
}

void TfrmMain::NameByteCounts()
{
    // A screen reader says the name: it holds the number, not the caption alone, and says when
    // the number is past its limit.
    const QString over = language_.UseEnglish ? QStringLiteral(", over the limit")
                                              : QString::fromUtf8("、上限を超えています");
    const auto name = [&](const QLabel* caption, const QLabel* count, std::int64_t bytes) {
        const QString text = caption->text() + ' ' + count->text();
        return bytes > quorvel::MaxBytesPerDirection ? text + over : text;
    };
    lblInputBytes->setAccessibleName(name(lblRead, lblInputBytes, lastBytes_.InputBytes));
    lblOutputBytes->setAccessibleName(name(lblWrite, lblOutputBytes, lastBytes_.OutputBytes));
}

void TfrmMain::ExplainAddButtons(int selectedOnPage)
{
    const auto inUse = static_cast<std::int64_t>(InputParams.size() + OutputParams.size());
    cmdAddToInput->setToolTip(ToQt(quorvel::AddRefusalText(
        lastBytes_.InputBytes, ConnectedControllers, selectedOnPage, inUse, language_)));
    cmdAddToOutput->setToolTip(ToQt(quorvel::AddRefusalText(
        lastBytes_.OutputBytes, ConnectedControllers, selectedOnPage, inUse, language_)));
}

void TfrmMain::ResetDocument()
{
    const ProgramChange guard{settingByProgram_};
    CurrentFileName.clear();
    fileWatcher_->Watch({});
    SetCaption(BareWindowTitle());
    NumberOfDemandData = 0;
    ConnectedControllers = 1;
    listInputParams->clear();
    listOutputParams->clear();
    txtNumberOfDemandData->setText("0");
    txtConnectedControllers->setText("1");
    InputParams.clear();
    OutputParams.clear();
    CanIncreaseDemandData = true;
    CanIncreaseControllers = true;
    MaxNumberOfDemandData = quorvel::MaxDemandData;
    MaxConnectedControllers = quorvel::MaxConnectedControllers_;
    UpdateByteCounts();
    StartHistory();
}

void TfrmMain::ShowFunctions(TListBox* list, const quorvel::DequeFunctionID& functions)
{
    list->clear();
    for (const quorvel::FunctionID_t& record : functions) {
        list->addItem(ToQt(quorvel::ItemText(record)));
    }
}

QPushButton* TfrmMain::ButtonToList(QObject* sender, TListBox*& list,
                                    quorvel::DequeFunctionID*& params)
{
    if (sender == nullptr) {
        return nullptr;
    }
    if (sender == cmdAddToInput || sender == cmdDeleteFromInput || sender == cmdClearInput) {
        list = listInputParams;
        params = &InputParams;
        return static_cast<QPushButton*>(sender);
    }
    if (sender == cmdAddToOutput || sender == cmdDeleteFromOutput || sender == cmdClearOutput) {
        list = listOutputParams;
        params = &OutputParams;
        return static_cast<QPushButton*>(sender);
    }
    return nullptr;
}

bool TfrmMain::ListToParams(QObject* control, quorvel::DequeFunctionID*& params)
{
    if (control != nullptr && control == listInputParams) {
        params = &InputParams;
        return true;
    }
    if (control != nullptr && control == listOutputParams) {
        params = &OutputParams;
        return true;
    }
    return false;
}

// --- Add, delete, clear and the keys of the selection lists ---

void TfrmMain::cmdAddClick(QObject* sender)
{
    TListBox* list = nullptr;
    quorvel::DequeFunctionID* params = nullptr;
    if (ButtonToList(sender, list, params) == nullptr) {
        return;
    }
    if (CurrentPage != nullptr && CurrentPageList != nullptr) {
        quorvel::Selected selected = CurrentPageList->SelectedFlags();
        selected.resize(static_cast<std::size_t>(std::max(0, CurrentPageCount)), false);
        quorvel::AppendSelected(*CurrentPage, selected, *params);
    }
    ShowFunctions(list, *params);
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
    for (int row = list->count() - 1; row >= 0; --row) {
        if (selected[static_cast<std::size_t>(row)]) {
            delete list->takeItem(row);
        }
    }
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
    list->clear();
    params->clear();
    UpdateByteCounts();
    RecordStep(StepKind::Clear);
}

void TfrmMain::listInputParamsKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == TListBox::VK_DELETE || key == TListBox::VK_D) {
        cmdDeleteFromClick(cmdDeleteFromInput);
    }
}

void TfrmMain::listOutputParamsKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == TListBox::VK_DELETE || key == TListBox::VK_D) {
        cmdDeleteFromClick(cmdDeleteFromOutput);
    }
}

// --- Drag and drop ---

void TfrmMain::listParamsEndDrag(QObject* sender, QObject* target, int x, int y)
{
    auto* source = qobject_cast<TListBox*>(sender);
    auto* targetList = qobject_cast<TListBox*>(target);
    if (source == nullptr || targetList == nullptr ||
        (targetList != listInputParams && targetList != listOutputParams)) {
        return;
    }
    quorvel::DequeFunctionID* targetParams = nullptr;
    ListToParams(targetList, targetParams);
    quorvel::DequeFunctionID* sourceParams = nullptr;
    const bool fromSelection = ListToParams(source, sourceParams);
    // A list that is neither a selection list nor the page shown is no source of this window.
    if (!fromSelection && (source != CurrentPageList || CurrentPage == nullptr)) {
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
    ShowFunctions(targetList, *targetParams);
    UpdateByteCounts();
    RecordStep(StepKind::Drop);
}

// --- The current page ---

void TfrmMain::pageDevParamsChange()
{
    const int index = pageDevParams->currentIndex();
    if (index < 0) {
        return;
    }
    TListBox* list = FindPageList(pageDevParams->widget(index));
    if (list == nullptr) {
        return;
    }
    CurrentPage = &Catalogue.at(static_cast<std::size_t>(index));
    CurrentPageList = list;
    CurrentPageCount = static_cast<int>(CurrentPage->size());
    UpdateByteCounts();
}

void TfrmMain::listDevParamsClick() { UpdateByteCounts(); }

// --- Settings fields ---

void TfrmMain::ValidateNumberOfDemandData()
{
    ValidateSettingField(txtNumberOfDemandData, NumberOfDemandData, 0, MaxNumberOfDemandData,
                         CanIncreaseDemandData);
}

void TfrmMain::ValidateConnectedControllers()
{
    ValidateSettingField(txtConnectedControllers, ConnectedControllers,
                         quorvel::MinConnectedControllers, MaxConnectedControllers,
                         CanIncreaseControllers);
}

// The limits are read after the first refresh, so they describe the document as it stands.
void TfrmMain::ValidateSettingField(QLineEdit* field, int& stored, int lower, const int& maximum,
                                    const bool& canIncrease)
{
    UpdateByteCounts();
    const quorvel::FieldDecision decision =
        quorvel::ValidateField(FromQt(field->text()), stored, {lower, maximum, canIncrease});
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
    const QString text = txtDescription->text();
    // A double quote is one byte in UTF-8 and never part of another character.
    const QString cleaned = QString::fromStdString(quorvel::RemoveDoubleQuotes(text.toStdString()));
    if (cleaned == text) {
        return;
    }
    const int cursor = txtDescription->cursorPosition();
    const int quotesBeforeCursor = static_cast<int>(text.left(cursor).count('"'));
    txtDescription->setText(cleaned);  // the change that this raises finds no quote left
    txtDescription->setCursorPosition(cursor - quotesBeforeCursor);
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
