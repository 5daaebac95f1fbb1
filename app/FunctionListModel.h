#pragma once

#include "catalogue/FunctionID.h"

#include <QAbstractListModel>

#include <QSize>

#include <functional>
#include <optional>

// One row per record of a function deque that someone else owns (a page of the catalogue, a
// selection of the document). Nothing is copied: data() converts the record it is asked for,
// so a page of millions of functions costs the deque and the rows on screen. Whoever changes the
// deque calls Changed() afterwards.
class TFunctionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The text of a row (UTF-8 for the view), made from its record.
    using RowText = std::function<QString(const quorvel::FunctionID_t& record)>;

    explicit TFunctionListModel(QObject* parent = nullptr);

    // Shows `functions` (null: no rows), each row as `text` makes it. The deque must outlive
    // the model or be replaced before it goes.
    void Show(const quorvel::DequeFunctionID* functions, RowText text);
    const quorvel::DequeFunctionID* functions() const { return functions_; }
    // The deque was changed: the rows are read again.
    void Changed();

    // The size hint of every row, for a list whose rows share one size (none: the delegate's).
    void SetRowSize(std::optional<QSize> size) { rowSize_ = size; }

    // The MIME type and data of a drag from the list `source` (see TListBox).
    void SetDragSource(const QObject* source) { dragSource_ = source; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }

private:
    const quorvel::DequeFunctionID* functions_ = nullptr;
    RowText text_;
    const QObject* dragSource_ = nullptr;
    std::optional<QSize> rowSize_;
};
