/*
 * Both ways of input, the clicked signals of the two buttons and the key filter on the edit, end
 * in Step. Step reads the text anew, because typing does not update the stored position. setRange
 * and setPosition clamp that position but leave the text alone, so a caller keeps the two in
 * agreement itself.
 */
#include "app/UpDown.h"

#include "selection/SettingsFields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRaise(false);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::setAssociate(QLineEdit* edit)
{
    if (associate_ != nullptr) {
        associate_->removeEventFilter(this);
    }
    associate_ = edit;
    if (associate_ != nullptr) {
        associate_->installEventFilter(this);
    }
}

void TUpDown::setRange(int minimum, int maximum)
{
    min_ = minimum;
    // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it: setRange(5,
    // 2) gives 5 to 5.
    max_ = std::max(minimum, maximum);
    position_ = Clamp(position_);
}

void TUpDown::setPosition(int position) { position_ = Clamp(position); }

int TUpDown::Clamp(int value) const { return std::clamp(value, min_, max_); }

void TUpDown::Step(int direction)
{
    int current = position_;
    if (associate_ != nullptr) {
        if (const auto number = quorvel::ParseFieldInteger(associate_->text().toStdString())) {
            current = *number;
        }
    }
    // Stepping from outside the range lands on its nearer end; at an end nothing moves.
    const long long next = static_cast<long long>(current) + direction;
    // The sum is 64 bits wide, so INT_MAX + 1 cannot overflow before it is clamped. With the range
    // 0 to 10, the text 25 and a step down give 24, then 10.
    position_ = static_cast<int>(std::clamp<long long>(next, min_, max_));
    if (associate_ != nullptr) {
        associate_->setText(QString::number(position_));
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key, so the edit does not handle it as well.
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: 25 splits into 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}
