#pragma once

#include "text/Language.h"

#include <QObject>
#include <QString>

class Platform;
class QAction;
class QLineEdit;
class QWidget;

// The description field's warning about characters that some configuration tools misread (the
// core's rule): while the field holds one, a warning mark stands at its right end and the field's
// tool tip names each such character and what it costs. The mark takes no room while it is not
// shown, so the field looks as designed then. Saving is never stopped: the first save of such a
// description in a document tells it once in an information box.
class TDescriptionWarning : public QObject {
    Q_OBJECT

public:
    // Watches `field` (its text in UTF-8 widgets, bytes of the run's code page in the core) in
    // `language`, which the caller keeps and may settle later.
    TDescriptionWarning(QLineEdit* field, const quorvel::Language& language);

    // The warnings now shown, one line per character; empty while the description is portable.
    const QString& Warnings() const { return warnings_; }
    // Whether the mark is shown.
    bool MarkShown() const;

    // After a save: the information box with the warnings, when the saved description has any and
    // none was told for this document yet.
    void TellAfterSave(Platform& platform, QWidget* parent);
    // A new document (New, an open, the start): its first such save tells again.
    void StartDocument()
    {
        told_ = false;
        Update();
    }

private:
    void Update();

    QLineEdit* field_;
    const quorvel::Language& language_;
    QAction* mark_ = nullptr;
    QString warnings_;
    bool told_ = false;
};
