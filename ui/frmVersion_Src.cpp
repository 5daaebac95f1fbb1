#include "ui/frmVersion_Src.h"

#include "text/SharedTexts.h"
#include "ui/Fonts.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// A design family by the face that stands in for it (ResolvedFamily), `pixels` high.
QFont PixelFont(const char* utf8Family, int pixels)
{
    QFont font(ResolvedFamily(utf8Family));
    font.setPixelSize(pixels);
    return font;
}

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class TBevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        DrawBevel(painter, rect(), colours.color(QPalette::Dark), colours.color(QPalette::Light));
        // One pixel further in with the colours swapped, which turns the lowered edge into a
        // raised one.
        DrawBevel(painter, rect().adjusted(1, 1, -1, -1), colours.color(QPalette::Light),
                  colours.color(QPalette::Dark));
    }

private:
    static void DrawBevel(QPainter& painter, const QRect& area, const QColor& topLeft,
                          const QColor& bottomRight)
    {
        const QRect r = area.adjusted(0, 0, -1, -1);
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so the top-right and bottom-left corners, shared by both pairs of lines,
        // end up in this colour.
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
};

// A label that sizes itself to its text from its designed corner, as the designed labels do.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this, QLabel guesses the format, and a text that looks like markup would be rendered
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(PixelFont(JapaneseGothicFamily, 16));
    return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setGeometry(geometry);
    // A pixmap smaller than the label, which QIcon may deliver, is stretched to fill it.
    picture->setScaledContents(true);
    return picture;
}

// Sizes a label to its text from its corner. A text that would run into the bevels of its
// panel (the Japanese product name in its designed font does) gets the largest smaller font
// size that fits, rather than being cut off.
void FitToText(QLabel* label)
{
    const QPoint corner = label->pos();
    // The last column left of the two bevel pixels, so the label needs a parent whose width is
    // already set. In a panel 313 wide this is 310, and a label at x 104 may be up to 207 wide.
    const int right = label->parentWidget()->width() - 3;
    label->adjustSize();
    QFont font = label->font();
    // pixelSize() is -1 for a font sized in points, as the English labels are; the loop has to
    // count in the unit the font uses.
    const bool pixels = font.pixelSize() > 0;
    // Starts from the current size and only goes down, so a label once shrunk stays small when a
    // shorter text follows, unless its font is set anew. At size 6 the loop gives up, even if the
    // text is still too wide.
    for (int size = pixels ? font.pixelSize() : font.pointSize();
         corner.x() + label->width() - 1 > right && size > 6;) {
        --size;
        pixels ? font.setPixelSize(size) : font.setPointSize(size);
        label->setFont(font);
        label->adjustSize();
    }
    label->move(corner);
}

}  // namespace

QString FormatVersionLine(int major, int minor, int release)
{
    // 1, 0, 3 give "Version 1.03" and a line break. Nothing is padded or separated after the
    // point, so 1, 1, 12 and 1, 11, 2 both give 1.112.
    return QString::asprintf("Version %d.%d%d\n", major, minor, release);
}

TfrmVersion::TfrmVersion(bool useEnglish, QWidget* parent) : QDialog(parent)
{
    InstallFontSubstitutions();
    BuildDesign(useEnglish);
    FormCreate(useEnglish);
}

