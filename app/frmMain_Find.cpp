// The main window's side of Edit > Find Function: the box is made when first asked for, and a
// match chosen in it is shown as the user would show it, its page brought up and its row
// selected, so that the Add buttons take it.
#include "app/frmMain_Src.h"

#include "app/FindFunction.h"
#include "app/ListBox.h"

#include <QTabWidget>

void TfrmMain::mnuEditFindClick()
{
    if (frmFindFunction == nullptr) {
        QStringList captions;
        for (int page = 0; page < ui_->pageDevParams->count(); ++page) {
            captions << PageCaption(page);
        }
        frmFindFunction = new TfrmFindFunction(Catalogue, captions, language_, this);
        connect(frmFindFunction, &TfrmFindFunction::functionChosen, this,
                [this](int page, int row) { ShowFunction(page, row); });
    }
    frmFindFunction->Open();
}

void TfrmMain::ShowFunction(int page, int row)
{
    ui_->pageDevParams->setCurrentIndex(page);
    TListBox* list = FindPageList(ui_->pageDevParams->widget(page));
    if (list == nullptr || row < 0 || row >= list->count()) {
        return;
    }
    list->setCurrentRow(row);
    list->ScrollToRow(row);
    activateWindow();
    list->setFocus(Qt::OtherFocusReason);
}
