#include "app/DescriptionWarning.h"

#include "app/Utf8.h"
#include "gsd/Portability.h"
#include "platform/Platform.h"
#include "text/SharedTexts.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

#include <string>

TDescriptionWarning::TDescriptionWarning(QLineEdit* field, const quorvel::Language& language)
    : QObject(field), field_(field), language_(language)
{
    mark_ = field_->addAction(
        field_->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, field_),
        QLineEdit::TrailingPosition);
    mark_->setObjectName("DescriptionWarningMark");
    mark_->setVisible(false);
    connect(field_, &QLineEdit::textChanged, this, [this] { Update(); });
    Update();
}

bool TDescriptionWarning::MarkShown() const { return mark_->isVisible(); }

void TDescriptionWarning::Update()
{
    std::string description;
    if (!language_.Page.FromUtf8(field_->text().toStdString(), description)) {
        // A character the code page cannot hold never reaches a file; saving tells of it.
        description = field_->text().toStdString();
    }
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
    warnings_ = lines.join('\n');
    // The mark's name for screen readers, in the language in force.
    mark_->setText(language_.UseEnglish ? QString("Characters other tools misread")
                                        : U8("他のツールが読み違える文字"));
    mark_->setVisible(!warnings_.isEmpty());
    mark_->setToolTip(warnings_);
    field_->setToolTip(warnings_);
}

void TDescriptionWarning::TellAfterSave(Platform& platform, QWidget* parent)
{
    if (warnings_.isEmpty() || told_) {
        return;
    }
    told_ = true;
    const QString text =
        language_.UseEnglish
            ? "The file is saved with the description as you typed it. Some configuration tools "
              "read it differently:\n\n" +
                  warnings_
            : U8("説明は入力したとおりに保存しました。一部の構成ツールは次のように読み違えます：\n"
                 "\n") +
                  warnings_;
    platform.MessageBox(parent, text, U8(quorvel::ApplicationTitle), Platform::Icon::Information,
                        Platform::Buttons::Ok);
}
