// One selection group of the main window: its controls, their English texts and fonts, and the
// byte count it shows.
#include "app/SelectionGroup.h"

#include "app/DesignParts.h"
#include "app/ListBox.h"
#include "app/Utf8.h"
#include "selection/ByteRule.h"
#include "text/WindowTexts.h"
#include "ui/Fonts.h"

#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace {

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

TSelectionGroup::TSelectionGroup(QWidget* client, Direction direction, bool english)
    : QObject(client), direction_(direction)
{
    using namespace design;
    const bool input = direction == Direction::Input;
    setObjectName(input ? "InputGroup" : "OutputGroup");
    Box = new QGroupBox(english ? QString()
                        : input ? U8(" コントローラから静的に読み出すデータ ")
                                : U8(" コントローラに静的に書き込むデータ "),
                        client);
    Box->setObjectName(input ? "grpInputParams" : "grpOutputParams");
    Box->setGeometry(265, input ? 33 : 216, 347, 182);

    List = new TListBox(Box);
    List->setObjectName(input ? "listInputParams" : "listOutputParams");
    List->setGeometry(96, 32, 241, 105);
    Add = MakeButton(Box, input ? "cmdAddToInput" : "cmdAddToOutput", "追加 >", {12, 32, 65, 28});
    if (english) {
        QFont bold = Add->font();
        bold.setBold(true);
        Add->setFont(bold);
    } else {
        List->setFont(DesignFont(13));
        Add->setFont(DesignFont(16, true));
    }
    Delete = MakeButton(Box, input ? "cmdDeleteFromInput" : "cmdDeleteFromOutput", "削除",
                        {12, 80, 73, 25});
    Clear = MakeButton(Box, input ? "cmdClearInput" : "cmdClearOutput", "消去", {12, 112, 73, 25});
    Caption = MakeLabel(Box, input ? "lblRead" : "lblWrite",
                        input ? "読み出しに使用するバイト数：" : "書き込みに使用するバイト数：",
                        {32, 152, 224, 16});
    Count = MakeLabel(Box, input ? "lblInputBytes" : "lblOutputBytes", input ? "2" : "1",
                      {264, 152, 8, 16});

    connect(Add, &QPushButton::clicked, this, &TSelectionGroup::addClicked);
    connect(Delete, &QPushButton::clicked, this, &TSelectionGroup::deleteClicked);
    connect(Clear, &QPushButton::clicked, this, &TSelectionGroup::clearClicked);
    List->setAcceptsListDrops(true);
    List->OnKeyDown = [this](TListBox*, int& key, Qt::KeyboardModifiers) {
        if (key == TListBox::VK_DELETE || key == TListBox::VK_D) {
            emit deleteKeyPressed();
        }
    };
    if (!input) {
        Box->installEventFilter(this);  // its click
    }
}

bool TSelectionGroup::Owns(const QObject* control) const
{
    return control != nullptr && (control == Box || control == List || control == Add ||
                                  control == Delete || control == Clear);
}

bool TSelectionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Box && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Box->rect().contains(mouse->position().toPoint())) {
            emit boxClicked();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TSelectionGroup::SetEnglishTexts()
{
    const bool input = direction_ == Direction::Input;
    Box->setTitle(input ? "The Data to be read from a Controller Statically"
                        : "The Data to be written into a Controller Statically");
    Add->setText("ADD >");
    Delete->setText("DELETE");
    Clear->setText("CLEAR");
    Caption->setText(input ? "Number of Input Bytes:" : "Number of Output Bytes:");
}

void TSelectionGroup::ApplyEnglishFonts()
{
    SetEnglishFont(Box, 12);
    for (QPushButton* button : {Add, Delete, Clear}) {
        SetEnglishFont(button, 12);
    }
    SetEnglishFont(Caption, 12);
    SetEnglishFont(List, 9, ListFamily);
}

void TSelectionGroup::FitLabels()
{
    for (QLabel* label : {Caption, Count}) {
        design::FitLabel(label);
    }
}

void TSelectionGroup::UpdateAccessibleNames(bool english)
{
    Box->setAccessibleName(Box->title().trimmed());
    Caption->setAccessibleName(Caption->text());
    List->setAccessibleName(Box->title().trimmed());
    for (QPushButton* button : {Add, Delete, Clear}) {
        button->setAccessibleName(design::Plain(button->text()));
    }
    NameCount(Count->text().toLongLong(), english);
}

void TSelectionGroup::NameCount(std::int64_t bytes, bool english)
{
    // A screen reader says the name: it holds the number, not the caption alone, and says when
    // the number is past its limit.
    const QString over = U8(quorvel::window_text::OverTheLimit.In(english));
    const QString text = Caption->text() + ' ' + Count->text();
    Count->setAccessibleName(bytes > quorvel::MaxBytesPerDirection ? text + over : text);
}

void TSelectionGroup::ShowBytes(std::int64_t bytes, bool addEnabled, const QString& addRefusal,
                                bool english)
{
    Add->setEnabled(addEnabled);
    Count->setText(QString::number(bytes));
    ShowCountLimit(Count, bytes > quorvel::MaxBytesPerDirection);
    FitLabels();
    NameCount(bytes, english);
    Add->setToolTip(addRefusal);
}
