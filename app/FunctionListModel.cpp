#include "app/FunctionListModel.h"

#include "app/ListBox.h"

#include <QCoreApplication>
#include <QMimeData>

TFunctionListModel::TFunctionListModel(QObject* parent) : QAbstractListModel(parent) {}

void TFunctionListModel::Show(const quorvel::DequeFunctionID* functions, RowText text)
{
    beginResetModel();
    functions_ = functions;
    text_ = std::move(text);
    rowSize_.reset();
    endResetModel();
}

void TFunctionListModel::Changed()
{
    beginResetModel();
    endResetModel();
}

int TFunctionListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || functions_ == nullptr) {
        return 0;
    }
    return static_cast<int>(functions_->size());
}

QVariant TFunctionListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || functions_ == nullptr ||
        static_cast<std::size_t>(index.row()) >= functions_->size()) {
        return {};
    }
    if (role == Qt::SizeHintRole && rowSize_) {
        return *rowSize_;
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return text_((*functions_)[static_cast<std::size_t>(index.row())]);
}

Qt::ItemFlags TFunctionListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList TFunctionListModel::mimeTypes() const
{
    return {QString::fromLatin1(TListBox::DragMimeType), QStringLiteral("text/uri-list")};
}

// A drag carries no rows, only the list it came from: the drop takes the source's selection
// from the source's deque, which may hold millions of rows.
QMimeData* TFunctionListModel::mimeData(const QModelIndexList&) const
{
    auto* data = new QMimeData;
    const QByteArray identity = QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                                QByteArray::number(reinterpret_cast<quintptr>(dragSource_));
    data->setData(TListBox::DragMimeType, identity);
    return data;
}