void TfrmVersion::BuildDesign(bool useEnglish)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("バージョン情報"));
    // The OK button inherits this font; the labels get their own in MakeLabel.
    setFont(PixelFont(JapanesePGothicFamily, 12));
    setFixedSize(329, 223);

    Panel1 = new TBevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Has to come before any label is fitted, since FitToText takes its right limit from this
    // width.
    Panel1->setGeometry(8, 8, 313, 169);

    lblProductName = MakeLabel(Panel1, "lblProductName", QRect(104, 24, 192, 16),
                               QString::fromUtf8("TOVANE GSDファイル エディタ"));
    lblVersion = MakeLabel(Panel1, "lblVersion", QRect(104, 48, 80, 16), QString());
    lblCopyright = MakeLabel(Panel1, "lblCopyright", QRect(120, 80, 144, 16),
                             QStringLiteral("Copyright (C) 2002-2026"));
    lblTOVANEName = MakeLabel(Panel1, "lblTOVANEName", QRect(120, 104, 152, 16),
                              QStringLiteral("TOVANE Co., Ltd."));
    lblAllRightReserved = MakeLabel(Panel1, "lblAllRightReserved", QRect(120, 128, 152, 16),
                                    QStringLiteral("All Rights Reserved."));

    Panel2 = new TBevelPanel(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Relative to Panel1, as the pictures are to Panel2: the program icon at 16, 16 lies at 32, 32
    // in Panel1.
    Panel2->setGeometry(16, 16, 65, 113);
    imgProgramIcon = MakePicture(Panel2, "imgProgramIcon", QRect(16, 16, 32, 32));
    imgTOVANEIcon = MakePicture(Panel2, "imgTOVANEIcon", QRect(16, 64, 32, 32));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(231, 188, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    const QList<QLabel*> labels = {lblProductName, lblVersion, lblCopyright, lblTOVANEName,
                                   lblAllRightReserved};
    if (useEnglish) {
        // Made in the English fonts at once, so that no text is laid out in the Japanese ones:
        // FormCreate then finds them set and fits the labels once, with their English texts.
        for (QLabel* label : labels) {
            SetEnglishFont(label, 12);
        }
    } else {
        for (QLabel* label : labels) {
            if (label != lblVersion) {  // FormCreate fits it with its text
                FitToText(label);
            }
        }
    }
    // Labels and the button are named by their texts; the pictures need a name of their own.
    imgProgramIcon->setAccessibleName(QStringLiteral("Program icon"));
    imgTOVANEIcon->setAccessibleName(QStringLiteral("TOVANE emblem"));
}

void TfrmVersion::FormCreate(bool useEnglish)
{
    // Done for both languages before the early return, because BuildDesign leaves the version
    // label empty.
    setVersion(quorvel::VersionMajor, quorvel::VersionMinor, quorvel::VersionRelease);
    if (!useEnglish) {
        return;
    }
    // Only the title and the product name need English texts here; the other labels were created
    // with English ones.
    setWindowTitle("About " + QString::fromUtf8(quorvel::ApplicationTitle));
    lblProductName->setText(QString::fromUtf8(quorvel::ApplicationTitle));
    for (QLabel* label :
         {lblProductName, lblVersion, lblCopyright, lblTOVANEName, lblAllRightReserved}) {
        // Back to 12 points before fitting, so that a label setVersion has already shrunk is
        // measured from full size again.
        SetEnglishFont(label, 12);
        FitToText(label);
    }
}

void TfrmVersion::setVersion(int major, int minor, int release)
{
    lblVersion->setText(FormatVersionLine(major, minor, release));
    FitToText(lblVersion);
}

void TfrmVersion::setProductName(const QString& name)
{
    lblProductName->setText(name);
    FitToText(lblProductName);
}

void TfrmVersion::setNotices(const QString& copyright, const QString& company,
                             const QString& rights)
{
    lblCopyright->setText(copyright);
    lblTOVANEName->setText(company);
    lblAllRightReserved->setText(rights);
    // Each line is fitted on its own, so a long one may end up in a smaller font than its
    // neighbours.
    for (QLabel* label : {lblCopyright, lblTOVANEName, lblAllRightReserved}) {
        FitToText(label);
    }
}

void TfrmVersion::setProgramPicture(const QIcon& icon)
{
    imgProgramIcon->setPixmap(icon.pixmap(QSize(32, 32)));
}

void TfrmVersion::setEmblemPicture(const QIcon& icon)
{
    imgTOVANEIcon->setPixmap(icon.pixmap(QSize(32, 32)));
}

// A ModalRunner, when set, receives the dialog in place of exec(), and its return value becomes
// the result.
int TfrmVersion::ShowModal() { return ModalRunner ? ModalRunner(*this) : exec(); }

void TfrmVersion::showEvent(QShowEvent* event)
{
    // Centred on the screen, whatever window opened it.
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        // The frame includes the title bar and borders, so the whole window is centred, within the
        // area that task bars leave free. With no screen at all the position stays as it is.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
