#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TListBox;

// One selection of the window, input or output: its group box with the list of chosen
// functions, the ADD >, DELETE and CLEAR buttons, the byte count with its caption. Every rule
// that the two selections share is written here once; the window makes two and tells them
// apart only by the group that owns a control. The group does not hold the selection itself:
// it shows what the window tells it and announces the commands of its controls.
class TSelectionGroup : public QObject {
    Q_OBJECT

public:
    enum class Direction { Input, Output };

    // Builds the group's controls on `client` in the design's place, names and texts (the
    // Japanese ones; `english` leaves the box's caption and the Japanese fonts for
    // SetEnglishTexts and ApplyEnglishFonts).
    TSelectionGroup(QWidget* client, Direction direction, bool english);

    Direction direction() const { return direction_; }
    // Whether `control` is one of this group's controls (its box included).
    bool Owns(const QObject* control) const;

    void SetEnglishTexts();
    void ApplyEnglishFonts();
    // The caption and the count are as wide as their text, keeping place and height.
    void FitLabels();
    void UpdateAccessibleNames(bool english);
    // The byte count `bytes` (in the error colour past the limit), whether Add may add, and
    // the Add button's tool tip (why it is off; empty while it is on).
    void ShowBytes(std::int64_t bytes, bool addEnabled, const QString& addRefusal, bool english);

    QGroupBox* Box = nullptr;
    TListBox* List = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Clear = nullptr;
    QLabel* Caption = nullptr;  // "Number of Input Bytes:" and its twin
    QLabel* Count = nullptr;

signals:
    void addClicked();
    void deleteClicked();
    void clearClicked();
    // Delete or D in the list: the list's key for DELETE.
    void deleteKeyPressed();
    // A left click on the group box itself (the output group only, as designed).
    void boxClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NameCount(std::int64_t bytes, bool english);

    Direction direction_;
};
