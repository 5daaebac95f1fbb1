#pragma once

#include "text/Language.h"

#include <QObject>
#include <QString>

#include <string>

class Platform;
class QAction;
class QLineEdit;
class QWidget;
class TEditorDocument;

// The description field's warning about characters that some configuration tools misread (the
// core's rule): while the field holds one, the design's warning mark at its right end is shown
// and the field's tool tip names each such character and what it costs. Saving is never
// stopped: the first save of such a description in a document tells it once in an information
// box.
class TDescriptionWarning : public QObject {
    Q_OBJECT

public:
    // Watches `field` (its text in UTF-8 widgets, bytes of the run's code page in the core) and
    // shows or hides `mark`, an action of the field, in `language`, which the caller keeps and
    // may settle later.
    TDescriptionWarning(QLineEdit* field, QAction* mark, const quorvel::Language& language);

    // The warnings now shown, one line per character; empty while the description is portable.
    const QString& Warnings() const { return warnings_; }

    // After a save of `document`: the information box with the warnings of the description it
    // saved, when there are any and none was told for this document yet.
    void TellAfterSave(TEditorDocument& document, Platform& platform, QWidget* parent) const;

private:
    void Update();
    // The warnings of `description` (bytes of the run's code page), one line each, each begun
    // as a sentence.
    QString WarningsOf(const std::string& description) const;

    QLineEdit* field_;
    QAction* mark_;
    const quorvel::Language& language_;
    QString warnings_;
};
