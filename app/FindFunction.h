#pragma once

#include "catalogue/FunctionID.h"
#include "catalogue/FunctionSearch.h"
#include "text/Language.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QTreeView;

// The matches of a find as rows of three columns: the function's name, its identifier as the
// lists show it, and the caption of its page. It holds only the places; the texts are made for
// the rows a view asks for, so a find with thousands of matches costs no more than the ones
// shown.
class TFunctionMatches : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, IdentifierColumn, PageColumn, ColumnCount };

    // `catalogue` and `captions` (one per page, as shown) must outlive the model.
    TFunctionMatches(const quorvel::Catalogue_t& catalogue, const QStringList& captions,
                     const quorvel::Language& language, QObject* parent = nullptr);

    void SetMatches(std::vector<quorvel::FunctionPlace> matches);
    const quorvel::FunctionPlace& Match(int row) const { return matches_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const quorvel::Catalogue_t& catalogue_;
    const QStringList& captions_;
    const quorvel::Language& language_;
    std::vector<quorvel::FunctionPlace> matches_;
};

// Edit > Find Function: a small box beside the main window. Typing part of a name or an
// identifier lists the matching functions of every page at once; Enter (in the field or the
// list) or a double-click on a match chooses it, which closes the box and tells the window
// through functionChosen; Up and Down in the field move through the matches; Escape closes the
// box. Not modal: the window stays usable while it is open.
class TfrmFindFunction : public QDialog {
    Q_OBJECT

public:
    // `catalogue` is fixed for the run; `captions` are the page captions as the tabs show them.
    // The search index is made here, once. The box takes the font of `parent`.
    TfrmFindFunction(const quorvel::Catalogue_t& catalogue, QStringList captions,
                     const quorvel::Language& language, QWidget* parent);

    // Shows the box (or brings it back) with the field focused and its text selected, so that
    // typing starts a new find and Enter repeats the last.
    void Open();

    // The matches now listed and the row highlighted (-1 for none).
    const TFunctionMatches& matches() const { return *matches_; }
    int currentRow() const;

signals:
    // A match was chosen: `row` on function list page `page`.
    void functionChosen(int page, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Find(const QString& text);
    void Choose();
    void ShowCount();

    const quorvel::Catalogue_t& catalogue_;
    QStringList captions_;
    quorvel::Language language_;
    quorvel::FunctionSearch search_;
    QLineEdit* txtFind_ = nullptr;
    QTreeView* listMatches_ = nullptr;
    QLabel* lblCount_ = nullptr;
    TFunctionMatches* matches_ = nullptr;
};
