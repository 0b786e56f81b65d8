#include "core/widgets/app_text_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

AppTextField::AppTextField(std::optional<QString> label, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new AppLabel(label.value_or(QString()), appFont(12, 500), &AppPalette::mutedText, this);
    label_->setObjectName(QStringLiteral("fieldLabel"));
    label_->setVisible(label.has_value());
    column->addWidget(label_);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("fieldInput"));
    setFocusProxy(input_);
    column->addWidget(input_);
    help_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    help_->setObjectName(QStringLiteral("fieldHelp"));
    help_->setWordWrap(true);
    help_->hide();
    column->addWidget(help_);
    error_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::error, this);
    error_->setObjectName(QStringLiteral("fieldError"));
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    connect(input_, &QLineEdit::textEdited, this, [this] {
        if (validating_ && validator_) {
            validatorError_ = validator_(input_->text());
            refresh();
        }
        emit edited();
    });
    setDense(false);
}

void AppTextField::setLabel(std::optional<QString> label)
{
    label_->setText(label.value_or(QString()));
    label_->setVisible(label.has_value());
}

void AppTextField::setHelpText(std::optional<QString> help)
{
    help_->setText(help.value_or(QString()));
    refresh();
}

void AppTextField::setDense(bool dense)
{
    // The style sheet's padding is the default; a dense field is 4 px lower.
    input_->setStyleSheet(dense ? QStringLiteral("QLineEdit { padding-top: 6px; padding-bottom: 5px; }"
                                                 " QLineEdit:focus { padding-top: 5px; padding-bottom: 4px; }")
                                : QString());
}

void AppTextField::setForcedError(std::optional<QString> error)
{
    forcedError_ = std::move(error);
    refresh();
}

bool AppTextField::validate()
{
    validating_ = true;
    validatorError_ = validator_ ? validator_(input_->text()) : std::nullopt;
    refresh();
    return !validatorError_.has_value();
}

std::optional<QString> AppTextField::errorText() const
{
    return forcedError_ ? forcedError_ : validatorError_;
}

void AppTextField::setErrorMaxLines(int lines)
{
    errorMaxLines_ = std::max(1, lines);
    refresh();
}

void AppTextField::refresh()
{
    const std::optional<QString> error = errorText();
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    error_->setMaximumHeight(errorMaxLines_ * error_->fontMetrics().lineSpacing());
    help_->setVisible(!error && !help_->text().isEmpty());
    setAppFieldInvalid(input_, error.has_value());
}

void AppTextField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}
