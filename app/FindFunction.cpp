/*
 * Finds catalogue functions while the user types. Each change of the field goes to Find, which
 * converts the text to the code page, asks the search index for matching places and hands them to
 * the table model; the model reads the catalogue when the view asks for a cell. One event filter
 * serves both field and list: it turns Enter into Choose and passes the movement keys of the field
 * to the list. Choose, also reached by a double-click, hides the box and emits the page and row.
 */
#include "app/FindFunction.h"

#include "app/Utf8.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

TFunctionMatches::TFunctionMatches(const quorvel::Catalogue_t& catalogue,
                                   const QStringList& captions, const quorvel::Language& language,
                                   QObject* parent)
    : QAbstractTableModel(parent), catalogue_(catalogue), captions_(captions), language_(language)
{
}

// The reset makes the view drop its current index and selection, so a caller that wants a row
// highlighted must set it again afterwards.
void TFunctionMatches::SetMatches(std::vector<quorvel::FunctionPlace> matches)
{
    beginResetModel();
    matches_ = std::move(matches);
    endResetModel();
}

int TFunctionMatches::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; a count given there would make the
    // tree view see nested rows.
    return parent.isValid() ? 0 : static_cast<int>(matches_.size());
}

int TFunctionMatches::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TFunctionMatches::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    const quorvel::FunctionPlace& place = matches_.at(static_cast<std::size_t>(index.row()));
    // A place is a page and a row within that page, both counted from 0: page 2, row 5 reads
    // catalogue_.at(2).at(5).
    const quorvel::FunctionID_t& record = catalogue_.at(place.Page).at(place.Row);
    switch (index.column()) {
    case NameColumn:
        return QString::fromStdString(language_.Page.ToUtf8(record.Name));
    case IdentifierColumn:
        return QString::fromStdString(language_.Page.ToUtf8(quorvel::IdentifierText(record)));
    case PageColumn:
        // value() gives an empty string for a page without a caption, where at() would assert.
        return captions_.value(static_cast<int>(place.Page));
    default:
        return {};
    }
}

QVariant TFunctionMatches::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    const bool english = language_.UseEnglish;
    switch (section) {
    case NameColumn:
        return english ? QString("Function") : U8("機能");
    case IdentifierColumn:
        return english ? QString("Identifier") : U8("識別子");
    case PageColumn:
        return english ? QString("Function List") : U8("機能番号一覧");
    default:
        return {};
    }
}

// The catalogue is held by reference and must outlive the box. The language is a copy, so a later
// change of the caller's object does not reach the texts here.
TfrmFindFunction::TfrmFindFunction(const quorvel::Catalogue_t& catalogue, QStringList captions,
                                   const quorvel::Language& language, QWidget* parent)
    : QDialog(parent),
      catalogue_(catalogue),
      captions_(std::move(captions)),
      language_(language),
      search_(catalogue, language.Page)
{
    const bool english = language_.UseEnglish;
    setObjectName("frmFindFunction");
    setWindowTitle(english ? "Find Function" : U8("機能の検索"));
    // The parent is dereferenced, so it must not be null.
    setFont(parent->font());
    setSizeGripEnabled(true);
    resize(640, 360);

    auto* caption = new QLabel(english ? "&Name or identifier:" : U8("名前または識別子(&N)："));
    caption->setObjectName("lblFind");
    txtFind_ = new QLineEdit;
    txtFind_->setObjectName("txtFind");
    txtFind_->setClearButtonEnabled(true);
    caption->setBuddy(txtFind_);
    txtFind_->setAccessibleName(english ? "Name or identifier" : U8("名前または識別子"));

    // Takes the member captions_, as the model keeps a reference and the parameter has been moved
    // from. The model must exist before the header is sized below, which asks it for a caption.
    matches_ = new TFunctionMatches(catalogue_, captions_, language_, this);
    listMatches_ = new QTreeView;
    listMatches_->setObjectName("listMatches");
    listMatches_->setModel(matches_);
    listMatches_->setRootIsDecorated(false);
    listMatches_->setItemsExpandable(false);
    listMatches_->setUniformRowHeights(true);  // rows are not measured one by one
    listMatches_->setAllColumnsShowFocus(true);
    listMatches_->setSelectionMode(QAbstractItemView::SingleSelection);
    listMatches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listMatches_->setAccessibleName(english ? "Matching functions" : U8("一致する機能"));
    QHeaderView* header = listMatches_->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    // The name takes what a long function name needs, the identifier its caption, the page the rest.
    const QFontMetrics metrics(listMatches_->font());
    header->resizeSection(TFunctionMatches::NameColumn, metrics.averageCharWidth() * 34);
    // With an average character of 7 pixels and a caption 70 pixels wide, this column gets 70 + 28
    // = 98 pixels and the name column 238.
    header->resizeSection(
        TFunctionMatches::IdentifierColumn,
        metrics.horizontalAdvance(
            matches_
                ->headerData(TFunctionMatches::IdentifierColumn, Qt::Horizontal, Qt::DisplayRole)
                .toString()) +
            metrics.averageCharWidth() * 4);

    lblCount_ = new QLabel;
    lblCount_->setObjectName("lblMatchCount");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(txtFind_);
    layout->addWidget(listMatches_, 1);
    layout->addWidget(lblCount_);

    connect(txtFind_, &QLineEdit::textChanged, this, [this](const QString& text) { Find(text); });
    connect(listMatches_, &QTreeView::doubleClicked, this, [this] { Choose(); });
    // The filter sees a key press before the field or the list does, which lets it take Enter and
    // the movement keys away from them.
    txtFind_->installEventFilter(this);
    listMatches_->installEventFilter(this);
    ShowCount();
}

