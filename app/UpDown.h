#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A small up/down control beside an edit that holds a number: each step takes the edit's number
// (or the last position when the text is no number), adds or subtracts one within the fixed
// range [Min, Max] without wrapping, and sets the edit's text, so that the edit's change handler
// sees the new text as it sees typing. The range does not follow any other limit. The Up and
// Down arrow keys in the edit step too. The control takes no keyboard focus.
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The edit whose text is stepped; its arrow keys step too. Null detaches.
    void setAssociate(QLineEdit* edit);
    QLineEdit* associate() const { return associate_; }

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return position_; }
    void setPosition(int position);

    // One step up (+1) or down (-1), as a click on the arrows does.
    void Step(int direction);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Clamp(int value) const;

    QLineEdit* associate_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
