#pragma once

#include "text/Version.h"

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

// "Version %d.%d%d\n": minor and release side by side, then a line break.
QString FormatVersionLine(int major, int minor, int release);

// The About dialog: product name, version, the maker's notice lines and name, the program's
// icon and the maker's emblem, and an OK button. It knows nothing of the application: the
// language flag is handed to the constructor, the pictures (and any other content) are set from
// outside. Fixed size (client 329 x 223), centred on the screen when shown.
class TfrmVersion : public QDialog {
    Q_OBJECT

public:
    // Builds the designed (Japanese) dialog and runs FormCreate with `useEnglish`.
    explicit TfrmVersion(bool useEnglish, QWidget* parent = nullptr);

    // Maps the designed Windows faces to the Japanese faces of this system, as the constructor
    // does first; for a program that makes the dialog later but wants its fonts resolved
    // as if it stood from the start. Safe to call any number of times.
    static void InsertDesignFontSubstitutions();

    // The creation handler: the version line from the program's numbers and, in English, the
    // caption, the product name and Arial 12 pt for the five labels.
    void FormCreate(bool useEnglish);

    void setVersion(int major, int minor, int release);
    void setProductName(const QString& name);
    void setNotices(const QString& copyright, const QString& company, const QString& rights);
    void setProgramPicture(const QIcon& icon);
    void setEmblemPicture(const QIcon& icon);

    // Shows the dialog modally and returns its result (nobody uses it). `ModalRunner`, when set,
    // is called instead of exec(), so that tests never block on the dialog.
    int ShowModal();
    std::function<int(TfrmVersion&)> ModalRunner;

    // Controls, named as the design names them (object names too).
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblTOVANEName = nullptr;
    QLabel* lblAllRightReserved = nullptr;
    QLabel* imgProgramIcon = nullptr;
    QLabel* imgTOVANEIcon = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The designed dialog; in English its labels are made in their English fonts at once.
    void BuildDesign(bool useEnglish);
};