void TfrmFindFunction::Open()
{
    show();
    raise();
    activateWindow();
    txtFind_->setFocus(Qt::ShortcutFocusReason);
    txtFind_->selectAll();
}

int TfrmFindFunction::currentRow() const
{
    const QModelIndex current = listMatches_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfrmFindFunction::Find(const QString& text)
{
    // The query in the run's code page; a character it cannot hold matches nothing.
    std::string query;
    if (!language_.Page.FromUtf8(text.toStdString(), query)) {
        // Cleared so that nothing a failed conversion may have left in the query is searched for.
        query.clear();
    }
    matches_->SetMatches(search_.Find(query));
    if (matches_->rowCount() > 0) {
        // The reset in SetMatches left no current row. Highlighting the first match lets Enter
        // choose it straight after typing; with no match currentRow() is -1 and Choose does
        // nothing.
        listMatches_->setCurrentIndex(matches_->index(0, 0));
    }
    ShowCount();
}

void TfrmFindFunction::ShowCount()
{
    const int count = matches_->rowCount();
    // An empty field shows no count at all, while text without a match shows "0 functions"; only a
    // count of 1 takes the singular.
    if (txtFind_->text().isEmpty()) {
        lblCount_->clear();
    } else if (language_.UseEnglish) {
        lblCount_->setText(count == 1 ? QString("1 function") : QString("%1 functions").arg(count));
    } else {
        lblCount_->setText(U8("%1 件").arg(count));
    }
}

void TfrmFindFunction::Choose()
{
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    // A copy, not the reference Match returns: a slot of functionChosen could start a new find,
    // which replaces the vector behind it.
    const quorvel::FunctionPlace place = matches_->Match(row);
    // Hidden before the signal, so the box is already out of the way when a directly connected
    // slot runs.
    hide();
    emit functionChosen(static_cast<int>(place.Page), static_cast<int>(place.Row));
}

bool TfrmFindFunction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
    case Qt::Key_Enter:
        Choose();
        // Consumed even when no row is current, so the press does not go on to the dialog's own
        // handling of Enter.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == txtFind_) {
            // The field keeps the focus: typing goes on while the highlight moves.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            // The copy passes through this filter again, now with the list as watched; it then
            // falls to the break and reaches the list, so there is no endless loop.
            QCoreApplication::sendEvent(listMatches_, &copy);
            return true;
        }
        break;
    default:
        break;
    }
    // Other keys, Escape among them, go their usual way, as do movement keys pressed in the list
    // itself.
    return QDialog::eventFilter(watched, event);
}
