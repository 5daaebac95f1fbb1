/*
 * Judges the field's text anew on each textChanged and shows the result as the mark and the tool
 * tips. After a save the same WarningsOf runs on the document's content instead of the field. Text
 * changes encoding on both ways: Update turns the field's UTF-8 into code page bytes for the core,
 * and WarningsOf turns the core's lines back for display.
 */
#include "app/DescriptionWarning.h"

#include "app/EditorDocument.h"
#include "app/Utf8.h"
#include "gsd/Portability.h"
#include "platform/Platform.h"
#include "text/SharedTexts.h"

#include <QAction>
#include <QLineEdit>
#include <QStringList>

// The field is also the QObject parent, so this object is deleted with it.
TDescriptionWarning::TDescriptionWarning(QLineEdit* field, QAction* mark,
                                         const quorvel::Language& language)
    : QObject(field), field_(field), mark_(mark), language_(language)
{
    connect(field_, &QLineEdit::textChanged, this, [this] { Update(); });
    // The signal tells only of later edits; text already in the field is judged here.
    Update();
}

QString TDescriptionWarning::WarningsOf(const std::string& description) const
{
    QStringList lines;
    for (const std::string& line :
         quorvel::DescriptionPortabilityWarnings(description, language_)) {
        QString shown = QString::fromStdString(language_.Page.ToUtf8(line));
        // A line of its own in the tip, so it begins as a sentence does.
        if (!shown.isEmpty()) {
            shown[0] = shown[0].toUpper();
        }
        lines << shown;
    }
    return lines.join('\n');
}

void TDescriptionWarning::Update()
{
    std::string description;
    if (!language_.Page.FromUtf8(field_->text().toStdString(), description)) {
        // A character the code page cannot hold never reaches a file; saving tells of it.
        description = field_->text().toStdString();
    }
    warnings_ = WarningsOf(description);
    mark_->setVisible(!warnings_.isEmpty());
    // An empty string takes both tool tips away once the description is portable again.
    mark_->setToolTip(warnings_);
    field_->setToolTip(warnings_);
}

void TDescriptionWarning::TellAfterSave(TEditorDocument& document, Platform& platform,
                                        QWidget* parent) const
{
    if (document.descriptionWarningTold()) {
        return;
    }
    const QString warnings = WarningsOf(document.content().Description);
    if (warnings.isEmpty()) {
        return;
    }
    // Marked only past the empty check, so a save without warnings leaves the one telling for a
    // later save.
    document.MarkDescriptionWarningTold();
    const QString text =
        language_.UseEnglish
            ? "The file is saved with the description as you typed it. Some configuration tools "
              "read it differently:\n\n" +
                  warnings
            : U8("説明は入力したとおりに保存しました。一部の構成ツールは次のように読み違えます：\n"
                 "\n") +
                  warnings;
    platform.MessageBox(parent, text, U8(quorvel::ApplicationTitle), Platform::Icon::Information,
                        Platform::Buttons::Ok);
}
